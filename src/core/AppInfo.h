#pragma once

#include <QString>

// Names and version shown on the command line, in About and in logs.
namespace pellory::appinfo {

[[nodiscard]] QString applicationName();
[[nodiscard]] QString version();
[[nodiscard]] QString organizationDomain();

} // namespace pellory::appinfo
