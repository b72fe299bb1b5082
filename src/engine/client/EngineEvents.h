#pragma once

// What the engine reports on its event stream, as the application hands it
// to subscribers: a push (stream started, one event, stream ended), the
// event frame and the catalogue of event names.

#include "core/json/JsonFwd.h"
#include "engine/protocol/AnyCodable.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

namespace pellory::engine {

// What a new event stream announces. The connection fills it with
// placeholders: it carries no facts about the engine.
struct EngineHandshake {
    QString serverVersion;
    qint64 agentCount = 0;
    QStringList availableModels;

    [[nodiscard]] static EngineHandshake fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    friend bool operator==(const EngineHandshake&, const EngineHandshake&) = default;
};

// One engine event.
struct EngineEventFrame {
    QString event;                   // compared with the EngineEvent names
    std::optional<AnyCodable> payload;
    QDateTime timestamp;
    std::optional<QString> agentId;

    [[nodiscard]] static EngineEventFrame fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    friend bool operator==(const EngineEventFrame&, const EngineEventFrame&) = default;
};

// What every subscriber receives.
class EnginePush {
public:
    struct Connected {
        EngineHandshake handshake;
        friend bool operator==(const Connected&, const Connected&) = default;
    };
    struct Event {
        EngineEventFrame frame;
        friend bool operator==(const Event&, const Event&) = default;
    };
    struct EngineDisconnected {
        friend bool operator==(const EngineDisconnected&, const EngineDisconnected&) = default;
    };
    using Value = std::variant<Connected, Event, EngineDisconnected>;

    EnginePush(Value value) : m_value(std::move(value)) { } // NOLINT(google-explicit-constructor)

    [[nodiscard]] static EnginePush connected(EngineHandshake handshake) { return EnginePush(Value(Connected{std::move(handshake)})); }
    [[nodiscard]] static EnginePush event(EngineEventFrame frame) { return EnginePush(Value(Event{std::move(frame)})); }
    [[nodiscard]] static EnginePush engineDisconnected() { return EnginePush(Value(EngineDisconnected{})); }

    [[nodiscard]] const Value& value() const { return m_value; }
    [[nodiscard]] bool isConnected() const { return std::holds_alternative<Connected>(m_value); }
    [[nodiscard]] bool isEvent() const { return std::holds_alternative<Event>(m_value); }
    [[nodiscard]] bool isEngineDisconnected() const { return std::holds_alternative<EngineDisconnected>(m_value); }
    // The frame of an `event` push.
    [[nodiscard]] const EngineEventFrame* frame() const
    {
        const auto* event = std::get_if<Event>(&m_value);
        return event ? &event->frame : nullptr;
    }
    [[nodiscard]] const EngineHandshake* handshake() const
    {
        const auto* connected = std::get_if<Connected>(&m_value);
        return connected ? &connected->handshake : nullptr;
    }

    friend bool operator==(const EnginePush&, const EnginePush&) = default;

private:
    Value m_value;
};

// The event names the engine may send; compare exactly.
namespace EngineEvent {
inline const QString agentMessage = QStringLiteral("agent_message");
inline const QString agentSpawned = QStringLiteral("agent_spawned");
inline const QString agentTerminated = QStringLiteral("agent_terminated");
inline const QString taskPosted = QStringLiteral("task_posted");
inline const QString taskClaimed = QStringLiteral("task_claimed");
inline const QString taskCompleted = QStringLiteral("task_completed");
inline const QString approvalRequested = QStringLiteral("agent.approval_requested");
inline const QString scheduleRunStarted = QStringLiteral("schedule.run_started");
inline const QString scheduleRunCompleted = QStringLiteral("schedule.run_completed");
inline const QString engineConnected = QStringLiteral("engine.connected");
inline const QString engineHealth = QStringLiteral("engine.health");
inline const QString agentToken = QStringLiteral("agent_token");
inline const QString workflowRunStarted = QStringLiteral("workflow_run_started");
inline const QString workflowStepWaiting = QStringLiteral("workflow_step_waiting");
inline const QString workflowRunCompleted = QStringLiteral("workflow_run_completed");
inline const QString workflowRunFailed = QStringLiteral("workflow_run_failed");
inline const QString hatchActivated = QStringLiteral("hatch.activated");
inline const QString hatchDeactivated = QStringLiteral("hatch.deactivated");
inline const QString hatchPaused = QStringLiteral("hatch.paused");
inline const QString hatchResumed = QStringLiteral("hatch.resumed");
inline const QString triggerFired = QStringLiteral("trigger.fired");
inline const QString a2aTaskReceived = QStringLiteral("a2a.task_received");
inline const QString a2aTaskCompleted = QStringLiteral("a2a.task_completed");
inline const QString budgetLimitReached = QStringLiteral("budget.limit_reached");
inline const QString batchSubmitted = QStringLiteral("batch.submitted");
inline const QString batchProgress = QStringLiteral("batch.progress");
inline const QString batchTaskToolsExecuting = QStringLiteral("batch.task.tools_executing");
inline const QString batchTaskCompleted = QStringLiteral("batch.task.completed");
inline const QString batchCanceling = QStringLiteral("batch.canceling");
inline const QString batchEnded = QStringLiteral("batch.ended");
inline const QString batchError = QStringLiteral("batch.error");
} // namespace EngineEvent

} // namespace pellory::engine
