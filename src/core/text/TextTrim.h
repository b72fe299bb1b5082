#pragma once

#include <QString>

namespace pellory {

// Trims Unicode space separators and tabs from both ends ("blanks").
[[nodiscard]] QString trimBlanks(const QString& text);
// Trims blanks and line breaks (U+000A to U+000D, U+0085) from both ends.
[[nodiscard]] QString trimBlanksAndLineBreaks(const QString& text);
// Trims only spaces and tabs from both ends.
[[nodiscard]] QString trimSpacesAndTabs(const QString& text);

} // namespace pellory
