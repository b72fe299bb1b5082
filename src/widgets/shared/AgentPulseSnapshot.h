#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include "core/json/JsonFwd.h"

#include <optional>

namespace pellory::widgets {

// What the agent pulse widget shows of the engine's agents, as the app writes
// it under SnapshotKey::agentPulse and the widget reads it back. Every key is
// required except "longestRunningAgent", which is left out when no session
// runs.
struct AgentPulseSnapshot {
    qint64 runningAgents = 0;
    qint64 pendingApprovals = 0;
    double costToday = 0;
    // The agent id (not the name) of the running session that started first.
    std::optional<QString> longestRunningAgent;
    double longestRunningDuration = 0; // seconds; 0 when nothing runs
    bool contextWindowWarning = false;
    QDateTime generatedAt;

    // 3 running, 2 waiting, $1.24 today, "zeus" running for an hour, no
    // warning; made at each call (the process clock).
    [[nodiscard]] static AgentPulseSnapshot placeholder();

    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] static AgentPulseSnapshot fromJson(const json::Value& value);

    friend bool operator==(const AgentPulseSnapshot&, const AgentPulseSnapshot&) = default;
};

} // namespace pellory::widgets
