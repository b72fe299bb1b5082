#pragma once

#include "core/async/TaskHandle.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <optional>

namespace pellory::agents {

// One agent's run state as the live status shows it.
struct AgentStatusInfo {
    QString id;
    QString name;
    QString state;
    friend bool operator==(const AgentStatusInfo&, const AgentStatusInfo&) = default;
};

// The application-wide live states of the engine's agents: it listens on the
// first agent's socket for agent updates and, once that is impossible or the
// socket is gone, asks the agent list every 10 s for the rest of the run.
class AgentStatusStream : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("shared")
    Q_PROPERTY(bool isConnected READ isConnected NOTIFY changed)
    Q_PROPERTY(QVariantList agentStates READ agentStateList NOTIFY changed)

public:
    explicit AgentStatusStream(QObject* parent = nullptr);

    // The one instance of the run; never destroyed.
    static AgentStatusStream* shared();

    [[nodiscard]] const QList<AgentStatusInfo>& agentStates() const { return m_agentStates; }
    // {id, name, state} per agent.
    [[nodiscard]] QVariantList agentStateList() const;
    [[nodiscard]] bool isConnected() const { return m_isConnected; }
    [[nodiscard]] bool hasStarted() const { return m_wsTask.has_value(); }
    [[nodiscard]] bool isPolling() const { return m_pollTask.has_value(); }

    // Starts the live phase once per run; later calls do nothing.
    Q_INVOKABLE void start();
    // Starts polling once; later calls do nothing.
    void startPolling();

    [[nodiscard]] std::chrono::milliseconds pollInterval() const { return m_pollInterval; }
    // Tests shorten the wait between two polls.
    void setPollInterval(std::chrono::milliseconds interval) { m_pollInterval = interval; }

    // What a feed would deliver (screenshots).
    void setAgentStates(QList<AgentStatusInfo> states);
    void setConnected(bool connected);

signals:
    void changed();

private:
    QCoro::Task<> runLive(std::stop_token stop);
    QCoro::Task<> runPolling(std::stop_token stop);

    QList<AgentStatusInfo> m_agentStates;
    bool m_isConnected = false;
    std::optional<TaskHandle> m_wsTask;
    std::optional<TaskHandle> m_pollTask;
    std::chrono::milliseconds m_pollInterval{10000};
};

} // namespace pellory::agents
