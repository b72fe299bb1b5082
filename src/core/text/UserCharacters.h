#pragma once

#include <QString>
#include <QStringView>

namespace pellory {

// Texts measured and cut in user-perceived characters (extended grapheme
// clusters): a letter with its combining marks, a flag, an emoji joined with
// zero-width joiners or carrying a skin tone each count once and are never
// split.

// Number of user-perceived characters of the text.
[[nodiscard]] qsizetype characterCount(const QString& text);

// The first `count` user-perceived characters of the text. When that drops
// anything, `suffix` is appended (e.g. "..."); a text of at most `count`
// characters comes back unchanged. A count of 0 or less keeps nothing.
[[nodiscard]] QString truncatedToCharacters(const QString& text, qsizetype count, QStringView suffix = {});

} // namespace pellory
