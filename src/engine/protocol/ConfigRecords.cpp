#include "engine/protocol/ConfigRecords.h"

#include "core/json/Json.h"

using namespace Qt::StringLiterals;

namespace pellory::engine {

ConfigSnapshot ConfigSnapshot::fromJson(const json::Value& value)
{
    const json::Object o(value);
    ConfigSnapshot r;
    r.raw = o.required<QString>("raw"_L1);
    r.etag = o.required<QString>("etag"_L1);
    return r;
}

QJsonObject ConfigSnapshot::toJson() const
{
    json::ObjectWriter w;
    w.put("raw"_L1, raw);
    w.put("etag"_L1, etag);
    return w.take();
}

ConfigWritePayload ConfigWritePayload::fromJson(const json::Value& value)
{
    const json::Object o(value);
    ConfigWritePayload r;
    r.raw = o.required<QString>("raw"_L1);
    r.etag = o.optional<QString>("etag"_L1);
    return r;
}

QJsonObject ConfigWritePayload::toJson() const
{
    json::ObjectWriter w;
    w.put("raw"_L1, raw);
    w.put("etag"_L1, etag);
    return w.take();
}

ConfigSetResult ConfigSetResult::fromJson(const json::Value& value)
{
    const json::Object o(value);
    ConfigSetResult r;
    r.path = o.required<QString>("path"_L1);
    r.status = o.required<QString>("status"_L1);
    return r;
}

QJsonObject ConfigSetResult::toJson() const
{
    json::ObjectWriter w;
    w.put("path"_L1, path);
    w.put("status"_L1, status);
    return w.take();
}

ConfigReloadResult ConfigReloadResult::fromJson(const json::Value& value)
{
    const json::Object o(value);
    ConfigReloadResult r;
    r.status = o.required<QString>("status"_L1);
    r.restartRequired = o.optional<bool>("restart_required"_L1);
    r.restartReasons = o.optional<QList<QString>>("restart_reasons"_L1);
    r.hotActionsApplied = o.optional<QList<QString>>("hot_actions_applied"_L1);
    r.noopChanges = o.optional<QList<QString>>("noop_changes"_L1);
    return r;
}

QJsonObject ConfigReloadResult::toJson() const
{
    json::ObjectWriter w;
    w.put("status"_L1, status);
    w.put("restart_required"_L1, restartRequired);
    w.put("restart_reasons"_L1, restartReasons);
    w.put("hot_actions_applied"_L1, hotActionsApplied);
    w.put("noop_changes"_L1, noopChanges);
    return w.take();
}

QJsonObject EmptyBody::toJson() const
{
    json::ObjectWriter w;
    return w.take();
}

EngineModelEntry EngineModelEntry::fromJson(const json::Value& value)
{
    const json::Object o(value);
    EngineModelEntry r;
    r.id = o.required<QString>("id"_L1);
    r.name = o.required<QString>("name"_L1);
    r.provider = o.required<QString>("provider"_L1);
    r.contextWindow = o.optional<qint64>("context_window"_L1);
    r.supportsStreaming = o.optional<bool>("supports_streaming"_L1);
    r.costPer1kInput = o.optional<double>("cost_per_1k_input"_L1);
    r.costPer1kOutput = o.optional<double>("cost_per_1k_output"_L1);
    return r;
}

QJsonObject EngineModelEntry::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id);
    w.put("name"_L1, name);
    w.put("provider"_L1, provider);
    w.put("context_window"_L1, contextWindow);
    w.put("supports_streaming"_L1, supportsStreaming);
    w.put("cost_per_1k_input"_L1, costPer1kInput);
    w.put("cost_per_1k_output"_L1, costPer1kOutput);
    return w.take();
}

EngineExtension EngineExtension::fromJson(const json::Value& value)
{
    const json::Object o(value);
    EngineExtension r;
    r.id = o.required<QString>("id"_L1);
    r.name = o.required<QString>("name"_L1);
    r.description = o.optional<QString>("description"_L1);
    r.version = o.optional<QString>("version"_L1);
    r.installed = o.required<bool>("installed"_L1);
    r.author = o.optional<QString>("author"_L1);
    r.homepage = o.optional<QString>("homepage"_L1);
    return r;
}

QJsonObject EngineExtension::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id);
    w.put("name"_L1, name);
    w.put("description"_L1, description);
    w.put("version"_L1, version);
    w.put("installed"_L1, installed);
    w.put("author"_L1, author);
    w.put("homepage"_L1, homepage);
    return w.take();
}

EngineCommand EngineCommand::fromJson(const json::Value& value)
{
    const json::Object o(value);
    EngineCommand r;
    r.command = o.required<QString>("command"_L1);
    r.description = o.optional<QString>("description"_L1);
    r.args = o.optional<QList<QString>>("args"_L1);
    return r;
}

QJsonObject EngineCommand::toJson() const
{
    json::ObjectWriter w;
    w.put("command"_L1, command);
    w.put("description"_L1, description);
    w.put("args"_L1, args);
    return w.take();
}

ModelAlias ModelAlias::fromJson(const json::Value& value)
{
    const json::Object o(value);
    ModelAlias r;
    r.alias = o.required<QString>("alias"_L1);
    r.targetModelId = o.optional<QString>("target_model_id"_L1);
    return r;
}

QJsonObject ModelAlias::toJson() const
{
    json::ObjectWriter w;
    w.put("alias"_L1, alias);
    w.put("target_model_id"_L1, targetModelId);
    return w.take();
}

CustomModelPayload CustomModelPayload::fromJson(const json::Value& value)
{
    const json::Object o(value);
    CustomModelPayload r;
    r.name = o.required<QString>("name"_L1);
    r.baseURL = o.required<QString>("base_url"_L1);
    r.apiKey = o.optional<QString>("api_key"_L1);
    r.contextWindow = o.optional<qint64>("context_window"_L1);
    return r;
}

QJsonObject CustomModelPayload::toJson() const
{
    json::ObjectWriter w;
    w.put("name"_L1, name);
    w.put("base_url"_L1, baseURL);
    w.put("api_key"_L1, apiKey);
    w.put("context_window"_L1, contextWindow);
    return w.take();
}

} // namespace pellory::engine
