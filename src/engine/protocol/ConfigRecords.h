#pragma once

#include "core/json/JsonFwd.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace pellory::engine {

// The engine's configuration file moved whole, and its model, extension,
// command and alias catalogues.

// The engine's configuration file text with the entity tag of this version.
struct ConfigSnapshot {
    QString raw;
    QString etag;

    [[nodiscard]] static ConfigSnapshot fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// Body that replaces the configuration file; etag is the one the edit started from.
struct ConfigWritePayload {
    QString raw;
    std::optional<QString> etag;

    [[nodiscard]] static ConfigWritePayload fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// The answer to setting one value by its dotted path.
struct ConfigSetResult {
    QString path;
    QString status;

    [[nodiscard]] static ConfigSetResult fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// The answer to a configuration reload.
struct ConfigReloadResult {
    QString status;
    std::optional<bool> restartRequired;
    std::optional<QList<QString>> restartReasons;
    std::optional<QList<QString>> hotActionsApplied;
    std::optional<QList<QString>> noopChanges;

    [[nodiscard]] static ConfigReloadResult fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// The body of a POST that carries no data: an empty JSON object.
struct EmptyBody {

    [[nodiscard]] QJsonObject toJson() const;
};

// One model. Identity: id.
struct EngineModelEntry {
    QString id;
    QString name;
    QString provider;
    std::optional<qint64> contextWindow;
    std::optional<bool> supportsStreaming;
    std::optional<double> costPer1kInput;
    std::optional<double> costPer1kOutput;

    [[nodiscard]] static EngineModelEntry fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// One extension of the engine. Identity: id.
struct EngineExtension {
    QString id;
    QString name;
    std::optional<QString> description;
    std::optional<QString> version;
    bool installed = false;
    std::optional<QString> author;
    std::optional<QString> homepage;

    [[nodiscard]] static EngineExtension fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// One command the engine offers. Identity: command.
struct EngineCommand {
    QString command;
    std::optional<QString> description;
    std::optional<QList<QString>> args;

    [[nodiscard]] static EngineCommand fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// One model alias. Identity: alias.
struct ModelAlias {
    QString alias;
    std::optional<QString> targetModelId;

    [[nodiscard]] static ModelAlias fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// Body that adds a model served at an address of the user's choice.
struct CustomModelPayload {
    QString name;
    QString baseURL;
    std::optional<QString> apiKey;
    std::optional<qint64> contextWindow;

    [[nodiscard]] static CustomModelPayload fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

} // namespace pellory::engine
