#pragma once

#include "core/json/JsonFwd.h"

#include <QDateTime>
#include <QJsonObject>
#include <QLatin1StringView>
#include <QList>
#include <QString>

#include <optional>
#include <type_traits>

namespace pellory::engine {

// Skills installed in the engine, and the outside skills marketplace's items
// (which keep that service's camelCase keys). Strict decoding throughout.

// The runtime a skill runs in, coded as its raw text; no fallback.
enum class SkillRuntime { python, node, wasm, promptOnly, native };

[[nodiscard]] QString rawValue(SkillRuntime runtime);
[[nodiscard]] std::optional<SkillRuntime> fromRawValue(std::type_identity<SkillRuntime>, QStringView raw);
[[nodiscard]] inline QLatin1StringView typeName(std::type_identity<SkillRuntime>) { return QLatin1StringView("SkillRuntime"); }

// One installed skill. Identity: id.
struct EngineSkill {
    QString id;
    QString key;
    QString name;
    std::optional<QString> description;
    SkillRuntime runtime = SkillRuntime::python;
    bool enabled = false;
    bool bundled = false;
    std::optional<QString> version;
    std::optional<QDateTime> installedAt;

    [[nodiscard]] bool isDisabled() const { return !enabled; }
    [[nodiscard]] QString descriptionText() const { return description.value_or(QString()); }

    [[nodiscard]] static EngineSkill fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// The engine's installed skills; total is carried as sent.
struct SkillsListResult {
    QList<EngineSkill> skills;
    qint64 total = 0;

    [[nodiscard]] static SkillsListResult fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// One tool a skill provides. Identity: name.
struct SkillToolInfo {
    QString name;
    std::optional<QString> description;

    [[nodiscard]] static SkillToolInfo fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// A hatch that depends on a skill. Identity: hatchId.
struct HatchDependency {
    QString hatchId;
    QString hatchName;

    [[nodiscard]] static HatchDependency fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// One skill with everything the engine knows about it.
struct EngineSkillDetail {
    QString id;
    QString key;
    QString name;
    std::optional<QString> description;
    SkillRuntime runtime = SkillRuntime::python;
    bool enabled = false;
    bool bundled = false;
    std::optional<QString> version;
    qint64 toolsCount = 0;
    QList<SkillToolInfo> tools;
    QList<QString> tags;
    bool hasPromptContext = false;
    std::optional<QString> promptContext;
    QList<HatchDependency> requiredByHatches;

    [[nodiscard]] static EngineSkillDetail fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// Body that installs a skill.
struct SkillInstallPayload {
    QString name;
    std::optional<QString> source;

    [[nodiscard]] static SkillInstallPayload fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// Body that switches a skill on or off.
struct SkillUpdatePatch {
    bool enabled = false;

    [[nodiscard]] static SkillUpdatePatch fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// One skill listed by the outside skills marketplace. Identity: id.
struct SkillsMPItem {
    QString id;
    QString name;
    std::optional<QString> author;
    std::optional<QString> description;
    std::optional<QString> githubUrl;
    std::optional<QString> skillUrl;
    std::optional<qint64> stars;
    std::optional<QString> updatedAt;

    [[nodiscard]] static SkillsMPItem fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

} // namespace pellory::engine
