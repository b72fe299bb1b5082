#include "dashboard/placeholders/ServiceSources.h"

#include "data/database/DatabaseConnection.h"
#include "data/database/HVDatabase.h"
#include "data/database/RecordStore.h"

#include <QDebug>

namespace pellory::dashboard {

namespace placeholder {

AgentCostStandIn& AgentCostStandIn::shared()
{
    static AgentCostStandIn service;
    return service;
}

QCoro::Task<> AgentCostStandIn::refresh()
{
    ++m_refreshes;
    co_return;
}

IntegrationConnectionsStandIn& IntegrationConnectionsStandIn::shared()
{
    static auto* registry = new IntegrationConnectionsStandIn;
    return *registry;
}

void IntegrationConnectionsStandIn::setConnected(const QString& integrationType, bool connected)
{
    if (m_connected.contains(integrationType) == connected)
        return;
    if (connected)
        m_connected.insert(integrationType);
    else
        m_connected.remove(integrationType);
    emit connectionsChanged();
}

void CronJobsStandIn::startAutoRefresh()
{
    if (m_refreshing)
        return;
    m_refreshing = true;
    ++m_starts;
}

void CronJobsStandIn::stopAutoRefresh()
{
    m_refreshing = false;
    ++m_stops;
}

} // namespace placeholder
} // namespace pellory::dashboard
