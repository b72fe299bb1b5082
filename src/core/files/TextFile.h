#pragma once

#include <QString>

#include <optional>

namespace pellory::files {

// The whole file as UTF-8 text; none when it cannot be read or is not valid UTF-8.
std::optional<QString> readUtf8(const QString& path);

} // namespace pellory::files
