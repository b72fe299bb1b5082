#pragma once

#include "engine/client/EnginePushSubscription.h"
#include "state/ShellState.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace pellory {

// One tool-approval request as the screen keeps it.
struct ExecApproval {
    QString id;
    QString agentId;
    QString toolName;
    std::optional<QString> actionSummary;
    std::optional<QString> reason;
    std::optional<QString> riskLevel;
    QString timestamp;
};

// The approval requests pushed by the engine while the screen is shown, each
// answered with Allow or Deny. Keeps the app's pending count equal to its list.
class ExecApprovalsViewModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(pellory::ShellState* state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { IdRole = Qt::UserRole + 1, ToolNameRole, ActionSummaryRole, ReasonRole, RiskLevelRole, RiskTextRole,
                RiskIsHighRole };

    explicit ExecApprovalsViewModel(QObject* parent = nullptr);
    ~ExecApprovalsViewModel() override;

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // Pushes come from `connection` (the shared one when not set).
    void setConnection(engine::EngineConnection* connection);
    [[nodiscard]] ShellState* state() const { return m_state; }
    void setState(ShellState* state);
    [[nodiscard]] int count() const { return int(m_approvals.size()); }
    [[nodiscard]] const QList<ExecApproval>& approvals() const { return m_approvals; }
    [[nodiscard]] bool isListening() const { return m_task && m_task->isRunning(); }

    Q_INVOKABLE void startListening();
    Q_INVOKABLE void stopListening();
    void handlePush(const engine::EnginePush& push);
    QCoro::Task<> approve(QString id);
    QCoro::Task<> reject(QString id);
    Q_INVOKABLE void startApprove(const QString& id);
    Q_INVOKABLE void startReject(const QString& id);

signals:
    void stateChanged();
    void countChanged();

private:
    QCoro::Task<> answer(QString id, QString verb);
    void syncPendingCount();

    QList<ExecApproval> m_approvals;
    QPointer<ShellState> m_state;
    std::unique_ptr<engine::EnginePushSubscription> m_subscription;
    std::shared_ptr<TaskHandle> m_task;
};

} // namespace pellory
