#include "agents/AgentDashboardCards.h"

#include "core/time/Clock.h"
#include "shell/tray/AgentCostService.h"
#include "state/AppState.h"

namespace pellory::agents {

AgentActivityCounts::AgentActivityCounts(QObject* parent)
    : QObject(parent)
{
    setCostService(nullptr);
}

void AgentActivityCounts::setCostService(AgentCostService* service)
{
    for (const auto& connection : m_connections)
        disconnect(connection);
    m_costs = service;
    m_connections = {
        connect(&costs(), &AgentCostService::sessionsChanged, this, &AgentActivityCounts::changed),
        connect(&costs(), &AgentCostService::timelineEntriesChanged, this, &AgentActivityCounts::changed),
    };
    emit changed();
}

AgentCostService& AgentActivityCounts::costs() const
{
    return m_costs ? *m_costs : AgentCostService::shared();
}

int AgentActivityCounts::runningCount() const
{
    return int(costs().activeSessions().size());
}

int AgentActivityCounts::runsToday() const
{
    QList<QDateTime> timestamps;
    for (const auto& entry : costs().timelineEntries())
        timestamps.append(entry.timestamp);
    return runsOn(timestamps, time::now());
}

int AgentActivityCounts::runsOn(const QList<QDateTime>& timestamps, const QDateTime& now)
{
    const QDate today = now.toLocalTime().date();
    int runs = 0;
    for (const QDateTime& timestamp : timestamps)
        if (timestamp.isValid() && timestamp.toLocalTime().date() == today)
            ++runs;
    return runs;
}

QString AgentActivityCounts::badgeText(int running)
{
    if (running <= 0)
        return QStringLiteral("Idle");
    return QString::number(running) + (running == 1 ? QStringLiteral(" agent") : QStringLiteral(" agents"));
}

QString AgentActivityCounts::runsTodayText(int runs)
{
    return runs == 0 ? QStringLiteral("None today") : QString::number(runs) + QStringLiteral(" runs today");
}

QString AgentActivityCounts::runningLabel(int running)
{
    return running == 1 ? QStringLiteral("agent running") : QStringLiteral("agents running");
}

void AgentActivityCounts::openAgentHub()
{
    (m_state ? m_state.data() : AppState::shared())->setSelectedSection(AppSection::vuvuzeriHub);
}

} // namespace pellory::agents
