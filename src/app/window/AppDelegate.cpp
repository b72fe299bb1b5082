#include "app/window/AppDelegate.h"

#include "state/AppNotifications.h"
#include "core/async/TaskHandle.h"
#include "engine/client/MarrowbyAPI.h"
#include "platform/appshell/AppShell.h"
#include "platform/auth/CallbackRouter.h"

#include <QWindow>

namespace pellory {

using notifications::NotificationAction;
using notifications::NotificationCategory;
using notifications::NotificationCenter;
using notifications::NotificationResponse;

AppDelegate::AppDelegate(QObject* parent)
    : QObject(parent)
    , m_activator([] {
        if (QWindow* window = platform::AppShell::shared().showMainWindow()) {
            window->raise();
            window->requestActivate();
        }
    })
{
}

const QList<NotificationCategory>& AppDelegate::notificationCategories()
{
    static const QList<NotificationCategory> categories{
        {QStringLiteral("AGENT_APPROVAL"),
         {NotificationAction{QStringLiteral("APPROVAL_APPROVE"), QStringLiteral("Approve"), true, false, false},
          NotificationAction{QStringLiteral("APPROVAL_DECLINE"), QStringLiteral("Decline"), false, true, false},
          NotificationAction{QStringLiteral("APPROVAL_MORE_INFO"), QStringLiteral("More Info"), false, false, true}}},
        {QStringLiteral("MORNING_BRIEFING"), {}},
    };
    return categories;
}

AppState* AppDelegate::state() const
{
    return m_state ? m_state.data() : AppState::shared();
}

void AppDelegate::setUp(NotificationCenter* center)
{
    center->setNotificationCategories(notificationCategories());
    connect(center, &NotificationCenter::responseReceived, this, [this](const NotificationResponse& response) {
        startDetached("notification response", handleNotificationResponse(response));
    });
}

void AppDelegate::postCallbackURLs(const QList<QUrl>& urls)
{
    for (const QUrl& url : urls) {
        // The scheme as written: QUrl lowers it, so the text decides.
        const QString text = url.toString();
        if (text.startsWith(QLatin1String("pellory:")) && url.scheme() == QLatin1String("pellory")) {
            // A browser sign-in waiting on the address's path takes it.
            auth::CallbackRouter::shared().route(url);
            AppNotifications::shared()->post(QStringLiteral("oauthCallbackReceived"), url);
        }
    }
}

void AppDelegate::postCallbackURLStrings(const QStringList& urls)
{
    QList<QUrl> parsed;
    for (const QString& text : urls) {
        // A scheme that differs only in letter case is another scheme.
        if (!text.startsWith(QLatin1String("pellory:")))
            continue;
        parsed.append(QUrl(text));
    }
    postCallbackURLs(parsed);
}

QCoro::Task<> AppDelegate::handleNotificationResponse(NotificationResponse response)
{
    QPointer<AppDelegate> self(this);
    const QString action = response.actionIdentifier;
    if (action == QLatin1String(NotificationCenter::defaultActionIdentifier)
        || action == QLatin1String("APPROVAL_MORE_INFO")) {
        showAgentHub();
        co_return;
    }
    const QVariant approvalId = response.userInfo.value(QStringLiteral("approvalId"));
    if (approvalId.typeId() != QMetaType::QString)
        co_return;
    const bool approve = action == QLatin1String("APPROVAL_APPROVE");
    if (!approve && action != QLatin1String("APPROVAL_DECLINE"))
        co_return;
    try {
        if (approve)
            co_await engine::MarrowbyAPI::Approvals::approve(approvalId.toString());
        else
            co_await engine::MarrowbyAPI::Approvals::reject(approvalId.toString());
    } catch (const std::exception&) {
        // Not shown: the count drops either way.
    }
    if (self)
        self->decrementPendingApprovals();
}

void AppDelegate::decrementPendingApprovals()
{
    AppState* s = state();
    s->setPendingApprovalCount(std::max(s->pendingApprovalCount() - 1, 0));
}

void AppDelegate::showAgentHub()
{
    state()->setSelectedSection(AppSection::vuvuzeriHub);
    bringMainWindowFront();
}

void AppDelegate::bringMainWindowFront()
{
    if (m_activator)
        m_activator();
}

} // namespace pellory
