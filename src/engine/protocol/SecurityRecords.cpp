#include "engine/protocol/SecurityRecords.h"

#include "core/json/Json.h"

using namespace Qt::StringLiterals;

namespace pellory::engine {

NetworkStatus NetworkStatus::fromJson(const json::Value& value)
{
    const json::Object o(value);
    NetworkStatus r;
    r.peerCount = o.optional<qint64>("peer_count"_L1);
    r.latencyMs = o.optional<double>("latency_ms"_L1);
    r.connected = o.optional<bool>("connected"_L1);
    return r;
}

QJsonObject NetworkStatus::toJson() const
{
    json::ObjectWriter w;
    w.put("peer_count"_L1, peerCount);
    w.put("latency_ms"_L1, latencyMs);
    w.put("connected"_L1, connected);
    return w.take();
}

SecurityStatus::AuthConfig SecurityStatus::AuthConfig::fromJson(const json::Value& value)
{
    const json::Object o(value);
    AuthConfig r;
    r.apiKeySet = o.optional<bool>("api_key_set"_L1);
    r.mode = o.optional<QString>("mode"_L1);
    return r;
}

QJsonObject SecurityStatus::AuthConfig::toJson() const
{
    json::ObjectWriter w;
    w.put("api_key_set"_L1, apiKeySet);
    w.put("mode"_L1, mode);
    return w.take();
}

SecurityStatus::RateLimiterConfig SecurityStatus::RateLimiterConfig::fromJson(const json::Value& value)
{
    const json::Object o(value);
    RateLimiterConfig r;
    r.algorithm = o.optional<QString>("algorithm"_L1);
    r.enabled = o.optional<bool>("enabled"_L1);
    r.tokensPerMinute = o.optional<qint64>("tokens_per_minute"_L1);
    return r;
}

QJsonObject SecurityStatus::RateLimiterConfig::toJson() const
{
    json::ObjectWriter w;
    w.put("algorithm"_L1, algorithm);
    w.put("enabled"_L1, enabled);
    w.put("tokens_per_minute"_L1, tokensPerMinute);
    return w.take();
}

SecurityStatus::WasmSandboxConfig SecurityStatus::WasmSandboxConfig::fromJson(const json::Value& value)
{
    const json::Object o(value);
    WasmSandboxConfig r;
    r.defaultFuelLimit = o.optional<qint64>("default_fuel_limit"_L1);
    r.defaultTimeoutSecs = o.optional<qint64>("default_timeout_secs"_L1);
    r.epochInterruption = o.optional<bool>("epoch_interruption"_L1);
    r.fuelMetering = o.optional<bool>("fuel_metering"_L1);
    return r;
}

QJsonObject SecurityStatus::WasmSandboxConfig::toJson() const
{
    json::ObjectWriter w;
    w.put("default_fuel_limit"_L1, defaultFuelLimit);
    w.put("default_timeout_secs"_L1, defaultTimeoutSecs);
    w.put("epoch_interruption"_L1, epochInterruption);
    w.put("fuel_metering"_L1, fuelMetering);
    return w.take();
}

SecurityStatus::WebsocketLimitsConfig SecurityStatus::WebsocketLimitsConfig::fromJson(const json::Value& value)
{
    const json::Object o(value);
    WebsocketLimitsConfig r;
    r.idleTimeoutSecs = o.optional<qint64>("idle_timeout_secs"_L1);
    r.maxMessageSize = o.optional<qint64>("max_message_size"_L1);
    r.maxMessagesPerMinute = o.optional<qint64>("max_messages_per_minute"_L1);
    r.maxPerIp = o.optional<qint64>("max_per_ip"_L1);
    return r;
}

QJsonObject SecurityStatus::WebsocketLimitsConfig::toJson() const
{
    json::ObjectWriter w;
    w.put("idle_timeout_secs"_L1, idleTimeoutSecs);
    w.put("max_message_size"_L1, maxMessageSize);
    w.put("max_messages_per_minute"_L1, maxMessagesPerMinute);
    w.put("max_per_ip"_L1, maxPerIp);
    return w.take();
}

SecurityStatus::ConfigurableSecurity SecurityStatus::ConfigurableSecurity::fromJson(const json::Value& value)
{
    const json::Object o(value);
    ConfigurableSecurity r;
    r.auth = o.optional<AuthConfig>("auth"_L1);
    r.rateLimiter = o.optional<RateLimiterConfig>("rate_limiter"_L1);
    r.wasmSandbox = o.optional<WasmSandboxConfig>("wasm_sandbox"_L1);
    r.websocketLimits = o.optional<WebsocketLimitsConfig>("websocket_limits"_L1);
    return r;
}

QJsonObject SecurityStatus::ConfigurableSecurity::toJson() const
{
    json::ObjectWriter w;
    w.put("auth"_L1, auth);
    w.put("rate_limiter"_L1, rateLimiter);
    w.put("wasm_sandbox"_L1, wasmSandbox);
    w.put("websocket_limits"_L1, websocketLimits);
    return w.take();
}

SecurityStatus::CoreProtections SecurityStatus::CoreProtections::fromJson(const json::Value& value)
{
    const json::Object o(value);
    CoreProtections r;
    r.capabilitySystem = o.optional<bool>("capability_system"_L1);
    r.pathTraversal = o.optional<bool>("path_traversal"_L1);
    r.privilegeEscalationPrevention = o.optional<bool>("privilege_escalation_prevention"_L1);
    r.requestIdTracking = o.optional<bool>("request_id_tracking"_L1);
    r.securityHeaders = o.optional<bool>("security_headers"_L1);
    r.ssrfProtection = o.optional<bool>("ssrf_protection"_L1);
    r.subprocessIsolation = o.optional<bool>("subprocess_isolation"_L1);
    r.wireHmacAuth = o.optional<bool>("wire_hmac_auth"_L1);
    return r;
}

QJsonObject SecurityStatus::CoreProtections::toJson() const
{
    json::ObjectWriter w;
    w.put("capability_system"_L1, capabilitySystem);
    w.put("path_traversal"_L1, pathTraversal);
    w.put("privilege_escalation_prevention"_L1, privilegeEscalationPrevention);
    w.put("request_id_tracking"_L1, requestIdTracking);
    w.put("security_headers"_L1, securityHeaders);
    w.put("ssrf_protection"_L1, ssrfProtection);
    w.put("subprocess_isolation"_L1, subprocessIsolation);
    w.put("wire_hmac_auth"_L1, wireHmacAuth);
    return w.take();
}

std::optional<QList<QString>> SecurityStatus::CoreProtections::enabledNames() const
{
    const std::pair<const std::optional<bool>*, QString> order[] = {
        {&capabilitySystem, u"capability_system"_s},
        {&pathTraversal, u"path_traversal"_s},
        {&ssrfProtection, u"ssrf_protection"_s},
        {&subprocessIsolation, u"subprocess_isolation"_s},
        {&wireHmacAuth, u"wire_hmac_auth"_s},
        {&securityHeaders, u"security_headers"_s},
        {&requestIdTracking, u"request_id_tracking"_s},
        {&privilegeEscalationPrevention, u"privilege_escalation_prevention"_s},
    };
    QList<QString> names;
    for (const auto& [flag, name] : order) {
        if (flag->value_or(false))
            names.append(name);
    }
    if (names.isEmpty())
        return std::nullopt;
    return names;
}

SecurityStatus::AuditTrailInfo SecurityStatus::AuditTrailInfo::fromJson(const json::Value& value)
{
    const json::Object o(value);
    AuditTrailInfo r;
    r.algorithm = o.optional<QString>("algorithm"_L1);
    r.enabled = o.optional<bool>("enabled"_L1);
    r.entryCount = o.optional<qint64>("entry_count"_L1);
    return r;
}

QJsonObject SecurityStatus::AuditTrailInfo::toJson() const
{
    json::ObjectWriter w;
    w.put("algorithm"_L1, algorithm);
    w.put("enabled"_L1, enabled);
    w.put("entry_count"_L1, entryCount);
    return w.take();
}

SecurityStatus::ManifestSigningInfo SecurityStatus::ManifestSigningInfo::fromJson(const json::Value& value)
{
    const json::Object o(value);
    ManifestSigningInfo r;
    r.algorithm = o.optional<QString>("algorithm"_L1);
    r.available = o.optional<bool>("available"_L1);
    return r;
}

QJsonObject SecurityStatus::ManifestSigningInfo::toJson() const
{
    json::ObjectWriter w;
    w.put("algorithm"_L1, algorithm);
    w.put("available"_L1, available);
    return w.take();
}

SecurityStatus::TaintTrackingInfo SecurityStatus::TaintTrackingInfo::fromJson(const json::Value& value)
{
    const json::Object o(value);
    TaintTrackingInfo r;
    r.enabled = o.optional<bool>("enabled"_L1);
    r.trackedLabels = o.optional<QList<QString>>("tracked_labels"_L1);
    return r;
}

QJsonObject SecurityStatus::TaintTrackingInfo::toJson() const
{
    json::ObjectWriter w;
    w.put("enabled"_L1, enabled);
    w.put("tracked_labels"_L1, trackedLabels);
    return w.take();
}

SecurityStatus::MonitoringInfo SecurityStatus::MonitoringInfo::fromJson(const json::Value& value)
{
    const json::Object o(value);
    MonitoringInfo r;
    r.auditTrail = o.optional<AuditTrailInfo>("audit_trail"_L1);
    r.manifestSigning = o.optional<ManifestSigningInfo>("manifest_signing"_L1);
    r.taintTracking = o.optional<TaintTrackingInfo>("taint_tracking"_L1);
    return r;
}

QJsonObject SecurityStatus::MonitoringInfo::toJson() const
{
    json::ObjectWriter w;
    w.put("audit_trail"_L1, auditTrail);
    w.put("manifest_signing"_L1, manifestSigning);
    w.put("taint_tracking"_L1, taintTracking);
    return w.take();
}

SecurityStatus SecurityStatus::fromJson(const json::Value& value)
{
    const json::Object o(value);
    SecurityStatus r;
    r.configurable = o.optional<ConfigurableSecurity>("configurable"_L1);
    r.coreProtections = o.optional<CoreProtections>("core_protections"_L1);
    r.monitoring = o.optional<MonitoringInfo>("monitoring"_L1);
    r.secretZeroization = o.optional<bool>("secret_zeroization"_L1);
    r.totalFeatures = o.optional<qint64>("total_features"_L1);
    return r;
}

QJsonObject SecurityStatus::toJson() const
{
    json::ObjectWriter w;
    w.put("configurable"_L1, configurable);
    w.put("core_protections"_L1, coreProtections);
    w.put("monitoring"_L1, monitoring);
    w.put("secret_zeroization"_L1, secretZeroization);
    w.put("total_features"_L1, totalFeatures);
    return w.take();
}

std::optional<QList<QString>> SecurityStatus::enabledProtectionNames() const
{
    if (!coreProtections)
        return std::nullopt;
    return coreProtections->enabledNames();
}

} // namespace pellory::engine
