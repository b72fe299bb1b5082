#include "hub/NetworkTopologyViewModel.h"

#include "core/async/TaskHandle.h"
#include "engine/client/MarrowbyAPI.h"
#include "engine/supervisor/Attempt.h"

#include <cmath>

namespace pellory {


NetworkTopologyViewModel::NetworkTopologyViewModel(QObject* parent)
    : QObject(parent)
{
}

void NetworkTopologyViewModel::startLoad()
{
    startDetached("network", load());
}

QCoro::Task<> NetworkTopologyViewModel::load()
{
    QPointer<NetworkTopologyViewModel> self(this);
    m_isLoading = true;
    emit changed();
    auto topology = attempt(engine::MarrowbyAPI::A2A::topology());
    auto external = attempt(engine::MarrowbyAPI::A2A::listAgents());
    auto status = attempt(engine::MarrowbyAPI::Connection::networkStatus());
    auto topologyResult = co_await std::move(topology);
    if (self && topologyResult) {
        m_topology = std::move(topologyResult);
        emit changed();
    }
    auto externalResult = co_await std::move(external);
    if (self && externalResult) {
        m_external = std::move(*externalResult);
        emit changed();
    }
    auto statusResult = co_await std::move(status);
    if (!self)
        co_return;
    if (statusResult)
        m_status = std::move(statusResult);
    m_isLoading = false;
    emit changed();
}

QString NetworkTopologyViewModel::peersText() const
{
    return QString::number(m_status ? m_status->peerCount.value_or(0) : 0);
}

QString NetworkTopologyViewModel::latencyText(std::optional<double> latencyMs)
{
    if (!latencyMs)
        return QStringLiteral("—");
    // A value no whole number can hold is shown as unknown.
    if (!std::isfinite(*latencyMs) || std::fabs(*latencyMs) >= 9.2e18)
        return QStringLiteral("—");
    return QString::number(qint64(std::trunc(*latencyMs))) + QStringLiteral("ms");
}

QString NetworkTopologyViewModel::latencyText() const
{
    return latencyText(m_status ? m_status->latencyMs : std::nullopt);
}

QString NetworkTopologyViewModel::connectionText() const
{
    return m_status && m_status->connected.value_or(false) ? QStringLiteral("Connected") : QStringLiteral("Offline");
}

QStringList NetworkTopologyViewModel::localAgents() const
{
    return m_topology && m_topology->agents ? *m_topology->agents : QStringList();
}

QVariantList NetworkTopologyViewModel::externalAgentRows() const
{
    QVariantList rows;
    for (const auto& agent : m_external)
        rows.append(QVariantMap{{QStringLiteral("id"), agent.id},
                                {QStringLiteral("title"), agent.name.value_or(agent.id)},
                                {QStringLiteral("url"), agent.url.value_or(QString())}});
    return rows;
}

} // namespace pellory
