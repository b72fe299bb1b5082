#include "core/format/CFormat.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>
#include <system_error>

namespace pellory::format {

namespace {

// Decimals beyond this are taken as a mistake in the format, not a request.
constexpr int maxDecimals = 1000;

void appendInteger(QString& out, qint64 value)
{
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(QLatin1StringView(buffer, result.ptr - buffer));
}

void appendFixed(QString& out, double value, int decimals)
{
    // The largest finite double has 309 integer digits.
    std::string buffer(size_t(330 + decimals), '\0');
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, decimals);
    if (result.ec != std::errc())
        return;
    out.append(QLatin1StringView(buffer.data(), result.ptr - buffer.data()));
}

} // namespace

QString integerText(qint64 value)
{
    QString out;
    appendInteger(out, value);
    return out;
}

QString fixedText(double value, int decimals)
{
    QString out;
    appendFixed(out, value, std::clamp(decimals, 0, maxDecimals));
    return out;
}

QString cFormatArgs(QAnyStringView formatView, const CFormatArg* args, std::size_t count)
{
    const QString format = formatView.toString();
    QString out;
    out.reserve(format.size() + 16);
    std::size_t next = 0;
    const qsizetype size = format.size();
    qsizetype i = 0;
    while (i < size) {
        const QChar c = format.at(i);
        if (c != u'%' || i + 1 == size) {
            out.append(c);
            ++i;
            continue;
        }
        const qsizetype start = i;
        qsizetype j = i + 1;
        if (format.at(j) == u'%') {
            out.append(u'%');
            i = j + 1;
            continue;
        }
        enum class Kind { none, integer, fixed } kind = Kind::none;
        int decimals = 0;
        if (format.at(j) == u'd') {
            kind = Kind::integer;
            ++j;
        } else if (QStringView(format).mid(j).startsWith(u"lld")) {
            kind = Kind::integer;
            j += 3;
        } else if (format.at(j) == u'.') {
            ++j;
            // As in C, a point without digits means no decimals.
            while (j < size && format.at(j).isDigit() && format.at(j).unicode() < 0x80 && decimals <= maxDecimals) {
                decimals = decimals * 10 + (format.at(j).unicode() - u'0');
                ++j;
            }
            if (j < size && format.at(j) == u'f' && decimals <= maxDecimals) {
                kind = Kind::fixed;
                ++j;
            }
        }
        if (kind == Kind::none) {
            // Not a conversion of the subset: the '%' stays and scanning goes on after it.
            out.append(c);
            ++i;
            continue;
        }
        const CFormatArg* arg = next < count ? &args[next] : nullptr;
        ++next;
        if (kind == Kind::integer && arg && std::holds_alternative<qint64>(arg->value()))
            appendInteger(out, std::get<qint64>(arg->value()));
        else if (kind == Kind::fixed && arg && std::holds_alternative<double>(arg->value()))
            appendFixed(out, std::get<double>(arg->value()), decimals);
        else
            out.append(QStringView(format).mid(start, j - start));
        i = j;
    }
    return out;
}

} // namespace pellory::format
