#include "app/cards/DashboardCards.h"

#include "data/integrations/IntegrationsService.h"

namespace pellory {

int ConnectedIntegrationsStatCard::connectedCount(const QList<data::IntegrationConnection>& connections)
{
    int count = 0;
    for (data::IntegrationType type : data::allIntegrationTypes()) {
        for (const auto& connection : connections) {
            if (connection.type == type && connection.isConnected) {
                ++count;
                break;
            }
        }
    }
    return count;
}

ConnectedIntegrationsStatModel::ConnectedIntegrationsStatModel(QObject* parent)
    : QObject(parent)
{
}

void ConnectedIntegrationsStatModel::setService(data::IntegrationsService* service)
{
    if (m_service)
        QObject::disconnect(m_service, nullptr, this, nullptr);
    m_service = service;
    if (m_service)
        connect(m_service, &data::IntegrationsService::connectionsChanged, this,
                &ConnectedIntegrationsStatModel::connectedCountChanged);
    emit connectedCountChanged();
}

void ConnectedIntegrationsStatModel::setAppState(AppState* state)
{
    m_state = state;
    emit appStateChanged();
}

int ConnectedIntegrationsStatModel::connectedCount() const
{
    if (!m_service) {
        // Reading the shared registry also starts following it.
        auto* self = const_cast<ConnectedIntegrationsStatModel*>(this);
        self->m_service = &data::IntegrationsService::shared();
        connect(self->m_service, &data::IntegrationsService::connectionsChanged, self,
                &ConnectedIntegrationsStatModel::connectedCountChanged);
    }
    return ConnectedIntegrationsStatCard::connectedCount(m_service->connections());
}

int ConnectedIntegrationsStatModel::totalCount() const
{
    return int(data::allIntegrationTypes().size());
}

void ConnectedIntegrationsStatModel::openIntegrations()
{
    (m_state ? m_state.data() : AppState::shared())->setSelectedSection(AppSection::integrationsHub);
}

void QuickActionsModel::selectSection(const QString& rawValue)
{
    (m_state ? m_state.data() : AppState::shared())->selectSection(rawValue);
}

} // namespace pellory
