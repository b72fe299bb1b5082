#include "core/toml/TomlEscape.h"

namespace pellory {

namespace {

bool isTomlControl(char16_t c)
{
    return c < 0x20 || c == 0x7F;
}

void appendUnicodeEscape(QString& out, char16_t c)
{
    out += QStringLiteral("\\u") + QString::number(c, 16).toUpper().rightJustified(4, QLatin1Char('0'));
}

} // namespace

QString escapeTomlBasic(const QString& text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        switch (c) {
        case u'\\': out += QStringLiteral("\\\\"); break;
        case u'"': out += QStringLiteral("\\\""); break;
        case u'\n': out += QStringLiteral("\\n"); break;
        case u'\r': out += QStringLiteral("\\r"); break;
        case u'\t': out += ch; break;
        default:
            if (isTomlControl(c))
                appendUnicodeEscape(out, c);
            else
                out += ch;
        }
    }
    return out;
}

QString tomlBasicString(const QString& text)
{
    return QLatin1Char('"') + escapeTomlBasic(text) + QLatin1Char('"');
}

QString escapeTomlMultilineBasic(const QString& text)
{
    QString out;
    out.reserve(text.size() + 8);
    int rawQuotes = 0; // unescaped quotes just written, in a row
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c == u'"') {
            const bool last = i + 1 == text.size();
            if (rawQuotes == 2 || last) {
                out += QStringLiteral("\\\"");
                rawQuotes = 0;
            } else {
                out += QLatin1Char('"');
                ++rawQuotes;
            }
            continue;
        }
        rawQuotes = 0;
        switch (c) {
        case u'\\': out += QStringLiteral("\\\\"); break;
        case u'\n':
            if (i == 0)
                out += QStringLiteral("\\n");
            else
                out += QLatin1Char('\n');
            break;
        case u'\r': out += QStringLiteral("\\r"); break;
        case u'\t': out += QLatin1Char('\t'); break;
        default:
            if (isTomlControl(c))
                appendUnicodeEscape(out, c);
            else
                out += QChar(c);
        }
    }
    return out;
}

QString tomlMultilineBasicString(const QString& text)
{
    return QStringLiteral("\"\"\"") + escapeTomlMultilineBasic(text) + QStringLiteral("\"\"\"");
}

} // namespace pellory
