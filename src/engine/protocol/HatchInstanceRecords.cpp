#include "engine/protocol/HatchInstanceRecords.h"

#include "core/json/Json.h"

using namespace Qt::StringLiterals;

namespace pellory::engine {

HatchInstance HatchInstance::fromJson(const json::Value& value)
{
    const json::Object o(value);
    HatchInstance r;
    r.instanceId = o.required<QString>("instance_id"_L1);
    r.hatchId = o.lenientOr<QString>("hatch_id"_L1, QString());
    r.status = o.lenientOr<QString>("status"_L1, u"Unknown"_s);
    r.agentId = o.lenient<QString>("agent_id"_L1);
    r.agentName = o.lenientOr<QString>("agent_name"_L1, QString());
    r.activatedAt = o.lenientOr<QString>("activated_at"_L1, QString());
    r.updatedAt = o.lenientOr<QString>("updated_at"_L1, QString());
    return r;
}

QJsonObject HatchInstance::toJson() const
{
    json::ObjectWriter w;
    w.put("instance_id"_L1, instanceId);
    w.put("hatch_id"_L1, hatchId);
    w.put("status"_L1, status);
    w.put("agent_id"_L1, agentId);
    w.put("agent_name"_L1, agentName);
    w.put("activated_at"_L1, activatedAt);
    w.put("updated_at"_L1, updatedAt);
    return w.take();
}

QJsonObject HatchMetricValue::toJson() const
{
    json::ObjectWriter w;
    w.put("value"_L1, value);
    w.put("format"_L1, format);
    return w.take();
}

HatchMetricValue HatchMetricValue::fromJson(const json::Value& value)
{
    const json::Object o(value);
    HatchMetricValue r;
    // Every JSON kind is a value, null included; only an absent key is none.
    if (const auto member = o.member("value"_L1))
        r.value = member->as<AnyCodable>();
    r.format = o.lenientOr<QString>("format"_L1, u"number"_s);
    return r;
}

HatchStats HatchStats::fromJson(const json::Value& value)
{
    const json::Object o(value);
    HatchStats r;
    r.instanceId = o.lenientOr<QString>("instance_id"_L1, QString());
    r.hatchId = o.lenientOr<QString>("hatch_id"_L1, QString());
    r.status = o.lenientOr<QString>("status"_L1, QString());
    r.agentId = o.lenient<QString>("agent_id"_L1);
    r.metrics = o.lenientOr<QMap<QString, HatchMetricValue>>("metrics"_L1, {});
    return r;
}

QJsonObject HatchStats::toJson() const
{
    json::ObjectWriter w;
    w.put("instance_id"_L1, instanceId);
    w.put("hatch_id"_L1, hatchId);
    w.put("status"_L1, status);
    w.put("agent_id"_L1, agentId);
    w.put("metrics"_L1, metrics);
    return w.take();
}

HatchActivateResult HatchActivateResult::fromJson(const json::Value& value)
{
    const json::Object o(value);
    HatchActivateResult r;
    r.instanceId = o.optional<QString>("instance_id"_L1);
    r.hatchId = o.optional<QString>("hatch_id"_L1);
    r.status = o.optional<QString>("status"_L1);
    r.agentId = o.optional<QString>("agent_id"_L1);
    r.agentName = o.optional<QString>("agent_name"_L1);
    r.activatedAt = o.optional<QString>("activated_at"_L1);
    return r;
}

QJsonObject HatchActivateResult::toJson() const
{
    json::ObjectWriter w;
    w.put("instance_id"_L1, instanceId);
    w.put("hatch_id"_L1, hatchId);
    w.put("status"_L1, status);
    w.put("agent_id"_L1, agentId);
    w.put("agent_name"_L1, agentName);
    w.put("activated_at"_L1, activatedAt);
    return w.take();
}

HatchSettingsResponse HatchSettingsResponse::fromJson(const json::Value& value)
{
    const json::Object o(value);
    HatchSettingsResponse r;
    r.hatchId = o.lenientOr<QString>("hatch_id"_L1, QString());
    r.settings = o.lenientOr<QList<HatchSettingSchema>>("settings"_L1, {});
    r.currentValues = o.lenientOr<QMap<QString, AnyCodable>>("current_values"_L1, {});
    return r;
}

QJsonObject HatchSettingsResponse::toJson() const
{
    json::ObjectWriter w;
    w.put("hatch_id"_L1, hatchId);
    w.put("settings"_L1, settings);
    w.put("current_values"_L1, currentValues);
    return w.take();
}

HatchDepInstallResult HatchDepInstallResult::fromJson(const json::Value& value)
{
    const json::Object o(value);
    HatchDepInstallResult r;
    r.key = o.lenientOr<QString>("key"_L1, QString());
    r.status = o.lenientOr<QString>("status"_L1, QString());
    r.message = o.lenientOr<QString>("message"_L1, QString());
    r.command = o.lenient<QString>("command"_L1);
    return r;
}

QJsonObject HatchDepInstallResult::toJson() const
{
    json::ObjectWriter w;
    w.put("key"_L1, key);
    w.put("status"_L1, status);
    w.put("message"_L1, message);
    w.put("command"_L1, command);
    return w.take();
}

HatchInstallDepsResult HatchInstallDepsResult::fromJson(const json::Value& value)
{
    const json::Object o(value);
    HatchInstallDepsResult r;
    r.hatchId = o.lenientOr<QString>("hatch_id"_L1, QString());
    r.requirementsMet = o.lenientOr<bool>("requirements_met"_L1, false);
    r.results = o.lenientOr<QList<HatchDepInstallResult>>("results"_L1, {});
    r.requirements = o.lenientOr<QList<HatchRequirement>>("requirements"_L1, {});
    return r;
}

QJsonObject HatchInstallDepsResult::toJson() const
{
    json::ObjectWriter w;
    w.put("hatch_id"_L1, hatchId);
    w.put("requirements_met"_L1, requirementsMet);
    w.put("results"_L1, results);
    w.put("requirements"_L1, requirements);
    return w.take();
}

HatchCheckDepsResult HatchCheckDepsResult::fromJson(const json::Value& value)
{
    const json::Object o(value);
    HatchCheckDepsResult r;
    r.hatchId = o.lenientOr<QString>("hatch_id"_L1, QString());
    r.requirementsMet = o.lenientOr<bool>("requirements_met"_L1, false);
    r.active = o.lenientOr<bool>("active"_L1, false);
    r.degraded = o.lenientOr<bool>("degraded"_L1, false);
    r.serverPlatform = o.lenient<QString>("server_platform"_L1);
    r.requirements = o.lenientOr<QList<HatchRequirement>>("requirements"_L1, {});
    return r;
}

QJsonObject HatchCheckDepsResult::toJson() const
{
    json::ObjectWriter w;
    w.put("hatch_id"_L1, hatchId);
    w.put("requirements_met"_L1, requirementsMet);
    w.put("active"_L1, active);
    w.put("degraded"_L1, degraded);
    w.put("server_platform"_L1, serverPlatform);
    w.put("requirements"_L1, requirements);
    return w.take();
}

HatchInstallResult HatchInstallResult::fromJson(const json::Value& value)
{
    const json::Object o(value);
    HatchInstallResult r;
    r.id = o.required<QString>("id"_L1);
    r.name = o.required<QString>("name"_L1);
    r.description = o.optional<QString>("description"_L1);
    r.category = o.optional<QString>("category"_L1);
    return r;
}

QJsonObject HatchInstallResult::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id);
    w.put("name"_L1, name);
    w.put("description"_L1, description);
    w.put("category"_L1, category);
    return w.take();
}

} // namespace pellory::engine
