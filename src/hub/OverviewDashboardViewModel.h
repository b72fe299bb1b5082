#pragma once

#include "agents/AgentStatusStream.h"
#include "engine/protocol/AgentRecords.h"
#include "engine/protocol/AuditRecords.h"
#include "engine/protocol/EngineStateRecords.h"
#include "engine/protocol/UsageRecords.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <optional>

namespace pellory {

// The agent hub's overview: engine health, usage, agents and recent audit
// entries loaded once per visit, with the live agent states of the stream.
class OverviewDashboardViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString agentsValue READ agentsValue NOTIFY changed)
    Q_PROPERTY(QString sessionsValue READ sessionsValue NOTIFY changed)
    Q_PROPERTY(QString spendValue READ spendValue NOTIFY changed)
    Q_PROPERTY(QString statusValue READ statusValue NOTIFY changed)
    Q_PROPERTY(bool statusOk READ statusOk NOTIFY changed)
    Q_PROPERTY(bool hasHealth READ hasHealth NOTIFY changed)
    Q_PROPERTY(QString uptimeText READ uptimeText NOTIFY changed)
    Q_PROPERTY(QString versionText READ versionText NOTIFY changed)
    Q_PROPERTY(QVariantList agentCards READ agentCards NOTIFY changed)
    Q_PROPERTY(QVariantList auditRows READ auditRows NOTIFY changed)
    Q_PROPERTY(bool isLoadingAudit READ isLoadingAudit NOTIFY changed)
    Q_PROPERTY(bool isLive READ isLive NOTIFY changed)

public:
    explicit OverviewDashboardViewModel(QObject* parent = nullptr);

    void setStream(agents::AgentStatusStream* stream);

    QCoro::Task<> load();
    Q_INVOKABLE void start();

    [[nodiscard]] QString agentsValue() const;
    [[nodiscard]] QString sessionsValue() const;
    [[nodiscard]] QString spendValue() const;
    [[nodiscard]] QString statusValue() const;
    [[nodiscard]] bool statusOk() const { return m_health && m_health->status == QLatin1String("ok"); }
    [[nodiscard]] bool hasHealth() const { return m_health.has_value(); }
    [[nodiscard]] QString uptimeText() const;
    [[nodiscard]] QString versionText() const;
    // {id, name, state, tone}: the stream's states, else the loaded agents.
    [[nodiscard]] QVariantList agentCards() const;
    // {id, action, detail, timestamp, outcome, icon, outcomeSuccess}: the first ten entries.
    [[nodiscard]] QVariantList auditRows() const;
    [[nodiscard]] bool isLoadingAudit() const { return m_isLoadingAudit; }
    [[nodiscard]] bool isLive() const { return stream()->isConnected(); }

    [[nodiscard]] const std::optional<engine::EngineHealth>& health() const { return m_health; }
    [[nodiscard]] const QList<engine::AgentSummary>& agents() const { return m_agents; }

    // "0m", "59m", "1h 0m", "25h 1m".
    [[nodiscard]] static QString formatUptime(double seconds);
    // "success", "secondary", "danger" or "warning" for an agent state.
    [[nodiscard]] static QString stateTone(const QString& state);
    [[nodiscard]] static QString auditIcon(const std::optional<QString>& action);

signals:
    void changed();

private:
    [[nodiscard]] agents::AgentStatusStream* stream() const;

    QPointer<agents::AgentStatusStream> m_stream;
    std::optional<engine::EngineHealth> m_health;
    std::optional<engine::UsageSummary> m_usage;
    QList<engine::AgentSummary> m_agents;
    QList<engine::AuditEntry> m_recentAudit;
    bool m_isLoadingAudit = false;
};

} // namespace pellory
