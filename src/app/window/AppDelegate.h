#pragma once

#include "state/AppState.h"
#include "platform/notifications/NotificationCenter.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <functional>

namespace pellory {



// The app's delegate: notification categories and their actions (approvals
// answered against the engine), every pellory:// link handed to a waiting
// browser sign-in and on as "oauthCallbackReceived", and bringing the main
// window back.
class AppDelegate : public QObject {
    Q_OBJECT
public:
    explicit AppDelegate(QObject* parent = nullptr);

    // Registers the categories and starts answering the centre's responses.
    void setUp(notifications::NotificationCenter* center);
    // Routes and posts each URL whose scheme is exactly "pellory"; others are ignored.
    void postCallbackURLs(const QList<QUrl>& urls);
    Q_INVOKABLE void postCallbackURLStrings(const QStringList& urls);
    QCoro::Task<> handleNotificationResponse(notifications::NotificationResponse response);
    // The agent hub in front: section, window, focus.
    void showAgentHub();
    void bringMainWindowFront();

    void setAppState(AppState* state) { m_state = state; }
    // How the main window comes forward (tests record it).
    void setWindowActivator(std::function<void()> activator) { m_activator = std::move(activator); }

    static const QList<notifications::NotificationCategory>& notificationCategories();

private:
    void decrementPendingApprovals();
    [[nodiscard]] AppState* state() const;

    QPointer<AppState> m_state;
    std::function<void()> m_activator;
};

} // namespace pellory
