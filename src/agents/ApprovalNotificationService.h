#pragma once

#include "engine/client/EngineEvents.h"
#include "engine/client/EnginePushSubscription.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace pellory::notifications {
class NotificationCenter;
struct NotificationRequest;
} // namespace pellory::notifications

namespace pellory::agents {

// Turns the engine's tool-approval requests into a raised pending count and a
// desktop notification, once per request id, for the whole run.
class ApprovalNotificationService : public QObject {
    Q_OBJECT
public:
    static constexpr int kSeenLimit = 200;

    // The one instance of the run.
    static ApprovalNotificationService& shared();
    // Listens on `connection` (the shared one when null); tests make their own.
    explicit ApprovalNotificationService(engine::EngineConnection* connection = nullptr, QObject* parent = nullptr);

    // Starts handling pushes; a second call does nothing.
    void startListening();
    [[nodiscard]] bool isListening() const { return m_listenTask != nullptr; }
    // One push: only a new, decodable "agent.approval_requested" does anything.
    QCoro::Task<> handlePush(engine::EnginePush push);

    [[nodiscard]] const QSet<QString>& seenIds() const { return m_seenIds; }

    // Where the pending count lives and notifications go (the app's unless set).
    void setRaisePendingCount(std::function<void()> raise) { m_raisePendingCount = std::move(raise); }
    void setShouldNotify(std::function<bool()> shouldNotify) { m_shouldNotify = std::move(shouldNotify); }
    void setCenter(notifications::NotificationCenter* center) { m_center = center; }

    // The notification of one request; title and body with "&", "<" and ">" escaped.
    [[nodiscard]] static notifications::NotificationRequest approvalNotification(
        const QString& agentName, const QString& toolName, const std::optional<QString>& actionSummary,
        const std::optional<QString>& riskLevel, const QString& approvalId);

private:
    [[nodiscard]] notifications::NotificationCenter* center() const;
    void raisePendingCount();
    [[nodiscard]] bool shouldNotify() const;

    std::shared_ptr<TaskHandle> m_listenTask;
    engine::EnginePushSubscription m_subscription;
    QSet<QString> m_seenIds;
    std::function<void()> m_raisePendingCount;
    std::function<bool()> m_shouldNotify;
    notifications::NotificationCenter* m_center = nullptr;
};

} // namespace pellory::agents
