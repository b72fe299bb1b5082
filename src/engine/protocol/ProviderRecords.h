#pragma once

#include "core/json/JsonFwd.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace pellory::engine {

// The model providers the engine knows and the result of testing one.

// One model provider. Identity: id. Defaults cover only an absent key or null.
struct EngineProvider {
    QString id;
    QString displayName;
    QString apiKeyEnv;
    QString authStatus = QStringLiteral("missing");
    bool keyRequired = true;
    qint64 modelCount = 0;
    QString baseUrl;
    std::optional<bool> isLocal;
    std::optional<bool> reachable;
    std::optional<double> latencyMs;
    std::optional<QString> error;
    std::optional<QList<QString>> discoveredModels;

    // authStatus is exactly "configured" or "not_required".
    [[nodiscard]] bool isUsable() const;

    [[nodiscard]] static EngineProvider fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// The answer to a provider test.
struct ProviderTestResult {
    QString status;
    std::optional<QString> provider;
    std::optional<double> latencyMs;
    std::optional<QString> error;

    [[nodiscard]] static ProviderTestResult fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

} // namespace pellory::engine
