#include "engine/protocol/AgentRecords.h"

#include "core/json/Json.h"

using namespace Qt::StringLiterals;

namespace pellory::engine {

AgentSummary AgentSummary::fromJson(const json::Value& value)
{
    const json::Object o(value);
    AgentSummary r;
    r.id = o.required<QString>("id"_L1);
    r.name = o.optional<QString>("name"_L1);
    r.model = o.optional<QString>("model"_L1);
    r.status = o.optional<QString>("status"_L1);
    r.mode = o.optional<QString>("mode"_L1);
    r.workspace = o.optional<QString>("workspace"_L1);
    r.createdAt = o.optional<QDateTime>("created_at"_L1);
    r.metadata = o.optional<QMap<QString, AnyCodable>>("metadata"_L1);
    return r;
}

QJsonObject AgentSummary::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id);
    w.put("name"_L1, name);
    w.put("model"_L1, model);
    w.put("status"_L1, status);
    w.put("mode"_L1, mode);
    w.put("workspace"_L1, workspace);
    w.put("created_at"_L1, createdAt);
    w.put("metadata"_L1, metadata);
    return w.take();
}

AgentsListResult AgentsListResult::fromJson(const json::Value& value)
{
    const json::Object o(value);
    AgentsListResult r;
    r.agents = o.required<QList<AgentSummary>>("agents"_L1);
    r.total = o.required<qint64>("total"_L1);
    r.limit = o.optional<qint64>("limit"_L1);
    r.offset = o.optional<qint64>("offset"_L1);
    return r;
}

QJsonObject AgentsListResult::toJson() const
{
    json::ObjectWriter w;
    w.put("agents"_L1, agents);
    w.put("total"_L1, total);
    w.put("limit"_L1, limit);
    w.put("offset"_L1, offset);
    return w.take();
}

AgentCreatePayload AgentCreatePayload::fromJson(const json::Value& value)
{
    const json::Object o(value);
    AgentCreatePayload r;
    r.manifestToml = o.required<QString>("manifest_toml"_L1);
    r.templateName = o.optional<QString>("template"_L1);
    return r;
}

QJsonObject AgentCreatePayload::toJson() const
{
    json::ObjectWriter w;
    w.put("manifest_toml"_L1, manifestToml);
    w.put("template"_L1, templateName);
    return w.take();
}

AgentCreatePayload AgentCreatePayload::fromManifest(const QString& manifestToml)
{
    return {manifestToml, std::nullopt};
}

AgentCreatePayload AgentCreatePayload::fromTemplate(const QString& templateName)
{
    return {QString(), templateName};
}

AgentSpawnResult AgentSpawnResult::fromJson(const json::Value& value)
{
    const json::Object o(value);
    AgentSpawnResult r;
    r.id = o.required<QString>("agent_id"_L1);
    r.name = o.required<QString>("name"_L1);
    return r;
}

QJsonObject AgentSpawnResult::toJson() const
{
    json::ObjectWriter w;
    w.put("agent_id"_L1, id);
    w.put("name"_L1, name);
    return w.take();
}

AgentIdentityPatch AgentIdentityPatch::fromJson(const json::Value& value)
{
    const json::Object o(value);
    AgentIdentityPatch r;
    r.name = o.optional<QString>("name"_L1);
    r.avatar = o.optional<QString>("avatar"_L1);
    r.description = o.optional<QString>("description"_L1);
    return r;
}

QJsonObject AgentIdentityPatch::toJson() const
{
    json::ObjectWriter w;
    w.put("name"_L1, name);
    w.put("avatar"_L1, avatar);
    w.put("description"_L1, description);
    return w.take();
}

AgentModePayload AgentModePayload::fromJson(const json::Value& value)
{
    const json::Object o(value);
    AgentModePayload r;
    r.mode = o.required<QString>("mode"_L1);
    return r;
}

QJsonObject AgentModePayload::toJson() const
{
    json::ObjectWriter w;
    w.put("mode"_L1, mode);
    return w.take();
}

AgentCloneResult AgentCloneResult::fromJson(const json::Value& value)
{
    const json::Object o(value);
    AgentCloneResult r;
    r.newAgentId = o.optional<QString>("new_agent_id"_L1);
    return r;
}

QJsonObject AgentCloneResult::toJson() const
{
    json::ObjectWriter w;
    w.put("new_agent_id"_L1, newAgentId);
    return w.take();
}

AgentToolsConfig AgentToolsConfig::fromJson(const json::Value& value)
{
    const json::Object o(value);
    AgentToolsConfig r;
    r.tools = o.required<QList<QString>>("tools"_L1);
    return r;
}

QJsonObject AgentToolsConfig::toJson() const
{
    json::ObjectWriter w;
    w.put("tools"_L1, tools);
    return w.take();
}

AgentSkillsConfig AgentSkillsConfig::fromJson(const json::Value& value)
{
    const json::Object o(value);
    AgentSkillsConfig r;
    r.skills = o.required<QList<QString>>("skills"_L1);
    return r;
}

QJsonObject AgentSkillsConfig::toJson() const
{
    json::ObjectWriter w;
    w.put("skills"_L1, skills);
    return w.take();
}

AgentMCPConfig AgentMCPConfig::fromJson(const json::Value& value)
{
    const json::Object o(value);
    AgentMCPConfig r;
    r.servers = o.required<QList<QString>>("mcp_servers"_L1);
    return r;
}

QJsonObject AgentMCPConfig::toJson() const
{
    json::ObjectWriter w;
    w.put("mcp_servers"_L1, servers);
    return w.take();
}

AgentSetModelPayload AgentSetModelPayload::fromJson(const json::Value& value)
{
    const json::Object o(value);
    AgentSetModelPayload r;
    r.model = o.required<QString>("model"_L1);
    return r;
}

QJsonObject AgentSetModelPayload::toJson() const
{
    json::ObjectWriter w;
    w.put("model"_L1, model);
    return w.take();
}

AgentTemplate AgentTemplate::fromJson(const json::Value& value)
{
    const json::Object o(value);
    AgentTemplate r;
    r.name = o.required<QString>("name"_L1);
    r.description = o.optional<QString>("description"_L1);
    r.model = o.optional<QString>("model"_L1);
    r.skills = o.optional<QList<QString>>("skills"_L1);
    return r;
}

QJsonObject AgentTemplate::toJson() const
{
    json::ObjectWriter w;
    w.put("name"_L1, name);
    w.put("description"_L1, description);
    w.put("model"_L1, model);
    w.put("skills"_L1, skills);
    return w.take();
}

AgentProfile AgentProfile::fromJson(const json::Value& value)
{
    const json::Object o(value);
    AgentProfile r;
    r.id = o.required<QString>("id"_L1);
    r.name = o.required<QString>("name"_L1);
    r.description = o.optional<QString>("description"_L1);
    r.emoji = o.optional<QString>("emoji"_L1);
    r.systemPrompt = o.optional<QString>("system_prompt"_L1);
    return r;
}

QJsonObject AgentProfile::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id);
    w.put("name"_L1, name);
    w.put("description"_L1, description);
    w.put("emoji"_L1, emoji);
    w.put("system_prompt"_L1, systemPrompt);
    return w.take();
}

} // namespace pellory::engine
