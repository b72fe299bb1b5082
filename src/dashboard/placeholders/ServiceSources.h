#pragma once

// PLACEHOLDERS for services other subsystems own, each behind the small
// interface the dashboard calls: the cost service (refresh, running
// sessions), the project store, the integration registry's connected test, the scheduled-jobs store and the
// Google sign-in flag. The stand-ins hold what they are given and pretend
// nothing: a refresh that cannot reach its service changes nothing.

#include "data/database/Records.h"
#include "data/projects/ProjectStore.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QSet>
#include <QString>

#include <optional>

namespace pellory::data {
class HVDatabase;
}

namespace pellory::dashboard {

// ---- cost service --------------------------------------------------------
class AgentCostSource {
public:
    virtual ~AgentCostSource() = default;
    // Never fails to its caller.
    virtual QCoro::Task<> refresh() = 0;
    // currentTask of every running session, in order.
    [[nodiscard]] virtual QStringList activeSessionTasks() const = 0;
};

// ---- project store (in src/data) -------------------------------------------
using projects::ProjectSource;
using projects::ProjectStore;

// ---- integration registry ------------------------------------------------
// Whether a connection of an integration type ("vercel", "googleWorkspace")
// is connected. Reads memory only.
class IntegrationConnections : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    [[nodiscard]] virtual bool isConnected(const QString& integrationType) const = 0;
signals:
    void connectionsChanged();
};

// ---- scheduled jobs ------------------------------------------------------
class CronJobsControl {
public:
    virtual ~CronJobsControl() = default;
    virtual void startAutoRefresh() = 0;
    virtual void stopAutoRefresh() = 0;
};

namespace placeholder {

// Holds the running sessions it is given; refresh only counts.
class AgentCostStandIn final : public AgentCostSource {
public:
    static AgentCostStandIn& shared();
    QCoro::Task<> refresh() override;
    [[nodiscard]] QStringList activeSessionTasks() const override { return m_tasks; }
    void setActiveSessionTasks(const QStringList& tasks) { m_tasks = tasks; }
    [[nodiscard]] int refreshCount() const { return m_refreshes; }

private:
    QStringList m_tasks;
    int m_refreshes = 0;
};

// A set of connected integration types.
class IntegrationConnectionsStandIn final : public IntegrationConnections {
    Q_OBJECT
public:
    using IntegrationConnections::IntegrationConnections;
    static IntegrationConnectionsStandIn& shared();
    [[nodiscard]] bool isConnected(const QString& integrationType) const override
    {
        return m_connected.contains(integrationType);
    }
    void setConnected(const QString& integrationType, bool connected);

private:
    QSet<QString> m_connected;
};

// Tracks whether the live refresh runs.
class CronJobsStandIn final : public CronJobsControl {
public:
    void startAutoRefresh() override;
    void stopAutoRefresh() override;
    [[nodiscard]] bool isRefreshing() const { return m_refreshing; }
    [[nodiscard]] int startCount() const { return m_starts; }
    [[nodiscard]] int stopCount() const { return m_stops; }

private:
    bool m_refreshing = false;
    int m_starts = 0;
    int m_stops = 0;
};

} // namespace placeholder
} // namespace pellory::dashboard
