#include "hub/EngineStatusViewModel.h"

#include "core/async/TaskHandle.h"
#include "engine/client/MarrowbyAPI.h"
#include "engine/supervisor/Attempt.h"


#include <QCoro/QCoroTimer>

namespace pellory {


EngineStatusViewModel::EngineStatusViewModel(QObject* parent)
    : QObject(parent)
{
    setLifecycle(nullptr);
}

EngineLifecycleManager* EngineStatusViewModel::lifecycle() const
{
    return m_lifecycle ? m_lifecycle.data() : EngineLifecycleManager::shared();
}

void EngineStatusViewModel::setLifecycle(EngineLifecycleManager* lifecycle)
{
    if (m_lifecycle)
        m_lifecycle->disconnect(this);
    m_lifecycle = lifecycle;
    EngineLifecycleManager* observed = this->lifecycle();
    connect(observed, &EngineLifecycleManager::engineStateChanged, this, &EngineStatusViewModel::lifecycleChanged);
    connect(observed, &EngineLifecycleManager::engineVersionChanged, this, &EngineStatusViewModel::lifecycleChanged);
    emit lifecycleChanged();
}

void EngineStatusViewModel::setActiveTab(const QString& tab)
{
    if (tab == m_activeTab || (tab != QLatin1String("status") && tab != QLatin1String("config")))
        return;
    m_activeTab = tab;
    emit activeTabChanged();
}

QString EngineStatusViewModel::stateText() const
{
    const auto& state = lifecycle()->engineState();
    switch (state.kind()) {
    case engine::EngineState::Case::stopped: return QStringLiteral("Stopped");
    case engine::EngineState::Case::starting: return QStringLiteral("Starting…");
    case engine::EngineState::Case::running: return QStringLiteral("Running");
    case engine::EngineState::Case::error: return QStringLiteral("Error: ") + state.message();
    }
    return {};
}

QString EngineStatusViewModel::stateTone() const
{
    switch (lifecycle()->engineState().kind()) {
    case engine::EngineState::Case::stopped: return QStringLiteral("secondary");
    case engine::EngineState::Case::starting: return QStringLiteral("warning");
    case engine::EngineState::Case::running: return QStringLiteral("success");
    case engine::EngineState::Case::error: return QStringLiteral("danger");
    }
    return QStringLiteral("secondary");
}

QString EngineStatusViewModel::versionText() const
{
    const auto& version = lifecycle()->engineVersion();
    return version ? QStringLiteral("v") + *version : QString();
}

QString EngineStatusViewModel::networkConnected() const
{
    return m_network && m_network->connected.value_or(false) ? QStringLiteral("Yes") : QStringLiteral("No");
}

QString EngineStatusViewModel::networkPeers() const
{
    return m_network ? QString::number(m_network->peerCount.value_or(0)) : QString();
}

QString EngineStatusViewModel::networkLatency() const
{
    if (!hasLatency())
        return {};
    return QString::asprintf("%.0f ms", *m_network->latencyMs);
}

QString EngineStatusViewModel::securityFlags() const
{
    if (!m_security)
        return {};
    const auto names = m_security->enabledProtectionNames();
    return names ? names->join(QStringLiteral(", ")) : QString();
}

void EngineStatusViewModel::setConfigToml(const QString& text)
{
    if (text == m_configToml)
        return;
    m_configToml = text;
    emit configChanged();
}

QCoro::Task<> EngineStatusViewModel::refresh()
{
    QPointer<EngineStatusViewModel> self(this);
    m_isLoading = true;
    emit statusChanged();
    // All three go out together; the results are stored in a fixed order.
    auto health = attempt(engine::MarrowbyAPI::Connection::healthDetail());
    auto network = attempt(engine::MarrowbyAPI::Connection::networkStatus());
    auto security = attempt(engine::MarrowbyAPI::System::security());
    auto healthResult = co_await std::move(health);
    if (self) {
        m_health = std::move(healthResult);
        emit statusChanged();
    }
    auto networkResult = co_await std::move(network);
    if (self) {
        m_network = std::move(networkResult);
        emit statusChanged();
    }
    auto securityResult = co_await std::move(security);
    if (!self)
        co_return;
    m_security = std::move(securityResult);
    m_isLoading = false;
    emit statusChanged();
}

QCoro::Task<> EngineStatusViewModel::loadConfig()
{
    QPointer<EngineStatusViewModel> self(this);
    m_isLoadingConfig = true;
    emit configChanged();
    const std::optional<engine::ConfigSnapshot> snapshot = co_await attempt(engine::MarrowbyAPI::Connection::getConfig());
    if (!self)
        co_return;
    if (snapshot) {
        m_configToml = snapshot->raw;
        m_configEtag = snapshot->etag;
    } else {
        m_configMessage = QStringLiteral("Failed to load config");
    }
    m_isLoadingConfig = false;
    emit configChanged();
}

QCoro::Task<> EngineStatusViewModel::saveConfig()
{
    QPointer<EngineStatusViewModel> self(this);
    m_isSavingConfig = true;
    emit configChanged();
    // The tag goes along even when empty.
    engine::ConfigWritePayload payload;
    payload.raw = m_configToml;
    payload.etag = m_configEtag;
    std::optional<engine::ConfigSnapshot> snapshot;
    QString failure;
    try {
        snapshot = co_await engine::MarrowbyAPI::Connection::writeConfig(payload);
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!self)
        co_return;
    if (snapshot) {
        m_configEtag = snapshot->etag;
        m_configMessage = QStringLiteral("Saved");
        const auto duration = m_savedDuration;
        startDetached("clear saved message", [self, duration]() -> QCoro::Task<> {
            co_await QCoro::sleepFor(duration);
            if (self) {
                self->m_configMessage.reset();
                emit self->configChanged();
            }
        });
    } else {
        m_configMessage = QStringLiteral("Save failed: ") + failure;
    }
    m_isSavingConfig = false;
    emit configChanged();
}

void EngineStatusViewModel::startRefresh()
{
    startDetached("engine status", refresh());
}

void EngineStatusViewModel::startLoadConfig()
{
    startDetached("engine config", loadConfig());
}

void EngineStatusViewModel::startSaveConfig()
{
    startDetached("engine config save", saveConfig());
}

void EngineStatusViewModel::restartEngine()
{
    lifecycle()->requestRestart();
}

} // namespace pellory
