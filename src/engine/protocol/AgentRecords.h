#pragma once

#include "core/json/JsonFwd.h"
#include "engine/protocol/AnyCodable.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace pellory::engine {

// The engine's agent roster and the bodies that create and reconfigure agents.

// One agent as the engine reports it. Identity: id.
struct AgentSummary {
    QString id;
    std::optional<QString> name;
    std::optional<QString> model;
    std::optional<QString> status;
    std::optional<QString> mode;
    std::optional<QString> workspace;
    std::optional<QDateTime> createdAt;
    std::optional<QMap<QString, AnyCodable>> metadata;

    [[nodiscard]] static AgentSummary fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// A page of agents.
struct AgentsListResult {
    QList<AgentSummary> agents;
    qint64 total = 0;
    std::optional<qint64> limit;
    std::optional<qint64> offset;

    [[nodiscard]] static AgentsListResult fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// Body that creates an agent from a TOML manifest or from a template.
struct AgentCreatePayload {
    QString manifestToml;
    std::optional<QString> templateName;

    [[nodiscard]] static AgentCreatePayload fromManifest(const QString& manifestToml);
    // The manifest is then the empty text.
    [[nodiscard]] static AgentCreatePayload fromTemplate(const QString& templateName);

    [[nodiscard]] static AgentCreatePayload fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// The answer to creating an agent; the id travels under "agent_id".
struct AgentSpawnResult {
    QString id;
    QString name;

    [[nodiscard]] static AgentSpawnResult fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// Body that changes an agent's identity; only the fields set are written.
struct AgentIdentityPatch {
    std::optional<QString> name;
    std::optional<QString> avatar;
    std::optional<QString> description;

    [[nodiscard]] static AgentIdentityPatch fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// Body that sets an agent's mode.
struct AgentModePayload {
    QString mode;

    [[nodiscard]] static AgentModePayload fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// The answer to cloning an agent.
struct AgentCloneResult {
    std::optional<QString> newAgentId;

    [[nodiscard]] static AgentCloneResult fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// An agent's tool list, read and written whole.
struct AgentToolsConfig {
    QList<QString> tools;

    [[nodiscard]] static AgentToolsConfig fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// An agent's skill list, read and written whole.
struct AgentSkillsConfig {
    QList<QString> skills;

    [[nodiscard]] static AgentSkillsConfig fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// The MCP servers an agent may use, read and written whole.
struct AgentMCPConfig {
    QList<QString> servers;

    [[nodiscard]] static AgentMCPConfig fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// Body that sets an agent's model.
struct AgentSetModelPayload {
    QString model;

    [[nodiscard]] static AgentSetModelPayload fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// A template for new agents. Identity: name.
struct AgentTemplate {
    QString name;
    std::optional<QString> description;
    std::optional<QString> model;
    std::optional<QList<QString>> skills;

    [[nodiscard]] static AgentTemplate fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// A named agent profile. Identity: id.
struct AgentProfile {
    QString id;
    QString name;
    std::optional<QString> description;
    std::optional<QString> emoji;
    std::optional<QString> systemPrompt;

    [[nodiscard]] static AgentProfile fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

} // namespace pellory::engine
