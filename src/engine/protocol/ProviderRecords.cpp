#include "engine/protocol/ProviderRecords.h"

#include "core/json/Json.h"

using namespace Qt::StringLiterals;

namespace pellory::engine {

EngineProvider EngineProvider::fromJson(const json::Value& value)
{
    const json::Object o(value);
    EngineProvider r;
    r.id = o.required<QString>("id"_L1);
    r.displayName = o.orDefault<QString>("display_name"_L1, r.id);
    r.apiKeyEnv = o.orDefault<QString>("api_key_env"_L1, QString());
    r.authStatus = o.orDefault<QString>("auth_status"_L1, u"missing"_s);
    r.keyRequired = o.orDefault<bool>("key_required"_L1, true);
    r.modelCount = o.orDefault<qint64>("model_count"_L1, 0);
    r.baseUrl = o.orDefault<QString>("base_url"_L1, QString());
    r.isLocal = o.optional<bool>("is_local"_L1);
    r.reachable = o.optional<bool>("reachable"_L1);
    r.latencyMs = o.optional<double>("latency_ms"_L1);
    r.error = o.optional<QString>("error"_L1);
    r.discoveredModels = o.optional<QList<QString>>("discovered_models"_L1);
    return r;
}

QJsonObject EngineProvider::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id);
    w.put("display_name"_L1, displayName);
    w.put("api_key_env"_L1, apiKeyEnv);
    w.put("auth_status"_L1, authStatus);
    w.put("key_required"_L1, keyRequired);
    w.put("model_count"_L1, modelCount);
    w.put("base_url"_L1, baseUrl);
    w.put("is_local"_L1, isLocal);
    w.put("reachable"_L1, reachable);
    w.put("latency_ms"_L1, latencyMs);
    w.put("error"_L1, error);
    w.put("discovered_models"_L1, discoveredModels);
    return w.take();
}

bool EngineProvider::isUsable() const
{
    return authStatus == u"configured" || authStatus == u"not_required";
}

ProviderTestResult ProviderTestResult::fromJson(const json::Value& value)
{
    const json::Object o(value);
    ProviderTestResult r;
    r.status = o.required<QString>("status"_L1);
    r.provider = o.optional<QString>("provider"_L1);
    r.latencyMs = o.optional<double>("latency_ms"_L1);
    r.error = o.optional<QString>("error"_L1);
    return r;
}

QJsonObject ProviderTestResult::toJson() const
{
    json::ObjectWriter w;
    w.put("status"_L1, status);
    w.put("provider"_L1, provider);
    w.put("latency_ms"_L1, latencyMs);
    w.put("error"_L1, error);
    return w.take();
}

} // namespace pellory::engine
