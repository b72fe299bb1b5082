#pragma once

#include "engine/protocol/ConfigRecords.h"
#include "engine/protocol/EngineStateRecords.h"
#include "engine/protocol/SecurityRecords.h"
#include "engine/supervisor/EngineLifecycleManager.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <optional>

namespace pellory {

// The engine status screen: the supervisor's state, the engine's health,
// network and security, a restart, and the configuration text editor.
class EngineStatusViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString activeTab READ activeTab WRITE setActiveTab NOTIFY activeTabChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY statusChanged)
    Q_PROPERTY(QString stateText READ stateText NOTIFY lifecycleChanged)
    Q_PROPERTY(QString stateTone READ stateTone NOTIFY lifecycleChanged)
    Q_PROPERTY(QString versionText READ versionText NOTIFY lifecycleChanged)
    Q_PROPERTY(bool hasHealth READ hasHealth NOTIFY statusChanged)
    Q_PROPERTY(QString healthVersion READ healthVersion NOTIFY statusChanged)
    Q_PROPERTY(QString healthStatus READ healthStatus NOTIFY statusChanged)
    Q_PROPERTY(QString healthAgents READ healthAgents NOTIFY statusChanged)
    Q_PROPERTY(bool hasNetwork READ hasNetwork NOTIFY statusChanged)
    Q_PROPERTY(QString networkConnected READ networkConnected NOTIFY statusChanged)
    Q_PROPERTY(QString networkPeers READ networkPeers NOTIFY statusChanged)
    Q_PROPERTY(bool hasLatency READ hasLatency NOTIFY statusChanged)
    Q_PROPERTY(QString networkLatency READ networkLatency NOTIFY statusChanged)
    Q_PROPERTY(bool hasSecurity READ hasSecurity NOTIFY statusChanged)
    Q_PROPERTY(QString securityFlags READ securityFlags NOTIFY statusChanged)
    Q_PROPERTY(QString configToml READ configToml WRITE setConfigToml NOTIFY configChanged)
    Q_PROPERTY(QString configEtag READ configEtag NOTIFY configChanged)
    Q_PROPERTY(bool isLoadingConfig READ isLoadingConfig NOTIFY configChanged)
    Q_PROPERTY(bool isSavingConfig READ isSavingConfig NOTIFY configChanged)
    Q_PROPERTY(QString configMessage READ configMessage NOTIFY configChanged)

public:
    explicit EngineStatusViewModel(QObject* parent = nullptr);

    void setLifecycle(EngineLifecycleManager* lifecycle);
    // How long "Saved" stays (2 s).
    void setSavedMessageDuration(std::chrono::milliseconds duration) { m_savedDuration = duration; }

    [[nodiscard]] QString activeTab() const { return m_activeTab; }
    void setActiveTab(const QString& tab);
    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    [[nodiscard]] QString stateText() const;
    // "secondary", "warning", "success" or "danger".
    [[nodiscard]] QString stateTone() const;
    [[nodiscard]] QString versionText() const;
    [[nodiscard]] bool hasHealth() const { return m_health.has_value(); }
    [[nodiscard]] QString healthVersion() const { return m_health ? m_health->version : QString(); }
    [[nodiscard]] QString healthStatus() const { return m_health ? m_health->status : QString(); }
    [[nodiscard]] QString healthAgents() const { return m_health ? QString::number(m_health->agentCount.value_or(0)) : QString(); }
    [[nodiscard]] bool hasNetwork() const { return m_network.has_value(); }
    [[nodiscard]] QString networkConnected() const;
    [[nodiscard]] QString networkPeers() const;
    [[nodiscard]] bool hasLatency() const { return m_network && m_network->latencyMs.has_value(); }
    [[nodiscard]] QString networkLatency() const;
    [[nodiscard]] bool hasSecurity() const { return m_security.has_value(); }
    // The enabled core protections joined with ", "; empty hides the Flags figure.
    [[nodiscard]] QString securityFlags() const;
    [[nodiscard]] const QString& configToml() const { return m_configToml; }
    void setConfigToml(const QString& text);
    [[nodiscard]] const QString& configEtag() const { return m_configEtag; }
    [[nodiscard]] bool isLoadingConfig() const { return m_isLoadingConfig; }
    [[nodiscard]] bool isSavingConfig() const { return m_isSavingConfig; }
    [[nodiscard]] QString configMessage() const { return m_configMessage.value_or(QString()); }

    QCoro::Task<> refresh();
    QCoro::Task<> loadConfig();
    QCoro::Task<> saveConfig();
    Q_INVOKABLE void startRefresh();
    Q_INVOKABLE void startLoadConfig();
    Q_INVOKABLE void startSaveConfig();
    Q_INVOKABLE void restartEngine();

signals:
    void activeTabChanged();
    void statusChanged();
    void lifecycleChanged();
    void configChanged();

private:
    [[nodiscard]] EngineLifecycleManager* lifecycle() const;

    QPointer<EngineLifecycleManager> m_lifecycle;
    QString m_activeTab = QStringLiteral("status");
    bool m_isLoading = false;
    std::optional<engine::EngineHealth> m_health;
    std::optional<engine::NetworkStatus> m_network;
    std::optional<engine::SecurityStatus> m_security;
    QString m_configToml;
    QString m_configEtag;
    bool m_isLoadingConfig = false;
    bool m_isSavingConfig = false;
    std::optional<QString> m_configMessage;
    std::chrono::milliseconds m_savedDuration{2000};
};

} // namespace pellory
