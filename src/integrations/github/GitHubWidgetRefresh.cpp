#include "integrations/github/GitHubWidgetRefresh.h"

namespace pellory::github {

QString timeAgo(const QDateTime& stamp, const QDateTime& now)
{
    // Whole seconds, the fraction dropped.
    const qint64 seconds = stamp.msecsTo(now) / 1000;
    if (seconds < 60)
        return QStringLiteral("just now");
    if (seconds < 3600)
        return QStringLiteral("%1m ago").arg(seconds / 60);
    if (seconds < 86400)
        return QStringLiteral("%1h ago").arg(seconds / 3600);
    return QStringLiteral("%1d ago").arg(seconds / 86400);
}

} // namespace pellory::github
