#pragma once

#include "data/database/TaskTypes.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// The enumerations and records the global state keeps in the settings file.
namespace pellory {

enum class ThemeSelection { light, dark, system };

namespace themeselection {
[[nodiscard]] const QList<ThemeSelection>& allCases();
[[nodiscard]] QString rawValue(ThemeSelection theme);
// Exactly "light", "dark" or "system".
[[nodiscard]] std::optional<ThemeSelection> initRawValue(const QString& raw);
} // namespace themeselection

// Task enumerations as their string raw values (their JSON form in these records).
namespace taskraw {
[[nodiscard]] QString priority(data::TaskPriority priority);
[[nodiscard]] std::optional<data::TaskPriority> priorityFromRaw(const QString& raw);
} // namespace taskraw

// Which details task cards show, and the defaults offered for a new task.
struct CardDisplaySettings {
    bool showEffort = true;
    bool showDueDate = true;
    bool showChecklistProgress = true;
    bool showCommentCount = true;
    bool showAssigneeType = true;
    bool showReviewStatus = true;
    bool showProjectBadge = true;
    bool showTags = false;
    data::TaskPriority defaultPriority = data::TaskPriority::medium;
    std::optional<data::TaskEffort> defaultEffort;
    std::optional<data::TaskAssignee> defaultAssignedTo;

    // Nothing when a required key is missing or any value has the wrong type.
    [[nodiscard]] static std::optional<CardDisplaySettings> fromJson(const QJsonObject& object);
    [[nodiscard]] QJsonObject toJson() const;
    friend bool operator==(const CardDisplaySettings&, const CardDisplaySettings&) = default;
};

// Defaults for linking a new project to a Discord channel.
struct DiscordAutoLinkConfig {
    QString namingPattern;
    std::optional<QString> defaultAgentId;
    QString defaultGroupPolicy;

    [[nodiscard]] static std::optional<DiscordAutoLinkConfig> fromJson(const QJsonObject& object);
    [[nodiscard]] QJsonObject toJson() const;
    friend bool operator==(const DiscordAutoLinkConfig&, const DiscordAutoLinkConfig&) = default;
};

// One column of the task board, as the global state stores it under
// "kanbanColumns". Reading needs the first five keys; "isHidden" is lenient.
struct KanbanColumnConfig {
    QString id;
    QString title;
    QString githubLabel;
    qint64 order = 0;
    QString colorHex;
    bool isHidden = false;

    // The six default columns: backlog, todo, in-progress, in-review, blocked, done.
    [[nodiscard]] static const QList<KanbanColumnConfig>& defaults();
    [[nodiscard]] static std::optional<KanbanColumnConfig> fromJson(const QJsonObject& object);
    [[nodiscard]] QJsonObject toJson() const;
    friend bool operator==(const KanbanColumnConfig&, const KanbanColumnConfig&) = default;
};

} // namespace pellory
