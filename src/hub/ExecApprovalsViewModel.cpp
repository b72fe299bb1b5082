#include "hub/ExecApprovalsViewModel.h"

#include "core/async/TaskHandle.h"
#include "core/json/Json.h"
#include "core/text/WordCase.h"
#include "engine/client/MarrowbyAPI.h"
#include "engine/protocol/ApprovalRecords.h"

#include <QJsonDocument>
#include <QUrl>

namespace pellory {

ExecApprovalsViewModel::ExecApprovalsViewModel(QObject* parent)
    : QAbstractListModel(parent)
    , m_subscription(std::make_unique<engine::EnginePushSubscription>())
{
}

void ExecApprovalsViewModel::setConnection(engine::EngineConnection* connection)
{
    stopListening();
    m_subscription = std::make_unique<engine::EnginePushSubscription>(connection);
}

ExecApprovalsViewModel::~ExecApprovalsViewModel()
{
    stopListening();
}

void ExecApprovalsViewModel::setState(ShellState* state)
{
    if (state == m_state)
        return;
    m_state = state;
    emit stateChanged();
}

int ExecApprovalsViewModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_approvals.size());
}

QVariant ExecApprovalsViewModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_approvals.size())
        return {};
    const ExecApproval& approval = m_approvals[index.row()];
    switch (role) {
    case IdRole: return approval.id;
    case ToolNameRole: return approval.toolName;
    case ActionSummaryRole: return approval.actionSummary.value_or(QString());
    case ReasonRole: return approval.reason.value_or(QString());
    case RiskLevelRole: return approval.riskLevel.value_or(QString());
    case RiskTextRole: return approval.riskLevel ? capitalizedWords(*approval.riskLevel) : QString();
    case RiskIsHighRole:
        // Exactly "critical" or "high"; "High" is shown as a warning.
        return approval.riskLevel == QStringLiteral("critical") || approval.riskLevel == QStringLiteral("high");
    default: return {};
    }
}

QHash<int, QByteArray> ExecApprovalsViewModel::roleNames() const
{
    return {{IdRole, "approvalId"}, {ToolNameRole, "toolName"}, {ActionSummaryRole, "actionSummary"},
            {ReasonRole, "reason"}, {RiskLevelRole, "riskLevel"}, {RiskTextRole, "riskText"},
            {RiskIsHighRole, "riskIsHigh"}};
}

void ExecApprovalsViewModel::startListening()
{
    // Starting again replaces the earlier subscription's task.
    QPointer<ExecApprovalsViewModel> self(this);
    m_task = m_subscription->start([self](engine::EnginePush push) -> QCoro::Task<> {
        if (self)
            self->handlePush(push);
        co_return;
    });
}

void ExecApprovalsViewModel::stopListening()
{
    if (m_subscription)
        m_subscription->cancel();
    m_task.reset();
}

void ExecApprovalsViewModel::handlePush(const engine::EnginePush& push)
{
    const engine::EngineEventFrame* frame = push.frame();
    if (!frame || frame->event != engine::EngineEvent::approvalRequested || !frame->payload)
        return;
    std::optional<engine::ToolApprovalRequest> request;
    try {
        request = json::decode<engine::ToolApprovalRequest>(frame->payload->toJson());
    } catch (const std::exception&) {
        return; // a payload that is not a request is dropped
    }
    for (const auto& existing : m_approvals) {
        if (existing.id == request->id)
            return;
    }
    const int row = int(m_approvals.size());
    beginInsertRows({}, row, row);
    m_approvals.append({request->id, request->agentId, request->toolName, request->actionSummary, request->description,
                        request->riskLevel, request->requestedAt});
    endInsertRows();
    emit countChanged();
    syncPendingCount();
}

QCoro::Task<> ExecApprovalsViewModel::approve(QString id)
{
    co_await answer(std::move(id), QStringLiteral("approve"));
}

QCoro::Task<> ExecApprovalsViewModel::reject(QString id)
{
    co_await answer(std::move(id), QStringLiteral("reject"));
}

QCoro::Task<> ExecApprovalsViewModel::answer(QString id, QString verb)
{
    QPointer<ExecApprovalsViewModel> self(this);
    try {
        if (verb == QLatin1String("approve"))
            co_await engine::MarrowbyAPI::Approvals::approve(id);
        else
            co_await engine::MarrowbyAPI::Approvals::reject(id);
    } catch (const std::exception&) {
        co_return; // the entry stays; the engine client reports the failure
    }
    if (!self)
        co_return;
    for (qsizetype row = m_approvals.size() - 1; row >= 0; --row) {
        if (m_approvals[row].id == id) {
            beginRemoveRows({}, int(row), int(row));
            m_approvals.removeAt(row);
            endRemoveRows();
        }
    }
    emit countChanged();
    syncPendingCount();
}

void ExecApprovalsViewModel::startApprove(const QString& id)
{
    startDetached("approve", approve(id));
}

void ExecApprovalsViewModel::startReject(const QString& id)
{
    startDetached("reject", reject(id));
}

void ExecApprovalsViewModel::syncPendingCount()
{
    if (m_state && m_state->pendingApprovalCount() != count())
        m_state->setPendingApprovalCount(count());
}

} // namespace pellory
