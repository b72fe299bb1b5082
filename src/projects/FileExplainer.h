#pragma once

// The fixed rules that describe a repository file in one line from its name,
// its extension and a few text searches. No requests, no state.

#include <QString>

namespace pellory::projects {

// "<name>: <what it is>" (the README text always starts with "README.md").
[[nodiscard]] QString describeFile(const QString& path, const QString& content);

// The content's first `count` user-perceived characters.
[[nodiscard]] QString firstCharacters(const QString& content, qsizetype count);

} // namespace pellory::projects
