#include "dashboard/placeholders/QuickLauncherNotifier.h"

#include "state/AppNotifications.h"

namespace pellory::dashboard {

QuickLauncherNotifier& QuickLauncherNotifier::shared()
{
    static auto* notifier = new QuickLauncherNotifier;
    return *notifier;
}

void QuickLauncherNotifier::post()
{
    emit quickLauncherRequested();
    AppNotifications::shared()->post(QString::fromLatin1(notificationName));
}

} // namespace pellory::dashboard
