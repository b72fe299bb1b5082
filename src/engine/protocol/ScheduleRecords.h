#pragma once

#include "core/json/JsonFwd.h"

#include <QDateTime>
#include <QJsonObject>
#include <QLatin1StringView>
#include <QList>
#include <QString>

#include <optional>
#include <type_traits>

namespace pellory::engine {

// The engine's scheduled jobs and its task watcher.

// A job's state, coded as its raw text; no fallback for other texts.
enum class CronJobState { idle, running, error, disabled };

[[nodiscard]] QString rawValue(CronJobState state);
[[nodiscard]] std::optional<CronJobState> fromRawValue(std::type_identity<CronJobState>, QStringView raw);
[[nodiscard]] inline QLatin1StringView typeName(std::type_identity<CronJobState>) { return QLatin1StringView("CronJobState"); }

// A scheduled job. Identity: id.
struct CronJob {
    QString id;
    std::optional<QString> description;
    QString schedule;
    std::optional<QString> agentId; // an empty text decodes as none
    bool enabled = true;
    std::optional<QDateTime> lastRunAt;
    std::optional<QDateTime> nextRunAt;
    CronJobState status;
    std::optional<QString> message;
    std::optional<qint64> runCount;
    std::optional<QDateTime> createdAt;

    // description when present (even empty), else id.
    [[nodiscard]] QString displayName() const;

    [[nodiscard]] static CronJob fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// One run of a scheduled job. Identity: id.
struct CronRunLogEntry {
    QString id;
    QString jobId;
    QDateTime startedAt;
    std::optional<QDateTime> completedAt;
    bool success = false;
    std::optional<QString> error;
    std::optional<QString> agentRunId;

    [[nodiscard]] static CronRunLogEntry fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// Body that adds a job; the agent travels under "agent_id".
struct CronAddPayload {
    QString name;
    QString schedule;
    std::optional<QString> agentId;
    bool enabled = false;
    std::optional<QString> message;

    [[nodiscard]] static CronAddPayload fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// Body that changes a job; only the fields set are written.
struct CronUpdatePatch {
    std::optional<QString> name;
    std::optional<QString> schedule;
    std::optional<bool> enabled;
    std::optional<QString> message;

    [[nodiscard]] static CronUpdatePatch fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// The engine's answer to a change of a job.
struct ScheduleUpdateResult {
    std::optional<QString> status;
    std::optional<QString> scheduleId;

    [[nodiscard]] static ScheduleUpdateResult fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// State and counters of the engine's task watcher.
struct TaskWatcherStatus {
    bool enabled = false;
    bool paused = false;
    std::optional<QString> pausedReason;
    qint64 checkIntervalSecs = 0;
    bool budgetPauseEnabled = false;
    qint64 maxDispatchPerCycle = 0;
    std::optional<QString> lastCheckAt; // the engine's text
    quint64 tasksDispatchedTotal = 0;
    quint64 tasksDispatchedLastCycle = 0;
    quint64 cyclesCompleted = 0;

    [[nodiscard]] static TaskWatcherStatus fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

} // namespace pellory::engine
