#pragma once

#include <QStringView>
#include <QtGlobal>

#include <optional>

namespace pellory {

// Strict decimal integer: an optional "+" or "-" and one or more digits 0-9,
// nothing else (no blanks, fraction or exponent); no value outside the signed
// 64-bit range. "-0" reads as 0, "+1" as 1.
[[nodiscard]] std::optional<qint64> parseInt64(QStringView text);

// A number read the way strtod reads it in the C locale, whatever the process
// locale (a point as decimal separator; exponent and hexadecimal forms), with
// the whole text consumed and no leading blank. Only finite results count:
// "nan", "inf" and values that overflow to infinity give no value.
[[nodiscard]] std::optional<double> parseFiniteDouble(QStringView text);

// Every code point has a Unicode numeric type: decimal digits of any script,
// letter numbers (Roman numerals), vulgar fractions. An empty text is true.
[[nodiscard]] bool isAllNumeric(QStringView text);

} // namespace pellory
