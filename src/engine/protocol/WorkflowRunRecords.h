#pragma once

#include "core/json/JsonFwd.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace pellory::engine {

// Runs of the engine's workflows.

// The answer to starting a run.
struct WorkflowRunResult {
    std::optional<QString> runId;
    std::optional<QString> output;
    std::optional<QString> status;

    [[nodiscard]] static WorkflowRunResult fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// One run in a workflow's run list. Identity: id.
struct WorkflowRun {
    QString id;
    std::optional<QString> workflowName;
    std::optional<QString> state;
    std::optional<QString> executionMode;
    std::optional<QString> triggeredBy;
    std::optional<qint64> currentStep;
    std::optional<qint64> stepsCompleted;
    std::optional<QString> startedAt;
    std::optional<QString> completedAt;

    // executionMode is exactly "manual".
    [[nodiscard]] bool isManual() const { return executionMode && *executionMode == u"manual"; }
    // state contains "waiting" (case-sensitive).
    [[nodiscard]] bool isWaiting() const { return state && state->contains(u"waiting"); }

    [[nodiscard]] static WorkflowRun fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// The result of one step of a run. Identity: id.
struct WorkflowRunStepResult {
    QString id;
    std::optional<QString> stepId;
    std::optional<QString> name;
    std::optional<QString> status;
    std::optional<QString> startedAt;
    std::optional<QString> completedAt;
    std::optional<QString> output;
    std::optional<QString> error;

    [[nodiscard]] static WorkflowRunStepResult fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// The status of one run; every field is optional.
struct WorkflowRunStatus {
    std::optional<QString> runId;
    std::optional<QString> workflowId;
    std::optional<QString> workflowName;
    std::optional<QString> state;
    std::optional<QString> executionMode;
    std::optional<QString> triggeredBy;
    std::optional<qint64> currentStep;
    std::optional<qint64> totalSteps;
    std::optional<QList<QString>> stepNames;
    std::optional<QList<WorkflowRunStepResult>> stepResults;
    std::optional<QString> output;
    std::optional<QString> error;
    std::optional<QString> startedAt;
    std::optional<QString> completedAt;

    [[nodiscard]] static WorkflowRunStatus fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

} // namespace pellory::engine
