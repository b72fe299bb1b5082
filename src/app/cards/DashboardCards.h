#pragma once

#include "state/AppState.h"
#include "state/ComponentRegistry.h"
#include "data/integrations/IntegrationConnection.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace pellory {

namespace data {
class IntegrationsService;
}

// The catalogue entries the app's own cards publish; each is the catalogue's
// own entry, so card and palette never differ.
struct ConnectedIntegrationsStatCard {
    [[nodiscard]] static const ComponentMetadata& metadata() { return componentcatalogue::entry(QStringLiteral("connected-integrations-stat")); }
    // Kinds of integration with at least one connected connection (0 to 14).
    [[nodiscard]] static int connectedCount(const QList<data::IntegrationConnection>& connections);
};
struct QuickActionsCard {
    [[nodiscard]] static const ComponentMetadata& metadata() { return componentcatalogue::entry(QStringLiteral("quick-actions-card")); }
};
struct EngineHealthBadge {
    [[nodiscard]] static const ComponentMetadata& metadata() { return componentcatalogue::entry(QStringLiteral("engine-health-badge")); }
};
struct EngineStatusWidget {
    [[nodiscard]] static const ComponentMetadata& metadata() { return componentcatalogue::entry(QStringLiteral("engine-status-widget")); }
};

// What the connected-integrations card shows and its click.
class ConnectedIntegrationsStatModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(pellory::AppState* appState READ appState WRITE setAppState NOTIFY appStateChanged)
    Q_PROPERTY(int connectedCount READ connectedCount NOTIFY connectedCountChanged)
    Q_PROPERTY(int totalCount READ totalCount CONSTANT)

public:
    explicit ConnectedIntegrationsStatModel(QObject* parent = nullptr);

    // The registry read (the shared one unless set).
    void setService(data::IntegrationsService* service);
    [[nodiscard]] AppState* appState() const { return m_state; }
    void setAppState(AppState* state);
    [[nodiscard]] int connectedCount() const;
    [[nodiscard]] int totalCount() const;
    // Shows the integrations hub.
    Q_INVOKABLE void openIntegrations();

signals:
    void appStateChanged();
    void connectedCountChanged();

private:
    QPointer<data::IntegrationsService> m_service;
    QPointer<AppState> m_state;
};

// The quick actions card's section shortcuts.
class QuickActionsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(pellory::AppState* appState READ appState WRITE setAppState NOTIFY appStateChanged)
public:
    using QObject::QObject;
    [[nodiscard]] AppState* appState() const { return m_state; }
    void setAppState(AppState* state)
    {
        m_state = state;
        emit appStateChanged();
    }
    // "Deploy" -> deploymentRadar, "Issue" -> github, "Agent" -> vuvuzeriHub.
    Q_INVOKABLE void selectSection(const QString& rawValue);

signals:
    void appStateChanged();

private:
    QPointer<AppState> m_state;
};

} // namespace pellory
