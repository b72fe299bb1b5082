#include "core/json/JsonNumbers.h"

#include <QCborValue>
#include <QJsonValue>

#include <cmath>
#include <cstdlib>
#include <limits>

#include <locale.h>

namespace pellory::json {

bool isIntegerNumber(const QJsonValue& value)
{
    // QJsonValue reports every number as Double; its CBOR form keeps the
    // integer/double distinction the reader made.
    return value.isDouble() && QCborValue::fromJsonValue(value).isInteger();
}

std::optional<qint64> exactInteger(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    if (isIntegerNumber(value))
        return value.toInteger();
    return integralDouble(value.toDouble());
}

namespace {

// Opens a marked unsigned text: a low surrogate with no high one before it.
constexpr char16_t unsignedMark = 0xDC00;

std::optional<quint64> parseUnsignedDigits(QStringView digits)
{
    if (digits.isEmpty() || digits.size() > 20)
        return std::nullopt;
    quint64 acc = 0;
    for (const QChar c : digits) {
        const char16_t u = c.unicode();
        if (u < u'0' || u > u'9')
            return std::nullopt;
        const quint64 digit = u - u'0';
        if (acc > (std::numeric_limits<quint64>::max() - digit) / 10)
            return std::nullopt;
        acc = acc * 10 + digit;
    }
    return acc;
}

} // namespace

QJsonValue unsignedJsonValue(quint64 value)
{
    if (value <= static_cast<quint64>(std::numeric_limits<qint64>::max()))
        return QJsonValue(static_cast<qint64>(value));
    return QJsonValue(QChar(unsignedMark) + QString::number(value));
}

QStringView markedUnsignedDigits(QStringView text)
{
    if (text.size() < 2 || text.front().unicode() != unsignedMark)
        return {};
    const QStringView digits = text.sliced(1);
    // Written as a JSON number, so no leading zero.
    if ((digits.size() > 1 && digits.front() == u'0') || !parseUnsignedDigits(digits))
        return {};
    return digits;
}

std::optional<quint64> exactUnsigned(const QJsonValue& value)
{
    if (value.isString()) {
        const QString text = value.toString();
        const QStringView digits = markedUnsignedDigits(text);
        if (digits.isEmpty())
            return std::nullopt;
        return parseUnsignedDigits(digits);
    }
    if (!value.isDouble())
        return std::nullopt;
    if (isIntegerNumber(value)) {
        const qint64 n = value.toInteger();
        if (n < 0)
            return std::nullopt;
        return static_cast<quint64>(n);
    }
    const double d = value.toDouble();
    // 2^64 is exactly representable; everything below it that is whole fits.
    constexpr double two64 = 18446744073709551616.0;
    if (!std::isfinite(d) || d < 0 || d >= two64 || std::trunc(d) != d)
        return std::nullopt;
    return static_cast<quint64>(d);
}

std::optional<qint64> integralDouble(double value)
{
    if (!std::isfinite(value) || std::trunc(value) != value)
        return std::nullopt;
    // [-2^63, 2^63): both bounds are exact doubles, so no cast can overflow.
    constexpr double low = -9223372036854775808.0;
    constexpr double high = 9223372036854775808.0;
    if (value < low || value >= high)
        return std::nullopt;
    return static_cast<qint64>(value);
}

std::optional<qint64> parseDecimalInteger(QStringView text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    if (i == text.size())
        return std::nullopt;
    // Accumulate as a negative number so that the minimum value fits.
    qint64 acc = 0;
    constexpr qint64 minValue = std::numeric_limits<qint64>::min();
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const int digit = c - u'0';
        if (acc < (minValue + digit) / 10)
            return std::nullopt;
        acc = acc * 10 - digit;
    }
    if (negative)
        return acc;
    if (acc == minValue)
        return std::nullopt;
    return -acc;
}

namespace {

locale_t cLocale()
{
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return loc;
}

} // namespace

std::optional<double> parseCLocaleDouble(QByteArrayView text)
{
    if (text.isEmpty())
        return std::nullopt;
    switch (text.front()) {
    case ' ': case '\t': case '\n': case '\v': case '\f': case '\r': case '\0':
        return std::nullopt;
    default:
        break;
    }
    // strtod needs a terminated buffer; an embedded NUL stops it early, which
    // the length check below reports as left-over text.
    const QByteArray buffer = text.toByteArray();
    char* end = nullptr;
    const double result = strtod_l(buffer.constData(), &end, cLocale());
    if (end != buffer.constData() + buffer.size())
        return std::nullopt;
    return result;
}

std::optional<double> parseCLocaleDouble(QStringView text)
{
    return parseCLocaleDouble(QByteArrayView(text.toUtf8()));
}

} // namespace pellory::json
