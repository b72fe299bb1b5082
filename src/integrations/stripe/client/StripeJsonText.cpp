#include "integrations/stripe/client/StripeJsonText.h"

#include <charconv>

namespace pellory::stripe {

void JsonText::beginObject()
{
    m_bytes += '{';
    m_needsComma = false;
}

void JsonText::endObject()
{
    m_bytes += '}';
    m_needsComma = true;
}

void JsonText::writeKey(QLatin1StringView key)
{
    if (m_needsComma)
        m_bytes += ',';
    m_bytes += '"';
    m_bytes.append(key.data(), key.size()); // our own keys: plain ASCII
    m_bytes += "\":";
    m_needsComma = false;
}

JsonText& JsonText::field(QLatin1StringView key, qint64 value)
{
    writeKey(key);
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    m_bytes.append(digits, result.ptr - digits);
    m_needsComma = true;
    return *this;
}

JsonText& JsonText::field(QLatin1StringView key, bool value)
{
    writeKey(key);
    m_bytes += value ? "true" : "false";
    m_needsComma = true;
    return *this;
}

JsonText& JsonText::field(QLatin1StringView key, const QString& value)
{
    writeKey(key);
    writeString(value);
    m_needsComma = true;
    return *this;
}

void JsonText::writeString(const QString& value)
{
    static const char hex[] = "0123456789abcdef";
    m_bytes += '"';
    // Most of Stripe's texts are ASCII: those go over without a UTF-8 copy.
    qsizetype ascii = 0;
    const QChar* chars = value.constData();
    while (ascii < value.size() && chars[ascii].unicode() >= 0x20 && chars[ascii].unicode() < 0x80
           && chars[ascii] != u'"' && chars[ascii] != u'\\')
        ++ascii;
    const qsizetype at = m_bytes.size();
    m_bytes.resize(at + ascii);
    char* out = m_bytes.data() + at;
    for (qsizetype i = 0; i < ascii; ++i)
        out[i] = char(chars[i].unicode());
    if (ascii == value.size()) {
        m_bytes += '"';
        return;
    }
    const QByteArray utf8 = QStringView(value).sliced(ascii).toUtf8();
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"') {
            m_bytes += "\\\"";
        } else if (c == '\\') {
            m_bytes += "\\\\";
        } else if (byte < 0x20) {
            m_bytes += "\\u00";
            m_bytes += hex[byte >> 4];
            m_bytes += hex[byte & 0xF];
        } else {
            m_bytes += c;
        }
    }
    m_bytes += '"';
}

} // namespace pellory::stripe
