#include "data/database/TaskTypes.h"

#include "core/text/EnumText.h"

#include <array>

namespace pellory::data {

namespace {

using enumtext::fromTable;
using enumtext::toText;

constexpr std::array<std::pair<TaskAssignee, QStringView>, 3> assignees{{
    {TaskAssignee::human, u"human"}, {TaskAssignee::ai, u"ai"}, {TaskAssignee::both, u"both"}}};
constexpr std::array<std::pair<TaskEffort, QStringView>, 5> efforts{{
    {TaskEffort::xs, u"xs"}, {TaskEffort::s, u"s"}, {TaskEffort::m, u"m"}, {TaskEffort::l, u"l"}, {TaskEffort::xl, u"xl"}}};
constexpr std::array<std::pair<ReviewStatus, QStringView>, 2> reviews{{
    {ReviewStatus::approved, u"approved"}, {ReviewStatus::rejected, u"rejected"}}};
constexpr std::array<std::pair<ProjectStatus, QStringView>, 3> projectStatuses{{
    {ProjectStatus::active, u"active"}, {ProjectStatus::paused, u"paused"}, {ProjectStatus::completed, u"completed"}}};
constexpr std::array<std::pair<IssueSource, QStringView>, 3> sources{{
    {IssueSource::github, u"github"}, {IssueSource::bitbucket, u"bitbucket"}, {IssueSource::local, u"local"}}};

} // namespace

int rawValue(TaskPriority priority) { return static_cast<int>(priority); }

std::optional<TaskPriority> taskPriorityFromRaw(qint64 raw)
{
    if (raw < 0 || raw > 3)
        return std::nullopt;
    return static_cast<TaskPriority>(raw);
}

QString rawValue(TaskAssignee assignee) { return toText(assignee, assignees); }
std::optional<TaskAssignee> taskAssigneeFromRaw(QStringView raw) { return fromTable(raw, assignees); }

QString rawValue(TaskEffort effort) { return toText(effort, efforts); }
std::optional<TaskEffort> taskEffortFromRaw(QStringView raw) { return fromTable(raw, efforts); }

QString rawValue(ReviewStatus status) { return toText(status, reviews); }
std::optional<ReviewStatus> reviewStatusFromRaw(QStringView raw) { return fromTable(raw, reviews); }

QString rawValue(ProjectStatus status) { return toText(status, projectStatuses); }
std::optional<ProjectStatus> projectStatusFromRaw(QStringView raw) { return fromTable(raw, projectStatuses); }

QString rawValue(IssueSource source) { return toText(source, sources); }
std::optional<IssueSource> issueSourceFromRaw(QStringView raw) { return fromTable(raw, sources); }

} // namespace pellory::data
