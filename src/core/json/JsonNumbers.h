#pragma once

#include <QByteArrayView>
#include <QStringView>
#include <QtGlobal>

#include <optional>

class QJsonValue;

// Number readings shared by the JSON decoding helper and loosely typed values.
namespace pellory::json {

// True when the JSON reader holds the number as a 64-bit integer (Qt keeps
// every integral number within the signed range that way).
[[nodiscard]] bool isIntegerNumber(const QJsonValue& value);

// The number as a signed 64-bit integer when it is one exactly; no value for
// fractions, numbers outside the range and non-numbers.
[[nodiscard]] std::optional<qint64> exactInteger(const QJsonValue& value);

// Qt's JSON values hold integers only within the signed 64-bit range, and a
// double cannot hold 2^64-1. An unsigned integer above the signed range is
// carried as a marked text instead: an unpaired surrogate, which no valid
// UTF-8 or JSON text can produce, then the decimal digits. serialize() writes
// it as the bare number; exactUnsigned() reads it back. Smaller values give
// a plain integer.
[[nodiscard]] QJsonValue unsignedJsonValue(quint64 value);

// The number as an unsigned 64-bit integer when it is a whole number from 0 to
// 2^64-1 (the marked text above included); negative numbers and fractions
// give no value.
[[nodiscard]] std::optional<quint64> exactUnsigned(const QJsonValue& value);

// The digits of a marked unsigned text, or an empty view for any other text.
[[nodiscard]] QStringView markedUnsignedDigits(QStringView text);

// A double read as an integer when it has no fraction part and fits the signed
// 64-bit range; never undefined behaviour for huge, infinite or NaN input.
[[nodiscard]] std::optional<qint64> integralDouble(double value);

// Strict decimal integer text: optional sign, one or more digits 0-9, nothing
// else; no value outside the signed 64-bit range.
[[nodiscard]] std::optional<qint64> parseDecimalInteger(QStringView text);

// Floating-point text read the way strtod reads it in the C locale, whatever
// the process locale: decimal, exponent and hexadecimal forms, inf and nan.
// The whole text must be consumed; leading white space or NUL, an empty text
// and trailing characters give no value.
[[nodiscard]] std::optional<double> parseCLocaleDouble(QByteArrayView text);
[[nodiscard]] std::optional<double> parseCLocaleDouble(QStringView text);

} // namespace pellory::json
