#pragma once

#include "core/json/JsonFwd.h"
#include "engine/protocol/HatchRecords.h"
#include "engine/protocol/AnyCodable.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace pellory::engine {

// Running specialist instances, their metrics and settings, and the answers to
// package actions. Forgiving like the package records, except the activation
// and install answers, which are strict.

// One running instance of a package. Identity: instanceId.
struct HatchInstance {
    QString instanceId;
    QString hatchId;
    QString status = QStringLiteral("Unknown");
    std::optional<QString> agentId;
    QString agentName;
    QString activatedAt;
    QString updatedAt;

    [[nodiscard]] static HatchInstance fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// One metric's value and how to show it.
struct HatchMetricValue {
    std::optional<AnyCodable> value;
    QString format = QStringLiteral("number");

    [[nodiscard]] static HatchMetricValue fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// An instance's status and metric values; nothing is required.
struct HatchStats {
    QString instanceId;
    QString hatchId;
    QString status;
    std::optional<QString> agentId;
    QMap<QString, HatchMetricValue> metrics;

    [[nodiscard]] static HatchStats fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// The answer to activating a package; strict.
struct HatchActivateResult {
    std::optional<QString> instanceId;
    std::optional<QString> hatchId;
    std::optional<QString> status;
    std::optional<QString> agentId;
    std::optional<QString> agentName;
    std::optional<QString> activatedAt;

    [[nodiscard]] static HatchActivateResult fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// A package's settings schema and the values in force.
struct HatchSettingsResponse {
    QString hatchId;
    QList<HatchSettingSchema> settings;
    QMap<QString, AnyCodable> currentValues;

    [[nodiscard]] static HatchSettingsResponse fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// The outcome for one dependency.
struct HatchDepInstallResult {
    QString key;
    QString status;
    QString message;
    std::optional<QString> command;

    [[nodiscard]] static HatchDepInstallResult fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// The answer to installing a package's dependencies.
struct HatchInstallDepsResult {
    QString hatchId;
    bool requirementsMet = false;
    QList<HatchDepInstallResult> results;
    QList<HatchRequirement> requirements;

    [[nodiscard]] static HatchInstallDepsResult fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// The answer to re-checking a package's requirements.
struct HatchCheckDepsResult {
    QString hatchId;
    bool requirementsMet = false;
    bool active = false;
    bool degraded = false;
    std::optional<QString> serverPlatform;
    QList<HatchRequirement> requirements;

    [[nodiscard]] static HatchCheckDepsResult fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// The answer to installing a new package; strict.
struct HatchInstallResult {
    QString id;
    QString name;
    std::optional<QString> description;
    std::optional<QString> category;

    [[nodiscard]] static HatchInstallResult fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

} // namespace pellory::engine
