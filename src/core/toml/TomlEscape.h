#pragma once

#include <QString>

namespace pellory {

// Escapes text for the inside of a TOML basic string ("..."): backslash,
// quote, line feed and carriage return get their short escapes, every other
// control character (and DEL) becomes \uXXXX; tab stays as it is.
[[nodiscard]] QString escapeTomlBasic(const QString& text);

// The whole basic string, quotes included.
[[nodiscard]] QString tomlBasicString(const QString& text);

// Escapes text for the inside of a multi-line basic string ("""..."""): line
// feeds stay raw except one right at the start (the reader would drop it),
// carriage returns and other controls are escaped, and no three quotes in a
// row (nor a quote touching the closing delimiter) are left unescaped.
[[nodiscard]] QString escapeTomlMultilineBasic(const QString& text);

// The whole multi-line basic string, delimiters included.
[[nodiscard]] QString tomlMultilineBasicString(const QString& text);

} // namespace pellory
