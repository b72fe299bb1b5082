#pragma once

#include "engine/protocol/PairingRecords.h"
#include "engine/protocol/SecurityRecords.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <optional>

namespace pellory {

// The hub's network screen: peers, latency and connection, the local agents
// and the external agent-to-agent peers. A failed request keeps older data.
class NetworkTopologyViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool hasStatus READ hasStatus NOTIFY changed)
    Q_PROPERTY(QString peersText READ peersText NOTIFY changed)
    Q_PROPERTY(QString latencyText READ latencyText NOTIFY changed)
    Q_PROPERTY(QString connectionText READ connectionText NOTIFY changed)
    Q_PROPERTY(QStringList localAgents READ localAgents NOTIFY changed)
    Q_PROPERTY(QVariantList externalAgents READ externalAgentRows NOTIFY changed)
    Q_PROPERTY(bool showEmptyState READ showEmptyState NOTIFY changed)

public:
    explicit NetworkTopologyViewModel(QObject* parent = nullptr);

    QCoro::Task<> load();
    Q_INVOKABLE void startLoad();

    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    [[nodiscard]] bool hasStatus() const { return m_status.has_value(); }
    [[nodiscard]] QString peersText() const;
    // Whole milliseconds ("12ms"), or an em dash without a latency.
    [[nodiscard]] QString latencyText() const;
    [[nodiscard]] QString connectionText() const;
    [[nodiscard]] QStringList localAgents() const;
    // {id, title, url}
    [[nodiscard]] QVariantList externalAgentRows() const;
    [[nodiscard]] bool showEmptyState() const { return !m_topology && m_external.isEmpty() && !m_isLoading; }

    [[nodiscard]] static QString latencyText(std::optional<double> latencyMs);

signals:
    void changed();

private:

    std::optional<engine::CommsTopology> m_topology;
    QList<engine::A2AAgent> m_external;
    std::optional<engine::NetworkStatus> m_status;
    bool m_isLoading = false;
};

} // namespace pellory
