// The board's records: items from both origins, JSON forms, columns.

#include "data/database/Records.h"
#include "integrations/github/GitHubRecords.h"
#include "state/StateRecords.h"
#include "tasks/TaskRecords.h"
#include "ui/design/DesignHelpers.h"

#include <gtest/gtest.h>

#include <QJsonArray>

using namespace pellory;
using namespace pellory::tasks;

TEST(TaskRecords, LocalTaskBecomesItemWithLabelsAndPriority)
{
    data::HVTask task;
    task.id = QStringLiteral("abc");
    task.title = QStringLiteral("Design");
    task.labels = {QStringLiteral("design"), QStringLiteral("ui")};
    task.priority = 2;
    const UnifiedIssue issue = task.toUnifiedIssue();
    EXPECT_EQ(issue.id, QStringLiteral("local-abc"));
    EXPECT_EQ(issue.source, IssueSource::local);
    EXPECT_EQ(issue.priority, TaskPriority::high);
    EXPECT_EQ(issue.repoName, QStringLiteral("Local"));
    EXPECT_EQ(issue.state, QStringLiteral("open"));
    ASSERT_EQ(issue.labels.size(), 2);
    EXPECT_EQ(issue.labels[0], (IssueLabel{"design", "design", "7C6FF7"}));
    EXPECT_EQ(issue.labels[1], (IssueLabel{"ui", "ui", "7C6FF7"}));
    task.priority = 9;
    EXPECT_EQ(task.toUnifiedIssue().priority, TaskPriority::medium);
    EXPECT_EQ(taskIdOf(issue.id), QStringLiteral("abc"));
    EXPECT_EQ(taskIdOf(QStringLiteral("gh-a-b-1")), QStringLiteral("gh-a-b-1"));
}

TEST(TaskRecords, GitHubIssueBecomesItemNamedByOwnerRepoAndNumber)
{
    github::GitHubIssue remote;
    remote.number = 12;
    remote.title = QStringLiteral("Broken");
    remote.state = QStringLiteral("open");
    const UnifiedIssue issue = github::unifiedIssue(remote, QStringLiteral("web"), QStringLiteral("team"),
                                                   QStringLiteral("web"), QStringLiteral("todo"));
    EXPECT_EQ(issue.id, QStringLiteral("gh-team-web-12"));
    EXPECT_EQ(issue.repoSlug, QStringLiteral("web"));
    EXPECT_EQ(issue.source, IssueSource::github);
    EXPECT_EQ(issue.remoteNumber, 12);
    EXPECT_EQ(issue.column, QStringLiteral("todo"));
    EXPECT_EQ(issue.body, QString());
}

TEST(TaskRecords, RepoColourIsStableAndSharedByLocalTasks)
{
    UnifiedIssue a, b, local1, local2;
    a.repoName = b.repoName = QStringLiteral("web");
    local1.repoName = local2.repoName = QStringLiteral("Local");
    EXPECT_EQ(repoColor(a), repoColor(b));
    EXPECT_EQ(repoColor(local1), repoColor(local2));
    EXPECT_TRUE(repoColor(a).isValid());
}

TEST(TaskRecords, EnumerationsReadOnlyExactRawValues)
{
    EXPECT_EQ(data::taskEffortFromRaw(u"XS"), std::nullopt);
    EXPECT_EQ(data::taskEffortFromRaw(u"xs"), TaskEffort::xs);
    EXPECT_EQ(data::reviewStatusFromRaw(u"pending"), std::nullopt);
    EXPECT_EQ(allTaskEfforts(), (QList<TaskEffort>{TaskEffort::xs, TaskEffort::s, TaskEffort::m, TaskEffort::l, TaskEffort::xl}));
    EXPECT_EQ(taskPriorityFromJson(4), std::nullopt);
    EXPECT_EQ(taskPriorityFromJson(1.5), std::nullopt);
    EXPECT_EQ(taskPriorityFromJson(3), TaskPriority::critical);
    EXPECT_EQ(issueSourceFromJson(QStringLiteral("bitbucket")), IssueSource::bitbucket);
    EXPECT_EQ(issueSourceFromJson(QStringLiteral("gitlab")), std::nullopt);
    EXPECT_EQ(DesignHelpers::sourceRawValue(IssueSource::github), QStringLiteral("github"));
}

TEST(TaskRecords, LabelAndPersonJsonRoundTrip)
{
    const IssueLabel label{"1", "bug", "#ff0000"};
    EXPECT_EQ(issueLabelFromJson(toJson(label)), label);
    EXPECT_EQ(issueLabelFromJson(QJsonObject{{"id", "1"}, {"name", "bug"}}), std::nullopt);
    const IssuePerson bare{"7", "ana", std::nullopt};
    EXPECT_FALSE(toJson(bare).contains("avatarURL"));
    EXPECT_EQ(issuePersonFromJson(toJson(bare)), bare);
    const IssuePerson withAvatar{"7", "ana", QUrl("https://example.test/a.png")};
    EXPECT_EQ(issuePersonFromJson(toJson(withAvatar)), withAvatar);
}

struct ColumnCase {
    const char* name;
    QJsonObject object;
    bool reads;
    bool hidden;
};

void PrintTo(const ColumnCase& c, std::ostream* os) { *os << c.name; }

class ColumnJson : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(ColumnJson, ReadsLenientlyOnlyTheHiddenFlag)
{
    const auto column = KanbanColumnConfig::fromJson(GetParam().object);
    ASSERT_EQ(column.has_value(), GetParam().reads);
    if (column)
        EXPECT_EQ(column->isHidden, GetParam().hidden);
}

const QJsonObject fullColumn{{"id", "qa"}, {"title", "QA"}, {"githubLabel", "kanban:qa"}, {"order", 6}, {"colorHex", "#FFFFFF"}};

QJsonObject without(QJsonObject object, const char* key)
{
    object.remove(QLatin1String(key));
    return object;
}

QJsonObject with(QJsonObject object, const char* key, const QJsonValue& value)
{
    object.insert(QLatin1String(key), value);
    return object;
}

INSTANTIATE_TEST_SUITE_P(Cases, ColumnJson,
                         ::testing::Values(ColumnCase{"NoHiddenFlag", fullColumn, true, false},
                                           ColumnCase{"HiddenAsText", with(fullColumn, "isHidden", "yes"), true, false},
                                           ColumnCase{"Hidden", with(fullColumn, "isHidden", true), true, true},
                                           ColumnCase{"NoOrder", without(fullColumn, "order"), false, false},
                                           ColumnCase{"NoLabel", without(fullColumn, "githubLabel"), false, false},
                                           ColumnCase{"FractionalOrder", with(fullColumn, "order", 1.5), false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TaskRecords, SixDefaultColumnsWriteAllKeys)
{
    const auto& defaults = KanbanColumnConfig::defaults();
    ASSERT_EQ(defaults.size(), 6);
    QStringList ids;
    for (const auto& column : defaults) {
        ids.append(column.id);
        EXPECT_EQ(column.githubLabel, QStringLiteral("kanban:") + column.id);
        EXPECT_FALSE(column.isHidden);
        EXPECT_EQ(KanbanColumnConfig::fromJson(column.toJson()), column);
        EXPECT_EQ(column.toJson().size(), 6);
    }
    EXPECT_EQ(ids, (QStringList{"backlog", "todo", "in-progress", "in-review", "blocked", "done"}));
    EXPECT_EQ(defaults[1].title, QStringLiteral("Todo"));
    EXPECT_EQ(defaults[1].colorHex, QStringLiteral("#7C6FF7"));
    EXPECT_EQ(defaults[2].colorHex, QStringLiteral("#FFB830"));
}
