#pragma once

// What the project brain knows about one repository, as its analysis fills
// it and as the brain store keeps it.

#include "integrations/github/GitHubRecords.h"

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace pellory::json {
class Value;
}

namespace pellory::projects {

struct ArchitectureNode {
    enum class NodeType { frontend, api, database, service, auth, storage, other };

    QString id;
    QString name;
    NodeType type = NodeType::other;
    QString description;
    QStringList relatedFiles;

    [[nodiscard]] static ArchitectureNode fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    friend bool operator==(const ArchitectureNode&, const ArchitectureNode&) = default;
};

struct RecentActivityItem {
    enum class ActivityType { commit, pr, issue };

    QString id;
    QString plainEnglish;
    QDateTime date;
    QString author;
    ActivityType type = ActivityType::commit;

    [[nodiscard]] static RecentActivityItem fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    friend bool operator==(const RecentActivityItem&, const RecentActivityItem&) = default;
};

enum class CodebaseState { unknown, healthy, inProgress, needsAttention };

struct ProjectBrain {
    QString repoFullName;
    QString summary;
    QStringList techStack;
    QList<ArchitectureNode> architectureNodes;
    QList<RecentActivityItem> recentActivity;
    CodebaseState stateOfCodebase = CodebaseState::unknown;
    QStringList knownIssues;
    std::optional<QDateTime> lastAnalyzed;
    std::optional<QString> readme;

    [[nodiscard]] static ProjectBrain fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    friend bool operator==(const ProjectBrain&, const ProjectBrain&) = default;
};

// The result of one analysis of several repositories; kept in memory only.
struct CombinedProjectBrain {
    QList<github::GitHubRepo> repos; // selection order
    QStringList mergedTechStack;
    QList<ArchitectureNode> mergedArchitectureNodes;
    QHash<QString, QString> repoSummaries; // by full name
    QDateTime lastAnalyzed;
};

[[nodiscard]] QString rawValue(ArchitectureNode::NodeType type);
[[nodiscard]] QString rawValue(RecentActivityItem::ActivityType type);
[[nodiscard]] QString rawValue(CodebaseState state);

} // namespace pellory::projects
