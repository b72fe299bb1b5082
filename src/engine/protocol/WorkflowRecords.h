#pragma once

#include "core/json/JsonFwd.h"
#include "engine/protocol/ChatRecords.h"
#include "engine/protocol/TriggerRecords.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

#include <optional>

namespace pellory::engine {

// Engine workflows: named, ordered lists of steps, run by hand or by a trigger
// pattern. Steps come back as WorkflowStep and are sent as WorkflowStepPayload.

// What a step does besides prompting its agent. Four cases are objects whose
// case follows from their keys ("type" is written but never read); the agent
// case is the bare text "agent".
class WorkflowStepAction {
public:
    enum class Case { instruction, command, openUrl, webhook, agent };

    WorkflowStepAction() = default;
    [[nodiscard]] static WorkflowStepAction instruction(const QString& text);
    [[nodiscard]] static WorkflowStepAction command(const QString& cmd);
    [[nodiscard]] static WorkflowStepAction openUrl(const QString& url);
    [[nodiscard]] static WorkflowStepAction webhook(const QString& url, const QString& method,
        std::optional<QString> body = std::nullopt, std::optional<QMap<QString, QString>> headers = std::nullopt);
    [[nodiscard]] static WorkflowStepAction agent() { return {}; }

    [[nodiscard]] Case kind() const { return m_case; }
    // Payload readings; none for the cases that do not carry them.
    [[nodiscard]] std::optional<QString> text() const;
    [[nodiscard]] std::optional<QString> cmd() const;
    [[nodiscard]] std::optional<QString> url() const;
    [[nodiscard]] std::optional<QString> method() const;
    [[nodiscard]] std::optional<QString> body() const { return m_body; }
    [[nodiscard]] std::optional<QMap<QString, QString>> headers() const { return m_headers; }
    // "instruction", "command", "open_url", "webhook" or "agent".
    [[nodiscard]] QString typeWord() const;

    [[nodiscard]] static WorkflowStepAction fromJson(const json::Value& value);
    [[nodiscard]] QJsonValue toJson() const;

private:
    Case m_case = Case::agent;
    QString m_value; // text, cmd or url
    QString m_method;
    std::optional<QString> m_body;
    std::optional<QMap<QString, QString>> m_headers;
};

// When the engine starts a workflow by itself. Compared and hashed memberwise.
struct WorkflowTriggerConfig {
    std::optional<TriggerPattern> pattern;
    std::optional<bool> enabled;
    std::optional<QString> inputTemplate;

    [[nodiscard]] static WorkflowTriggerConfig fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;

    friend bool operator==(const WorkflowTriggerConfig&, const WorkflowTriggerConfig&) = default;
};

// One workflow in the engine's list. Identity: id. Compared and hashed
// memberwise. Here "steps" is a count.
struct WorkflowSummary {
    QString id;
    QString name;
    std::optional<qint64> steps;
    std::optional<QString> description;
    std::optional<QString> executionMode;
    std::optional<WorkflowTriggerConfig> trigger;
    std::optional<QString> createdAt;

    // executionMode is exactly "manual".
    [[nodiscard]] bool isManual() const { return executionMode && *executionMode == u"manual"; }
    // A trigger whose enabled flag is present and true.
    [[nodiscard]] bool isTriggerEnabled() const { return trigger && trigger->enabled.value_or(false); }
    // One of the engine's three default workflows (the card shows "Default").
    [[nodiscard]] bool isDefault() const;
    [[nodiscard]] static const QSet<QString>& defaultWorkflowIds();

    [[nodiscard]] static WorkflowSummary fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;

    friend bool operator==(const WorkflowSummary&, const WorkflowSummary&) = default;
};

// The agent of a returned step.
struct WorkflowStepAgent {
    std::optional<QString> name;

    [[nodiscard]] static WorkflowStepAgent fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// One step as the engine sends it back; every field is optional.
struct WorkflowStep {
    std::optional<QString> name;
    std::optional<WorkflowStepAgent> agent;
    std::optional<QString> promptTemplate;
    std::optional<WorkflowStepAction> action;
    std::optional<QString> mode;
    std::optional<QString> errorMode;
    std::optional<qint64> timeoutSecs;
    std::optional<QString> outputVar;

    // Identity of a step without a name, made once per value so that reading
    // the identity twice gives the same text.
    QString generatedId = newUuidText();

    // The name, else generatedId.
    [[nodiscard]] QString id() const { return name.value_or(generatedId); }
    [[nodiscard]] std::optional<QString> agentName() const { return agent ? agent->name : std::nullopt; }
    // The action's type word; "agent" also for a step without action.
    [[nodiscard]] QString actionType() const;

    [[nodiscard]] static WorkflowStep fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// One workflow with its steps.
struct WorkflowDetail {
    QString id;
    QString name;
    std::optional<QList<WorkflowStep>> steps;
    std::optional<QString> errorMode;
    std::optional<QString> executionMode;
    std::optional<WorkflowTriggerConfig> trigger;
    std::optional<QString> createdAt;
    std::optional<QString> description;
    std::optional<QString> status;
    std::optional<QString> updatedAt;

    // executionMode is exactly "manual".
    [[nodiscard]] bool isManual() const { return executionMode && *executionMode == u"manual"; }

    [[nodiscard]] static WorkflowDetail fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// One step as the application sends it.
struct WorkflowStepPayload {
    QString name;
    QString agentName;
    std::optional<QString> prompt;
    std::optional<WorkflowStepAction> action;
    QString mode;
    std::optional<QString> errorMode;
    std::optional<QString> condition;
    std::optional<qint64> maxIterations;
    std::optional<QString> until;
    std::optional<qint64> maxRetries;
    std::optional<qint64> timeoutSecs;
    std::optional<QString> outputVar;

    [[nodiscard]] static WorkflowStepPayload fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// Body that creates a workflow.
struct WorkflowCreatePayload {
    QString name;
    std::optional<QString> description;
    std::optional<QString> errorMode;
    std::optional<QString> executionMode;
    std::optional<WorkflowTriggerConfig> trigger;
    std::optional<QList<WorkflowStepPayload>> steps;

    [[nodiscard]] static WorkflowCreatePayload fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// Body that updates a workflow; only the fields set are written.
struct WorkflowUpdatePayload {
    std::optional<QString> name;
    std::optional<QString> description;
    std::optional<QString> errorMode;
    std::optional<QString> executionMode;
    std::optional<WorkflowTriggerConfig> trigger;
    std::optional<QList<WorkflowStepPayload>> steps;

    [[nodiscard]] static WorkflowUpdatePayload fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// The answer to creating a workflow.
struct WorkflowCreateResult {
    QString workflowId;

    [[nodiscard]] static WorkflowCreateResult fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// The answer to updating a workflow.
struct WorkflowUpdateResult {
    std::optional<QString> status;
    std::optional<QString> workflowId;

    [[nodiscard]] static WorkflowUpdateResult fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

[[nodiscard]] size_t qHash(const WorkflowTriggerConfig& config, size_t seed = 0) noexcept;
[[nodiscard]] size_t qHash(const WorkflowSummary& summary, size_t seed = 0) noexcept;

} // namespace pellory::engine
