#pragma once

#include <QString>

namespace pellory {

// Each word's first character in title case and every other character in
// lower case; words are separated by white space, which is kept as it is
// ("very HIGH" gives "Very High", "postHog" gives "Posthog").
[[nodiscard]] QString capitalizedWords(const QString& text);

} // namespace pellory
