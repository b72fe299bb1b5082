#pragma once

// The board's task enumerations and issue value, in the small form that the
// shared database's records need; the board builds on them.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>
#include <utility>

namespace pellory::data {

enum class TaskPriority { low = 0, medium = 1, high = 2, critical = 3 };
enum class TaskAssignee { human, ai, both };
enum class TaskEffort { xs, s, m, l, xl };
enum class ReviewStatus { approved, rejected };
enum class ProjectStatus { active, paused, completed };
enum class IssueSource { github, bitbucket, local };

[[nodiscard]] int rawValue(TaskPriority priority);
[[nodiscard]] std::optional<TaskPriority> taskPriorityFromRaw(qint64 raw);

[[nodiscard]] QString rawValue(TaskAssignee assignee);
[[nodiscard]] std::optional<TaskAssignee> taskAssigneeFromRaw(QStringView raw);

[[nodiscard]] QString rawValue(TaskEffort effort);
[[nodiscard]] std::optional<TaskEffort> taskEffortFromRaw(QStringView raw);

[[nodiscard]] QString rawValue(ReviewStatus status);
[[nodiscard]] std::optional<ReviewStatus> reviewStatusFromRaw(QStringView raw);

[[nodiscard]] QString rawValue(ProjectStatus status);
[[nodiscard]] std::optional<ProjectStatus> projectStatusFromRaw(QStringView raw);

[[nodiscard]] QString rawValue(IssueSource source);
[[nodiscard]] std::optional<IssueSource> issueSourceFromRaw(QStringView raw);

struct IssueLabel {
    QString id;
    QString name;
    QString color;
    friend bool operator==(const IssueLabel&, const IssueLabel&) = default;
};

struct IssuePerson {
    QString id;
    QString login;
    std::optional<QUrl> avatarURL;
    friend bool operator==(const IssuePerson&, const IssuePerson&) = default;
};

// An issue or task from any source, as the board shows it.
struct UnifiedIssue {
    QString id;
    IssueSource source = IssueSource::local;
    std::optional<qint64> remoteNumber;
    QString title;
    QString body;
    QString column;
    QString state;
    QList<IssueLabel> labels;
    QList<IssuePerson> assignees;
    QString repoName;
    QString repoOwner;
    QString repoSlug;
    TaskPriority priority = TaskPriority::medium;
    std::optional<QUrl> url;
    QDateTime createdAt;
    QDateTime updatedAt;
    QStringList tags;
    std::optional<QDateTime> dueDate;
    std::optional<TaskAssignee> assignedTo;
    std::optional<TaskEffort> effort;
    std::optional<std::pair<qint64, qint64>> checklistProgress; // done, total
    qint64 commentCount = 0;
    std::optional<ReviewStatus> reviewStatus;
    std::optional<QString> projectColorHex;
};

} // namespace pellory::data
