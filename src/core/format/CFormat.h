#pragma once

#include <QAnyStringView>
#include <QString>
#include <QtGlobal>

#include <concepts>
#include <cstddef>
#include <variant>

namespace pellory::format {

// One argument of cFormat: an integer or a floating-point number.
class CFormatArg
{
public:
    template<std::integral T>
        requires(!std::same_as<T, bool>)
    CFormatArg(T value) : m_value(qint64(value)) {}
    template<std::floating_point T>
    CFormatArg(T value) : m_value(double(value)) {}

    [[nodiscard]] const std::variant<qint64, double>& value() const { return m_value; }

private:
    std::variant<qint64, double> m_value;
};

QString cFormatArgs(QAnyStringView format, const CFormatArg* args, std::size_t count);

// A subset of printf that writes exactly what the C library writes in the C
// locale, whatever the process locale: "%d" and "%lld" (an integer argument),
// "%.Nf" (a floating-point argument with N decimals, ties rounded the way
// printf rounds the exact binary value: 0.125 with "%.2f" gives "0.12") and
// "%%". Any other text, other conversions included, is copied unchanged; so
// is a conversion whose argument is missing or of the other kind. "%d" writes
// the whole 64-bit value.
template<typename... Args>
[[nodiscard]] QString cFormat(QAnyStringView format, const Args&... args)
{
    if constexpr (sizeof...(Args) == 0) {
        return cFormatArgs(format, nullptr, 0);
    } else {
        const CFormatArg list[] = {CFormatArg(args)...};
        return cFormatArgs(format, list, sizeof...(Args));
    }
}

// The integer in plain decimal digits ("%lld").
[[nodiscard]] QString integerText(qint64 value);

// The number with `decimals` digits after a point ("%.Nf" in the C locale).
[[nodiscard]] QString fixedText(double value, int decimals);

} // namespace pellory::format
