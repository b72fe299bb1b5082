#include "dashboard/placeholders/QuickLauncherNotifier.h"

namespace pellory::dashboard {

QuickLauncherNotifier& QuickLauncherNotifier::shared()
{
    static auto* notifier = new QuickLauncherNotifier;
    return *notifier;
}

} // namespace pellory::dashboard
