#include "core/http/UrlEncoding.h"

#include <QUrl>

namespace pellory::http {

namespace {

// Characters a path segment may hold as they are (RFC 3986 pchar), beside
// the unreserved ones. ";" is left out: servers and proxies cut a path
// parameter off at it, so a name holding one would arrive shortened.
constexpr char kSegmentKeeps[] = "!$&'()*+,=:@";
// Characters a query value keeps: those of a query less "&", "=" and "+",
// and less ";", which some servers read as a pair separator too.
constexpr char kQueryValueKeeps[] = "!$'()*,:@/?";

QString ascii(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes);
}

} // namespace

QString encodePathSegment(QStringView segment)
{
    return ascii(QUrl::toPercentEncoding(segment.toString(), kSegmentKeeps));
}

QString encodePath(QStringView path)
{
    QString out;
    out.reserve(path.size());
    qsizetype start = 0;
    while (true) {
        const qsizetype slash = path.indexOf(u'/', start);
        out += encodePathSegment(path.sliced(start, (slash < 0 ? path.size() : slash) - start));
        if (slash < 0)
            break;
        out += u'/';
        start = slash + 1;
    }
    return out;
}

QString encodeQueryValue(QStringView value)
{
    return ascii(QUrl::toPercentEncoding(value.toString(), kQueryValueKeeps));
}

QByteArray encodeForm(const QList<QPair<QString, QString>>& fields)
{
    // A space is kept by the encoder and turned into "+" after; a "+" of the
    // text was escaped on the way.
    const auto encode = [](const QString& text) { return QUrl::toPercentEncoding(text, " *", "~").replace(' ', '+'); };
    QByteArray out;
    for (const auto& [name, value] : fields) {
        if (!out.isEmpty())
            out += '&';
        out += encode(name) + '=' + encode(value);
    }
    return out;
}

} // namespace pellory::http
