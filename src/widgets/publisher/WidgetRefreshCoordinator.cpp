#include "widgets/publisher/WidgetRefreshCoordinator.h"

#include "core/time/Clock.h"
#include "shell/tray/AgentCostService.h"
#include "state/AppState.h"
#include "widgets/shared/SnapshotKeys.h"
#include "widgets/shared/WidgetSnapshotStore.h"

namespace pellory::widgets {

WidgetRefreshCoordinator::WidgetRefreshCoordinator(const AgentCostService& costs, const ShellState& state)
    : m_costs(costs)
    , m_state(state)
{
}

WidgetRefreshCoordinator& WidgetRefreshCoordinator::shared()
{
    static WidgetRefreshCoordinator coordinator(AgentCostService::shared(), *AppState::shared());
    return coordinator;
}

AgentPulseSnapshot WidgetRefreshCoordinator::buildAgentPulse() const
{
    const QList<AgentSession> running = m_costs.activeSessions();
    const QDateTime now = time::now();

    // Only a strictly earlier start replaces the kept one, so a tie keeps
    // the session listed first.
    const AgentSession* longest = nullptr;
    for (const AgentSession& session : running) {
        if (!longest || session.startedAt < longest->startedAt)
            longest = &session;
    }

    AgentPulseSnapshot snapshot;
    snapshot.runningAgents = running.size();
    snapshot.pendingApprovals = m_state.pendingApprovalCount();
    snapshot.costToday = m_costs.todaySpendUSD();
    if (longest) {
        snapshot.longestRunningAgent = longest->agentId;
        snapshot.longestRunningDuration = double(longest->startedAt.msecsTo(now)) / 1000.0;
    }
    // The app has no context-window rule for the pulse: the widget's warning stays off.
    snapshot.contextWindowWarning = false;
    snapshot.generatedAt = time::now();
    return snapshot;
}

void WidgetRefreshCoordinator::publishAgentPulse() const
{
    WidgetSnapshotStore::write(buildAgentPulse(), QString(SnapshotKey::agentPulse));
}

} // namespace pellory::widgets
