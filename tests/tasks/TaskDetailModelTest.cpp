// The detail editor's state over a real database file: only user edits write,
// the title is saved once after quick typing, and the property rules.

#include "DataTestSupport.h"

#include "data/database/LocalTaskService.h"
#include "support/PollUntil.h"
#include "support/RunTask.h"
#include "tasks/KanbanViewModel.h"
#include "tasks/TaskDetailModel.h"

#include <gtest/gtest.h>

#include <QTest>

using namespace pellory;
using namespace pellory::data;
using namespace pellory::tasks;
using namespace pellory::test;

namespace {

class TaskDetailTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        state.createEngineTables();
        execSql(db(), "INSERT INTO tollan_tasks (id, title, column_id, created_at, updated_at, tags) VALUES "
                      "('t1', 'Old title', 'todo', '2026-01-01T00:00:00.000Z', '2026-01-01T00:00:00.000Z', '[\"a\"]');"
                      "CREATE TABLE row_writes (n INTEGER);"
                      "CREATE TRIGGER count_writes AFTER UPDATE ON tollan_tasks BEGIN INSERT INTO row_writes VALUES (1); END;");
        database = state.open();
        tasks = std::make_unique<LocalTaskService>(*database, &state.defaults());
        auto task = runTask(tasks->fetchTask("t1"));
        issue = task->toUnifiedIssue();
    }
    void drainQueue() { (void)database->dbQueue().read([](DatabaseConnection&) { return 0; }); }
    QString writes() { drainQueue(); return queryValue(db(), "SELECT COUNT(*) FROM row_writes"); }
    QString db() const { return state.databasePath(); }

    StateFolder state;
    std::unique_ptr<HVDatabase> database;
    std::unique_ptr<LocalTaskService> tasks;
    UnifiedIssue issue;
};

} // namespace

TEST_F(TaskDetailTest, OpeningWritesNothing)
{
    TaskDetailModel model(issue, nullptr, tasks.get());
    runTask(model.load());
    model.setCurrentTitle("Old title"); // the field handing back what it was given
    QTest::qWait(TaskDetailModel::titleSaveDelayMs + 150);
    EXPECT_EQ(writes(), "0");
    EXPECT_EQ(model.currentTags(), QStringList{"a"});
}

TEST_F(TaskDetailTest, QuickKeysWriteOnceAndReturnWritesAtOnce)
{
    TaskDetailModel model(issue, nullptr, tasks.get());
    model.setCurrentTitle("N");
    model.setCurrentTitle("Ne");
    model.setCurrentTitle("New");
    EXPECT_EQ(writes(), "0");
    EXPECT_TRUE(pollUntil([&] { return writes() == "1"; }, std::chrono::seconds(3)));
    QTest::qWait(TaskDetailModel::titleSaveDelayMs + 150);
    EXPECT_EQ(writes(), "1");
    EXPECT_EQ(queryValue(db(), "SELECT title FROM tollan_tasks"), "New");

    model.setCurrentTitle("Newer");
    model.saveTitleNow();
    EXPECT_EQ(writes(), "2");
    QTest::qWait(TaskDetailModel::titleSaveDelayMs + 150);
    EXPECT_EQ(writes(), "2");
    EXPECT_EQ(queryValue(db(), "SELECT title FROM tollan_tasks"), "Newer");
}

TEST_F(TaskDetailTest, MyselfAndTagsAreStoredAsTheBoardReadsThem)
{
    TaskDetailModel model(issue, nullptr, tasks.get());
    runTask(model.load());
    model.selectAssignee("self");
    EXPECT_EQ(model.assigneeDisplayName(), "Myself");
    EXPECT_TRUE(model.addTag("  Foo Bar "));
    EXPECT_FALSE(model.addTag("foo bar"));
    EXPECT_FALSE(model.addTag(" \t "));
    drainQueue();
    EXPECT_EQ(queryRows(db(), "SELECT assignee, assigned_to, tags FROM tollan_tasks"),
              (QList<QStringList>{{"self", "human", "[\"a\",\"foo-bar\"]"}}));
    EXPECT_EQ(TaskDetailModel::normalizedTag("A\tB"), "a\tb");
}

TEST_F(TaskDetailTest, ARemoteItemHasNoLocalWrites)
{
    UnifiedIssue remote = issue;
    remote.id = "gh-team-web-3";
    remote.source = IssueSource::github;
    TaskDetailModel model(remote, nullptr, tasks.get());
    EXPECT_FALSE(model.isLocal());
    model.setCurrentTitle("x");
    model.selectPriority(3);
    EXPECT_EQ(model.currentPriority(), 3);
    QTest::qWait(TaskDetailModel::titleSaveDelayMs + 150);
    EXPECT_EQ(writes(), "0");
}
