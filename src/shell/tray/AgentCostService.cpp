#include "shell/tray/AgentCostService.h"

namespace pellory {

AgentCostService& AgentCostService::shared()
{
    static auto* instance = new AgentCostService();
    return *instance;
}

AgentCostService::AgentCostService(QObject* parent)
    : QObject(parent)
{
}

void AgentCostService::setSessions(const QList<AgentSession>& sessions)
{
    m_sessions = sessions;
    emit sessionsChanged();
}

void AgentCostService::setTimelineEntries(const QList<AgentTimelineEntry>& entries)
{
    m_timelineEntries = entries;
    emit timelineEntriesChanged();
}

QList<AgentSession> AgentCostService::activeSessions() const
{
    QList<AgentSession> running;
    for (const auto& session : m_sessions)
        if (session.status == AgentSession::Status::running)
            running.append(session);
    return running;
}

void AgentCostService::setTodaySpendUSD(double spend)
{
    if (spend == m_todaySpendUSD)
        return;
    m_todaySpendUSD = spend;
    emit todaySpendUSDChanged();
}

} // namespace pellory
