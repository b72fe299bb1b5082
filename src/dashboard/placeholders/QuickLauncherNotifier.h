#pragma once

// PLACEHOLDER for the app's in-process "quickLauncherRequested" notification:
// anyone posts, the main window's content view listens and opens the quick
// launcher. The app area replaces it with its own notifier.

#include <QObject>

namespace pellory::dashboard {

class QuickLauncherNotifier : public QObject {
    Q_OBJECT
public:
    static inline const char* notificationName = "quickLauncherRequested";
    static QuickLauncherNotifier& shared();
    // Posts the notification, with no object and no user information, on to
    // the app's notifications too: that is where the main window listens.
    void post();
signals:
    void quickLauncherRequested();
};

} // namespace pellory::dashboard
