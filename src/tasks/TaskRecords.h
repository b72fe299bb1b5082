#pragma once

// JSON forms of the board's small records and the repository colour. The
// records themselves live with the database rows they are built from.

#include "data/database/TaskTypes.h"

#include <QColor>
#include <QJsonObject>
#include <QJsonValue>

#include <optional>

namespace pellory::tasks {

using data::IssueLabel;
using data::IssuePerson;
using data::IssueSource;
using data::ReviewStatus;
using data::TaskAssignee;
using data::TaskEffort;
using data::TaskPriority;
using data::UnifiedIssue;

[[nodiscard]] QJsonObject toJson(const IssueLabel& label);
[[nodiscard]] std::optional<IssueLabel> issueLabelFromJson(const QJsonValue& value);
[[nodiscard]] QJsonObject toJson(const IssuePerson& person);
[[nodiscard]] std::optional<IssuePerson> issuePersonFromJson(const QJsonValue& value);

[[nodiscard]] QJsonValue toJson(IssueSource source);
[[nodiscard]] std::optional<IssueSource> issueSourceFromJson(const QJsonValue& value);
[[nodiscard]] QJsonValue toJson(TaskPriority priority);
// Whole numbers 0 to 3 only.
[[nodiscard]] std::optional<TaskPriority> taskPriorityFromJson(const QJsonValue& value);
[[nodiscard]] std::optional<TaskAssignee> taskAssigneeFromJson(const QJsonValue& value);
[[nodiscard]] std::optional<TaskEffort> taskEffortFromJson(const QJsonValue& value);
[[nodiscard]] std::optional<ReviewStatus> reviewStatusFromJson(const QJsonValue& value);

[[nodiscard]] const QList<TaskPriority>& allTaskPriorities();
[[nodiscard]] const QList<TaskAssignee>& allTaskAssignees();
[[nodiscard]] const QList<TaskEffort>& allTaskEfforts();

// The palette colour of the item's repository; every local task shares the
// colour of "Local". Stable within one run only.
[[nodiscard]] QColor repoColor(const UnifiedIssue& issue);

// The database task id of a local item: the id without a leading "local-".
[[nodiscard]] QString taskIdOf(const QString& issueId);

} // namespace pellory::tasks
