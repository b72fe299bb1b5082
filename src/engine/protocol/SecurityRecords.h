#pragma once

#include "core/json/JsonFwd.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace pellory::engine {

// The engine's network status and security report; every field is optional.

// The engine's peer network status.
struct NetworkStatus {
    std::optional<qint64> peerCount;
    std::optional<double> latencyMs;
    std::optional<bool> connected;

    [[nodiscard]] static NetworkStatus fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// The engine's security report.
struct SecurityStatus {
    // Authentication of requests to the engine.
    struct AuthConfig {
        std::optional<bool> apiKeySet;
        std::optional<QString> mode;

        [[nodiscard]] static AuthConfig fromJson(const json::Value& value);
        [[nodiscard]] QJsonObject toJson() const;
    };

    // The request rate limiter.
    struct RateLimiterConfig {
        std::optional<QString> algorithm;
        std::optional<bool> enabled;
        std::optional<qint64> tokensPerMinute;

        [[nodiscard]] static RateLimiterConfig fromJson(const json::Value& value);
        [[nodiscard]] QJsonObject toJson() const;
    };

    // The engine's WebAssembly sandbox.
    struct WasmSandboxConfig {
        std::optional<qint64> defaultFuelLimit;
        std::optional<qint64> defaultTimeoutSecs;
        std::optional<bool> epochInterruption;
        std::optional<bool> fuelMetering;

        [[nodiscard]] static WasmSandboxConfig fromJson(const json::Value& value);
        [[nodiscard]] QJsonObject toJson() const;
    };

    // Limits of the engine's WebSocket connections.
    struct WebsocketLimitsConfig {
        std::optional<qint64> idleTimeoutSecs;
        std::optional<qint64> maxMessageSize;
        std::optional<qint64> maxMessagesPerMinute;
        std::optional<qint64> maxPerIp;

        [[nodiscard]] static WebsocketLimitsConfig fromJson(const json::Value& value);
        [[nodiscard]] QJsonObject toJson() const;
    };

    // The settings that can be configured.
    struct ConfigurableSecurity {
        std::optional<AuthConfig> auth;
        std::optional<RateLimiterConfig> rateLimiter;
        std::optional<WasmSandboxConfig> wasmSandbox;
        std::optional<WebsocketLimitsConfig> websocketLimits;

        [[nodiscard]] static ConfigurableSecurity fromJson(const json::Value& value);
        [[nodiscard]] QJsonObject toJson() const;
    };

    // One flag per built-in protection.
    struct CoreProtections {
        std::optional<bool> capabilitySystem;
        std::optional<bool> pathTraversal;
        std::optional<bool> privilegeEscalationPrevention;
        std::optional<bool> requestIdTracking;
        std::optional<bool> securityHeaders;
        std::optional<bool> ssrfProtection;
        std::optional<bool> subprocessIsolation;
        std::optional<bool> wireHmacAuth;

        // Keys of the protections that are on, in the fixed display order; none
        // when no protection is on.
        [[nodiscard]] std::optional<QList<QString>> enabledNames() const;

        [[nodiscard]] static CoreProtections fromJson(const json::Value& value);
        [[nodiscard]] QJsonObject toJson() const;
    };

    // The audit trail.
    struct AuditTrailInfo {
        std::optional<QString> algorithm;
        std::optional<bool> enabled;
        std::optional<qint64> entryCount;

        [[nodiscard]] static AuditTrailInfo fromJson(const json::Value& value);
        [[nodiscard]] QJsonObject toJson() const;
    };

    // Signing of manifests.
    struct ManifestSigningInfo {
        std::optional<QString> algorithm;
        std::optional<bool> available;

        [[nodiscard]] static ManifestSigningInfo fromJson(const json::Value& value);
        [[nodiscard]] QJsonObject toJson() const;
    };

    // Taint tracking of data.
    struct TaintTrackingInfo {
        std::optional<bool> enabled;
        std::optional<QList<QString>> trackedLabels;

        [[nodiscard]] static TaintTrackingInfo fromJson(const json::Value& value);
        [[nodiscard]] QJsonObject toJson() const;
    };

    // The monitoring features.
    struct MonitoringInfo {
        std::optional<AuditTrailInfo> auditTrail;
        std::optional<ManifestSigningInfo> manifestSigning;
        std::optional<TaintTrackingInfo> taintTracking;

        [[nodiscard]] static MonitoringInfo fromJson(const json::Value& value);
        [[nodiscard]] QJsonObject toJson() const;
    };

    std::optional<ConfigurableSecurity> configurable;
    std::optional<CoreProtections> coreProtections;
    std::optional<MonitoringInfo> monitoring;
    std::optional<bool> secretZeroization;
    std::optional<qint64> totalFeatures;

    // The enabled protections of coreProtections; none without that part.
    [[nodiscard]] std::optional<QList<QString>> enabledProtectionNames() const;

    [[nodiscard]] static SecurityStatus fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

} // namespace pellory::engine
