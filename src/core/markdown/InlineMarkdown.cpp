#include "core/markdown/InlineMarkdown.h"

#include "core/markdown/SafeMarkdown.h"

#include <QUrl>

namespace pellory::markdown {

namespace {

QString escaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        case ' ': out += QLatin1String("&nbsp;"); break; // keeps runs of blanks
        default: out += c;
        }
    }
    return out;
}

QString renderSpan(const QString& text);

// A span opened by `marker` at `at` whose closing marker follows on the same line,
// with something between the two; -1 when there is none.
qsizetype closingOf(const QString& text, qsizetype at, const QString& marker)
{
    const qsizetype inner = at + marker.size();
    if (inner >= text.size() || text.at(inner).isSpace())
        return -1;
    const qsizetype close = text.indexOf(marker, inner);
    if (close <= inner || text.at(close - 1).isSpace())
        return -1;
    return close;
}

QString renderSpan(const QString& text)
{
    QString out;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c == u'\\' && i + 1 < text.size() && text.at(i + 1).isPunct()) {
            out += escaped(text.mid(i + 1, 1));
            i += 2;
            continue;
        }
        if (c == u'`') {
            const qsizetype close = text.indexOf(u'`', i + 1);
            if (close > i + 1) {
                out += QLatin1String("<code>") + escaped(text.mid(i + 1, close - i - 1)) + QLatin1String("</code>");
                i = close + 1;
                continue;
            }
        }
        struct Span { const char* marker; const char* open; const char* close; };
        static const Span spans[] = {
            {"**", "<b>", "</b>"}, {"__", "<b>", "</b>"}, {"~~", "<s>", "</s>"},
            {"*", "<i>", "</i>"}, {"_", "<i>", "</i>"},
        };
        bool matched = false;
        for (const Span& span : spans) {
            const QString marker = QString::fromLatin1(span.marker);
            if (!QStringView(text).sliced(i).startsWith(marker))
                continue;
            const qsizetype close = closingOf(text, i, marker);
            if (close < 0)
                continue;
            out += QLatin1String(span.open) + renderSpan(text.mid(i + marker.size(), close - i - marker.size()))
                   + QLatin1String(span.close);
            i = close + marker.size();
            matched = true;
            break;
        }
        if (matched)
            continue;
        if (c == u'[') {
            const qsizetype labelEnd = text.indexOf(QLatin1String("]("), i + 1);
            const qsizetype urlEnd = labelEnd < 0 ? -1 : text.indexOf(u')', labelEnd + 2);
            if (labelEnd > i + 1 && urlEnd > labelEnd + 2) {
                const QString label = text.mid(i + 1, labelEnd - i - 1);
                const QUrl url(text.mid(labelEnd + 2, urlEnd - labelEnd - 2).trimmed(), QUrl::StrictMode);
                if (isSafeLink(url)) {
                    out += QLatin1String("<a href=\"") + url.toString(QUrl::FullyEncoded).toHtmlEscaped()
                           + QLatin1String("\">") + renderSpan(label) + QLatin1String("</a>");
                } else {
                    out += renderSpan(label);
                }
                i = urlEnd + 1;
                continue;
            }
        }
        out += escaped(QString(c));
        ++i;
    }
    return out;
}

} // namespace

QString inlineToHtml(const QString& markdown)
{
    QString text = markdown;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const QStringList lines = text.split(u'\n');
    QStringList rendered;
    rendered.reserve(lines.size());
    for (const QString& line : lines)
        rendered << renderSpan(line);
    return rendered.join(QLatin1String("<br>"));
}

} // namespace pellory::markdown
