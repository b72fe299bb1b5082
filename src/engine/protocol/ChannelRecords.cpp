#include "engine/protocol/ChannelRecords.h"

#include "core/json/Json.h"

using namespace Qt::StringLiterals;

namespace pellory::engine {

ChannelAPIField ChannelAPIField::fromJson(const json::Value& value)
{
    const json::Object o(value);
    ChannelAPIField r;
    r.key = o.required<QString>("key"_L1);
    r.label = o.required<QString>("label"_L1);
    r.placeholder = o.optional<QString>("placeholder"_L1);
    r.required = o.required<bool>("required"_L1);
    r.type = o.required<QString>("type"_L1);
    r.advanced = o.required<bool>("advanced"_L1);
    r.envVar = o.optional<QString>("env_var"_L1);
    r.hasValue = o.required<bool>("has_value"_L1);
    r.value = o.optional<AnyCodable>("value"_L1);
    return r;
}

QJsonObject ChannelAPIField::toJson() const
{
    json::ObjectWriter w;
    w.put("key"_L1, key);
    w.put("label"_L1, label);
    w.put("placeholder"_L1, placeholder);
    w.put("required"_L1, required);
    w.put("type"_L1, type);
    w.put("advanced"_L1, advanced);
    w.put("env_var"_L1, envVar);
    w.put("has_value"_L1, hasValue);
    w.put("value"_L1, value);
    return w.take();
}

bool ChannelAPIField::isSecret() const
{
    return type == u"secret";
}

EngineChannelStatus EngineChannelStatus::fromJson(const json::Value& value)
{
    const json::Object o(value);
    EngineChannelStatus r;
    r.name = o.required<QString>("name"_L1);
    r.displayName = o.required<QString>("display_name"_L1);
    r.description = o.optional<QString>("description"_L1);
    r.category = o.optional<QString>("category"_L1);
    r.icon = o.optional<QString>("icon"_L1);
    r.configured = o.required<bool>("configured"_L1);
    r.hasToken = o.required<bool>("has_token"_L1);
    r.fields = o.optional<QList<ChannelAPIField>>("fields"_L1);
    r.setupSteps = o.optional<QList<QString>>("setup_steps"_L1);
    r.quickSetup = o.optional<QString>("quick_setup"_L1);
    r.setupTime = o.optional<QString>("setup_time"_L1);
    r.difficulty = o.optional<QString>("difficulty"_L1);
    return r;
}

QJsonObject EngineChannelStatus::toJson() const
{
    json::ObjectWriter w;
    w.put("name"_L1, name);
    w.put("display_name"_L1, displayName);
    w.put("description"_L1, description);
    w.put("category"_L1, category);
    w.put("icon"_L1, icon);
    w.put("configured"_L1, configured);
    w.put("has_token"_L1, hasToken);
    w.put("fields"_L1, fields);
    w.put("setup_steps"_L1, setupSteps);
    w.put("quick_setup"_L1, quickSetup);
    w.put("setup_time"_L1, setupTime);
    w.put("difficulty"_L1, difficulty);
    return w.take();
}

ChannelAuthStartResult ChannelAuthStartResult::fromJson(const json::Value& value)
{
    const json::Object o(value);
    ChannelAuthStartResult r;
    r.url = o.optional<QString>("url"_L1);
    r.code = o.optional<QString>("code"_L1);
    r.expiresAt = o.optional<QDateTime>("expires_at"_L1);
    r.message = o.optional<QString>("message"_L1);
    return r;
}

QJsonObject ChannelAuthStartResult::toJson() const
{
    json::ObjectWriter w;
    w.put("url"_L1, url);
    w.put("code"_L1, code);
    w.put("expires_at"_L1, expiresAt);
    w.put("message"_L1, message);
    return w.take();
}

ChannelAuthStatusResult ChannelAuthStatusResult::fromJson(const json::Value& value)
{
    const json::Object o(value);
    ChannelAuthStatusResult r;
    r.authenticated = o.required<bool>("authenticated"_L1);
    r.username = o.optional<QString>("username"_L1);
    r.expiresAt = o.optional<QDateTime>("expires_at"_L1);
    return r;
}

QJsonObject ChannelAuthStatusResult::toJson() const
{
    json::ObjectWriter w;
    w.put("authenticated"_L1, authenticated);
    w.put("username"_L1, username);
    w.put("expires_at"_L1, expiresAt);
    return w.take();
}

ChannelConfigPayload ChannelConfigPayload::fromJson(const json::Value& value)
{
    const json::Object o(value);
    ChannelConfigPayload r;
    r.config = o.required<QMap<QString, QString>>("fields"_L1);
    return r;
}

QJsonObject ChannelConfigPayload::toJson() const
{
    json::ObjectWriter w;
    w.put("fields"_L1, config);
    return w.take();
}

ChannelConfigureResult ChannelConfigureResult::fromJson(const json::Value& value)
{
    const json::Object o(value);
    ChannelConfigureResult r;
    r.channel = o.required<QString>("channel"_L1);
    r.status = o.required<QString>("status"_L1);
    r.activated = o.required<bool>("activated"_L1);
    r.note = o.optional<QString>("note"_L1);
    r.startedChannels = o.required<QList<QString>>("started_channels"_L1);
    return r;
}

QJsonObject ChannelConfigureResult::toJson() const
{
    json::ObjectWriter w;
    w.put("channel"_L1, channel);
    w.put("status"_L1, status);
    w.put("activated"_L1, activated);
    w.put("note"_L1, note);
    w.put("started_channels"_L1, startedChannels);
    return w.take();
}

bool ChannelConfigureResult::isConfigured() const
{
    return activated || status == u"configured";
}

ChannelTestResult ChannelTestResult::fromJson(const json::Value& value)
{
    const json::Object o(value);
    ChannelTestResult r;
    r.status = o.required<QString>("status"_L1);
    r.message = o.optional<QString>("message"_L1);
    r.error = o.optional<QString>("error"_L1);
    r.latencyMs = o.optional<double>("latency_ms"_L1);
    return r;
}

QJsonObject ChannelTestResult::toJson() const
{
    json::ObjectWriter w;
    w.put("status"_L1, status);
    w.put("message"_L1, message);
    w.put("error"_L1, error);
    w.put("latency_ms"_L1, latencyMs);
    return w.take();
}

bool ChannelTestResult::isOk() const
{
    return status == u"ok";
}

} // namespace pellory::engine
