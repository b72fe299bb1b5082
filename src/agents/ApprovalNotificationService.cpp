#include "agents/ApprovalNotificationService.h"

#include "core/json/Json.h"
#include "engine/protocol/ApprovalRecords.h"
#include "platform/notifications/NotificationCenter.h"
#include "state/AppState.h"
#include "state/NotificationProfileManager.h"

#include <QCoreApplication>
#include <QPointer>

namespace pellory::agents {

namespace {

// Notification servers read title and body as markup.
QString escapeMarkup(const QString& text)
{
    return NotificationProfileManager::escapedBody(text);
}

} // namespace

ApprovalNotificationService& ApprovalNotificationService::shared()
{
    static auto* const service = new ApprovalNotificationService(nullptr, QCoreApplication::instance());
    return *service;
}

ApprovalNotificationService::ApprovalNotificationService(engine::EngineConnection* connection, QObject* parent)
    : QObject(parent)
    , m_subscription(connection)
{
}

void ApprovalNotificationService::startListening()
{
    if (m_listenTask)
        return;
    QPointer<ApprovalNotificationService> self(this);
    m_listenTask = m_subscription.start([self](engine::EnginePush push) -> QCoro::Task<> {
        if (self)
            co_await self->handlePush(std::move(push));
    });
}

QCoro::Task<> ApprovalNotificationService::handlePush(engine::EnginePush push)
{
    const engine::EngineEventFrame* frame = push.frame();
    if (!frame || frame->event != engine::EngineEvent::approvalRequested || !frame->payload)
        co_return;
    engine::ToolApprovalRequest request;
    try {
        request = json::decode<engine::ToolApprovalRequest>(frame->payload->toJson());
    } catch (const std::exception&) {
        co_return;
    }
    if (m_seenIds.contains(request.id))
        co_return;
    m_seenIds.insert(request.id);
    if (m_seenIds.size() > kSeenLimit) {
        m_seenIds.clear();
        m_seenIds.insert(request.id);
    }
    raisePendingCount();
    if (!shouldNotify())
        co_return;

    // Copied now: the answer may come after other pushes changed the service.
    const QString agentName = request.agentName.value_or(request.agentId);
    const auto notification = approvalNotification(agentName, request.toolName, request.actionSummary,
                                                   request.riskLevel, request.id);
    QPointer<notifications::NotificationCenter> target = center();
    if (!target)
        co_return;
    target->requestAuthorization([target, notification](bool granted) {
        if (granted && target)
            target->add(notification);
    });
}

notifications::NotificationRequest ApprovalNotificationService::approvalNotification(
    const QString& agentName, const QString& toolName, const std::optional<QString>& actionSummary,
    const std::optional<QString>& riskLevel, const QString& approvalId)
{
    notifications::NotificationRequest request;
    request.identifier = QStringLiteral("approval-") + approvalId;
    request.content.title = escapeMarkup(QStringLiteral("Agent Approval Required"));
    const QString subtitle = agentName + QStringLiteral(" wants to run ") + toolName;
    const QString detail = actionSummary.value_or(QStringLiteral("An agent needs permission to execute a tool."));
    request.content.body = escapeMarkup(subtitle + QLatin1Char('\n') + detail);
    request.content.sound = true;
    request.content.categoryIdentifier = QStringLiteral("AGENT_APPROVAL");
    request.content.threadIdentifier = QStringLiteral("approval-") + approvalId;
    request.content.critical = riskLevel == QLatin1String("critical");
    request.content.userInfo = {
        {QStringLiteral("approvalId"), approvalId},
        {QStringLiteral("agentName"), agentName},
        {QStringLiteral("toolName"), toolName},
        {QStringLiteral("riskLevel"), riskLevel.value_or(QStringLiteral("unknown"))},
        {QStringLiteral("event"), QStringLiteral("agentNeedsApproval")},
    };
    return request;
}

notifications::NotificationCenter* ApprovalNotificationService::center() const
{
    return m_center ? m_center : notifications::NotificationCenter::current();
}

void ApprovalNotificationService::raisePendingCount()
{
    if (m_raisePendingCount) {
        m_raisePendingCount();
        return;
    }
    AppState* state = AppState::shared();
    state->setPendingApprovalCount(state->pendingApprovalCount() + 1);
}

bool ApprovalNotificationService::shouldNotify() const
{
    return m_shouldNotify ? m_shouldNotify()
                          : NotificationProfileManager::shared().shouldNotify(NotificationEvent::agentNeedsApproval);
}

} // namespace pellory::agents
