#pragma once

// What the Linear client publishes about the user's workspace, beside the
// registry's LinearIssue and LinearCycle: the signed-in user, teams, projects
// with their milestones, and notifications. Dates stay the texts Linear sent.

#include "core/json/JsonFwd.h"

#include <QHashFunctions>
#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <optional>

namespace pellory::linear {

struct LinearViewer {
    QString id;
    QString name;
    QString displayName;
    std::optional<QString> email;
    std::optional<QString> avatarUrl;

    [[nodiscard]] static LinearViewer fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

struct LinearTeam {
    QString id;
    QString name;
    QString key;
    bool cyclesEnabled = false;
    qint64 memberCount = 0;

    [[nodiscard]] static LinearTeam fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    friend bool operator==(const LinearTeam&, const LinearTeam&) = default;
};

struct LinearMilestone {
    QString id;
    QString name;
    std::optional<QString> targetDate;
    double sortOrder = 0;

    [[nodiscard]] static LinearMilestone fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    friend bool operator==(const LinearMilestone&, const LinearMilestone&) = default;
};

struct LinearProject {
    QString id;
    QString name;
    std::optional<QString> description;
    std::optional<QString> icon;
    std::optional<QString> color;
    double progress = 0;
    std::optional<QString> startDate;
    std::optional<QString> targetDate;
    QString url;
    QString stateType;
    QString stateName;
    std::optional<QString> leadName;
    std::optional<QString> leadAvatarUrl;
    QStringList teamKeys;
    std::optional<QString> latestHealth;
    QList<LinearMilestone> milestones;

    [[nodiscard]] static LinearProject fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    friend bool operator==(const LinearProject&, const LinearProject&) = default;
};

struct LinearNotification {
    QString id;
    QString type;
    std::optional<QString> readAt;
    QString createdAt;
    std::optional<QString> issueIdentifier;
    std::optional<QString> issueTitle;
    std::optional<QString> issueUrl;
    std::optional<QString> actorName;
    std::optional<QString> commentBody;
    std::optional<QString> projectName;

    [[nodiscard]] static LinearNotification fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    friend bool operator==(const LinearNotification&, const LinearNotification&) = default;
};

// Every field in declaration order; an optional adds a presence marker
// first, a list its length.
[[nodiscard]] size_t qHash(const LinearTeam& team, size_t seed = 0);
[[nodiscard]] size_t qHash(const LinearMilestone& milestone, size_t seed = 0);
[[nodiscard]] size_t qHash(const LinearProject& project, size_t seed = 0);
[[nodiscard]] size_t qHash(const LinearNotification& notification, size_t seed = 0);

} // namespace pellory::linear

Q_DECLARE_METATYPE(pellory::linear::LinearViewer)
