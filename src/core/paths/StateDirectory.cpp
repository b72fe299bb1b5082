#include "core/paths/StateDirectory.h"

#include <QDir>

namespace pellory {

QString marrowbyStateDirectory()
{
    const QString fromEnvironment = qEnvironmentVariable("MARROWBY_STATE_DIR").trimmed();
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QDir(QDir::homePath()).filePath(QStringLiteral(".marrowby"));
}

} // namespace pellory
