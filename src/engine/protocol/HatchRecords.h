#pragma once

#include "core/json/JsonFwd.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace pellory::engine {

// Specialist packages ("hatches"): the catalogue and one package in full.
// Decoding is forgiving: most fields fall back to their default when missing,
// null or malformed; a lenient list falls back whole.

// Ways to satisfy a requirement, one hint per platform or channel.
struct HatchInstallInfo {
    std::optional<QString> macos;
    std::optional<QString> windows;
    std::optional<QString> linuxApt;
    std::optional<QString> linuxDnf;
    std::optional<QString> linuxPacman;
    std::optional<QString> pip;
    std::optional<QString> signupUrl;
    std::optional<QString> docsUrl;
    std::optional<QString> envExample;
    std::optional<QString> manualUrl;
    std::optional<QString> estimatedTime;
    QList<QString> steps;

    [[nodiscard]] static HatchInstallInfo fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// One thing a package needs, with the engine's check result.
struct HatchRequirement {
    QString key;
    QString label;
    bool satisfied = false;
    bool optional = false;
    std::optional<QString> type;
    std::optional<QString> checkValue;
    std::optional<QString> description;
    std::optional<HatchInstallInfo> install;

    [[nodiscard]] static HatchRequirement fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// One catalogue entry. Identity, equality and hashing: id alone.
struct HatchPackage {
    QString id;
    QString name;
    QString description;
    QString category = QStringLiteral("unknown");
    QString icon = QStringLiteral("📦");
    QList<QString> tools;
    bool requirementsMet = false;
    bool active = false;
    bool degraded = false;
    QList<HatchRequirement> requirements;
    qint64 dashboardMetrics = 0;
    bool hasSettings = false;
    qint64 settingsCount = 0;

    friend bool operator==(const HatchPackage& a, const HatchPackage& b) { return a.id == b.id; }

    [[nodiscard]] static HatchPackage fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// The agent a package deploys.
struct HatchAgentConfig {
    QString name;
    QString description;
    QString provider;
    QString model;

    [[nodiscard]] static HatchAgentConfig fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// One metric on a deployed package's dashboard; strict.
struct HatchDashboardMetric {
    QString label;
    QString memoryKey;
    QString format;

    [[nodiscard]] static HatchDashboardMetric fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// One choice of a setting. Identity: value.
struct HatchSettingOption {
    QString value;
    QString label;
    std::optional<QString> providerEnv;
    std::optional<QString> binary;
    bool available = true;

    [[nodiscard]] static HatchSettingOption fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// One setting a package offers.
struct HatchSettingSchema {
    QString key;
    QString label;
    QString description;
    QString settingType = QStringLiteral("text");
    QString defaultValue;
    QList<HatchSettingOption> options;

    [[nodiscard]] static HatchSettingSchema fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// One package in full.
struct HatchDetail {
    QString id;
    QString name;
    QString description;
    QString category = QStringLiteral("unknown");
    QString icon = QStringLiteral("📦");
    QList<QString> tools;
    bool requirementsMet = false;
    bool active = false;
    bool degraded = false;
    QList<HatchRequirement> requirements;
    std::optional<QString> serverPlatform;
    std::optional<HatchAgentConfig> agent;
    QList<HatchDashboardMetric> dashboard;
    QList<HatchSettingSchema> settings;

    [[nodiscard]] static HatchDetail fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

[[nodiscard]] inline size_t qHash(const HatchPackage& package, size_t seed = 0) noexcept
{
    return qHash(package.id, seed);
}

} // namespace pellory::engine
