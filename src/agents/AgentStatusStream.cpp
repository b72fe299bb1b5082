#include "agents/AgentStatusStream.h"

#include "core/async/Wait.h"
#include "engine/client/EngineWebSocketClient.h"
#include "engine/client/MarrowbyAPI.h"

#include <QCoreApplication>
#include <QPointer>
#include <QVariantMap>

namespace pellory::agents {

AgentStatusStream::AgentStatusStream(QObject* parent)
    : QObject(parent)
{
}

AgentStatusStream* AgentStatusStream::shared()
{
    static QPointer<AgentStatusStream> stream;
    if (!stream)
        stream = new AgentStatusStream(QCoreApplication::instance());
    return stream;
}

QVariantList AgentStatusStream::agentStateList() const
{
    QVariantList list;
    for (const AgentStatusInfo& info : m_agentStates)
        list.append(QVariantMap{{QStringLiteral("id"), info.id}, {QStringLiteral("name"), info.name},
                                {QStringLiteral("state"), info.state}});
    return list;
}

void AgentStatusStream::setAgentStates(QList<AgentStatusInfo> states)
{
    m_agentStates = std::move(states);
    emit changed();
}

void AgentStatusStream::setConnected(bool connected)
{
    if (connected == m_isConnected)
        return;
    m_isConnected = connected;
    emit changed();
}

void AgentStatusStream::start()
{
    if (m_wsTask)
        return;
    m_wsTask = TaskHandle::start("agent-status-live", [this](std::stop_token stop) { return runLive(stop); });
}

void AgentStatusStream::startPolling()
{
    if (m_pollTask)
        return;
    m_pollTask = TaskHandle::start("agent-status-poll", [this](std::stop_token stop) { return runPolling(stop); });
}

QCoro::Task<> AgentStatusStream::runLive(std::stop_token stop)
{
    QPointer<AgentStatusStream> self(this);
    std::optional<engine::AgentsListResult> listed;
    try {
        listed = co_await engine::MarrowbyAPI::Agents::list(std::nullopt, stop);
    } catch (const Cancelled&) {
        throw;
    } catch (...) {
    }
    if (!self || stop.stop_requested())
        co_return;
    if (!listed || listed->agents.isEmpty()) {
        startPolling();
        co_return;
    }

    // The first agent's socket is shared with the chat of that agent; this is
    // one more subscriber that ends when the socket does.
    const auto client = engine::EngineWebSocketManager::shared().client(listed->agents.first().id);
    auto events = client->eventsWhileOpen();
    client->connect();
    setConnected(true);
    while (true) {
        std::optional<engine::WSEvent> event;
        event = co_await events.next(stop);
        if (!self || !event)
            break;
        if (const auto* updated = event->get<engine::WSEvent::AgentsUpdated>()) {
            QList<AgentStatusInfo> states;
            states.reserve(updated->agents.size());
            for (const engine::WSAgentState& agent : updated->agents)
                states.append({agent.id, agent.name, agent.state});
            setAgentStates(std::move(states));
        }
    }
    if (!self)
        co_return;
    setConnected(false);
    startPolling();
}

QCoro::Task<> AgentStatusStream::runPolling(std::stop_token stop)
{
    QPointer<AgentStatusStream> self(this);
    while (!stop.stop_requested()) {
        try {
            const engine::AgentsListResult listed = co_await engine::MarrowbyAPI::Agents::list(std::nullopt, stop);
            QList<AgentStatusInfo> states;
            states.reserve(listed.agents.size());
            for (const engine::AgentSummary& agent : listed.agents)
                states.append({agent.id, agent.name.value_or(agent.id), agent.status.value_or(QStringLiteral("unknown"))});
            if (self)
                setAgentStates(std::move(states));
        } catch (const Cancelled&) {
            throw;
        } catch (...) {
            // A failed poll keeps the last states; the next one tries again.
        }
        if (!self)
            co_return;
        co_await sleepFor(m_pollInterval, stop);
    }
}

} // namespace pellory::agents
