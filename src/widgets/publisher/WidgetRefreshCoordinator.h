#pragma once

#include "widgets/shared/AgentPulseSnapshot.h"

namespace pellory {
class AgentCostService;
class ShellState;
} // namespace pellory

namespace pellory::widgets {

// Builds the widget snapshots from what the app's services already hold in
// memory and saves each through WidgetSnapshotStore. It fetches nothing and
// keeps nothing; main thread only.
class WidgetRefreshCoordinator {
public:
    WidgetRefreshCoordinator(const AgentCostService& costs, const ShellState& state);

    // On AgentCostService::shared() and AppState::shared().
    static WidgetRefreshCoordinator& shared();

    // The agent pulse as it stands now: the running sessions, the waiting
    // approvals, today's spend and the session that has run longest.
    [[nodiscard]] AgentPulseSnapshot buildAgentPulse() const;
    // Saves buildAgentPulse() under SnapshotKey::agentPulse, reloading no
    // widget kind; a record that cannot be encoded leaves the old one.
    void publishAgentPulse() const;

private:
    const AgentCostService& m_costs;
    const ShellState& m_state;
};

} // namespace pellory::widgets
