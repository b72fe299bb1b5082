#include "core/AppInfo.h"

namespace pellory::appinfo {

QString applicationName() { return QStringLiteral("Pellory"); }
QString version() { return QStringLiteral(PELLORY_VERSION); }
QString organizationDomain() { return QStringLiteral("pellory.app"); }

} // namespace pellory::appinfo
