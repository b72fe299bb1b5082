// The detail editor's state over a real database file: only user edits write,
// the title is saved once after quick typing, and the property rules.

#include "DataTestSupport.h"

#include "agents/AgentsViewModel.h"
#include "agents/batch/BatchDispatchService.h"
#include "core/settings/Settings.h"
#include "core/time/Clock.h"
#include "data/database/LocalTaskService.h"
#include "data/projects/ProjectStore.h"
#include "support/PollUntil.h"
#include "support/RunTask.h"
#include "tasks/KanbanViewModel.h"
#include "tasks/SprintService.h"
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

TEST_F(TaskDetailTest, DueDateSwitchStoresOnlyAPickedDayOrItsRemoval)
{
    const QDateTime now(QDate(2026, 3, 14), QTime(15, 0), Qt::UTC);
    time::ManualClock clock(now);
    time::ClockOverride pinned(clock);
    TaskDetailModel model(issue, nullptr, tasks.get());
    runTask(model.load());
    EXPECT_FALSE(model.hasDueDate());
    model.setHasDueDate(true);
    EXPECT_EQ(model.dueDateShown(), now);
    EXPECT_EQ(writes(), "0");
    model.pickDueDate(now.addDays(3));
    drainQueue();
    EXPECT_EQ(queryValue(db(), "SELECT due_date IS NOT NULL FROM tollan_tasks"), "1");
    model.setHasDueDate(false);
    EXPECT_FALSE(model.currentDueDate().has_value());
    drainQueue();
    EXPECT_EQ(queryValue(db(), "SELECT due_date IS NULL FROM tollan_tasks"), "1");
}

TEST_F(TaskDetailTest, AINotesAndReviewStoreWhatTheButtonsSay)
{
    TaskDetailModel model(issue, nullptr, tasks.get());
    runTask(model.load());
    const auto stored = [&] { drainQueue(); return queryRows(db(), "SELECT ai_context, review_status FROM tollan_tasks").first(); };

    model.setCurrentAIContext("   ");
    EXPECT_EQ(writes(), "0"); // typing alone stores nothing
    model.saveAIContext();
    EXPECT_EQ(stored().first(), "   ");
    model.setCurrentAIContext("");
    model.saveAIContext();
    EXPECT_EQ(stored().first(), "<null>");

    struct Step { const char* button; const char* status; };
    for (const Step step : {Step{"approved", "approved"}, Step{"rejected", "rejected"}, Step{"rejected", "<null>"},
                            Step{"approved", "approved"}, Step{"approved", "<null>"}}) {
        model.toggleReview(step.button);
        EXPECT_EQ(stored().last(), step.status) << step.button;
    }
}

TEST_F(TaskDetailTest, MilestoneMenuMovesTheTaskBetweenMilestones)
{
    const QDateTime now(QDate(2026, 3, 14), QTime(15, 0), Qt::UTC);
    time::ManualClock clock(now);
    time::ClockOverride pinned(clock);
    Settings sprintDefaults(state.path() + "/sprint.ini");
    SprintService sprints(sprintDefaults);
    sprints.milestones.clear();
    sprints.addMilestone("Later", now.addDays(9));
    sprints.addMilestone("Sooner", now.addDays(2));
    sprints.addMilestone("Also sooner", now.addDays(2));
    sprints.addMilestone("Missed", now.addSecs(-3600));
    const QString later = sprints.milestones[0].id;
    const QString sooner = sprints.milestones[1].id;
    sprints.addIssueToMilestone(sooner, "t1");
    sprints.addIssueToMilestone(later, "t1");

    TaskDetailModel model(issue, nullptr, tasks.get());
    model.attach({nullptr, nullptr, nullptr, &sprints, nullptr, false});
    runTask(model.load());
    EXPECT_EQ(model.currentMilestoneId(), later); // the first in the service's order
    EXPECT_EQ(model.milestoneTitle(), "Later");

    QStringList order;
    QStringList statuses;
    for (const QVariant& entry : model.milestoneOptions()) {
        order << entry.toMap().value("title").toString();
        statuses << entry.toMap().value("status").toString();
    }
    EXPECT_EQ(order, (QStringList{"Missed", "Sooner", "Also sooner", "Later"}));
    EXPECT_EQ(statuses.first(), "overdue");

    model.selectMilestone(sooner);
    EXPECT_FALSE(sprints.milestones[0].issueIds.contains("t1"));
    EXPECT_EQ(sprints.milestones[1].issueIds.count("t1"), 1);
    model.selectMilestone(sooner); // the current one again detaches
    EXPECT_FALSE(sprints.milestones[1].issueIds.contains("t1"));
    EXPECT_EQ(model.milestoneTitle(), "None");
    model.clearMilestone(); // nothing held: nothing changes
    EXPECT_FALSE(model.currentMilestoneId().has_value());
    EXPECT_EQ(writes(), "0");
}

struct PromotionCase {
    const char* name;
    bool token;
    const char* projectId;
    const char* expected;
};
void PrintTo(const PromotionCase& promotion, std::ostream* out) { *out << promotion.name; }

class DetailPromotion : public TaskDetailTest, public ::testing::WithParamInterface<PromotionCase> {};

TEST_P(DetailPromotion, OffersTheFormTheProjectAndTokenAllow)
{
    execSql(db(), "INSERT INTO projects (id, name, created_at, updated_at) VALUES "
                  "('p-gh', 'Web', '2026-01-01', '2026-01-01'), ('p-plain', 'Notes', '2026-01-01', '2026-01-01')");
    projects::ProjectStore store(database.get());
    HVProject github;
    github.id = "p-gh";
    github.name = "Web";
    github.remoteURL = "https://github.com/team/web.git";
    HVProject plain;
    plain.id = "p-plain";
    plain.name = "Notes";
    store.setProjects({github, plain});
    TaskDetailModel model(issue, nullptr, tasks.get());
    model.attach({nullptr, nullptr, nullptr, nullptr, &store, GetParam().token});
    if (QString(GetParam().projectId).isEmpty())
        model.clearProject();
    else
        model.selectProject(GetParam().projectId);
    EXPECT_EQ(model.promotion(), GetParam().expected);
    drainQueue();
    EXPECT_EQ(queryValue(db(), "SELECT IFNULL(project_id, '') FROM tollan_tasks"), GetParam().projectId);
    EXPECT_EQ(model.currentProjectName(), QString(GetParam().projectId) == "p-gh" ? "Web"
                                          : QString(GetParam().projectId) == "p-plain" ? "Notes" : "None");
}

INSTANTIATE_TEST_SUITE_P(Forms, DetailPromotion,
                         ::testing::Values(PromotionCase{"githubProject", true, "p-gh", "enabled"},
                                           PromotionCase{"noToken", false, "p-gh", "noToken"},
                                           PromotionCase{"noTokenNoProject", false, "", "noToken"},
                                           PromotionCase{"plainProject", true, "p-plain", "noRemote"},
                                           PromotionCase{"noProject", true, "", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TaskDetailTest, BatchLineShowsForTwoSecondsAndQueuesWithTheProject)
{
    projects::ProjectStore store(database.get());
    HVProject project;
    project.id = "p1";
    project.name = "Web";
    store.setProjects({project});
    TaskDetailModel model(issue, nullptr, tasks.get());
    model.attach({nullptr, nullptr, nullptr, nullptr, &store, false});
    model.selectProject("p1");
    auto& dispatcher = batch::BatchDispatchService::shared();
    const qsizetype before = dispatcher.incomingQueue().size();
    model.sendToBatchDispatcher();
    model.sendToBatchDispatcher();
    ASSERT_EQ(dispatcher.incomingQueue().size(), before + 2);
    const batch::ParallelTask& last = dispatcher.incomingQueue().last();
    EXPECT_EQ(last.taskDbId, "t1");
    EXPECT_EQ(last.projectName, std::optional<QString>("Web"));
    EXPECT_NE(last.id, dispatcher.incomingQueue().at(before).id);
    EXPECT_TRUE(model.showBatchConfirmation());
    EXPECT_TRUE(pollUntil([&] { return !model.showBatchConfirmation(); }, std::chrono::seconds(4)));
}

TEST_F(TaskDetailTest, AnAgentIsChosenByIdAndShownByName)
{
    TaskDetailModel model(issue, nullptr, tasks.get());
    runTask(model.load()); // no engine asked: agents are not loaded here
    engine::AgentSummary named;
    named.id = "a-1";
    named.name = QStringLiteral("Reviewer");
    engine::AgentSummary unnamed;
    unnamed.id = "a-2";
    model.agents().setAgents({named, unnamed});
    EXPECT_EQ(model.agentOptions().size(), 2);
    model.selectAssignee("a-1");
    EXPECT_EQ(model.assigneeDisplayName(), "Reviewer");
    model.selectAssignee("a-2");
    EXPECT_EQ(model.assigneeDisplayName(), "a-2");
    model.selectAssignee("gone");
    EXPECT_EQ(model.assigneeDisplayName(), "gone");
    drainQueue();
    EXPECT_EQ(queryRows(db(), "SELECT assignee, assigned_to FROM tollan_tasks"), (QList<QStringList>{{"gone", "ai"}}));
    model.selectAssignee("");
    drainQueue();
    EXPECT_EQ(queryRows(db(), "SELECT assignee, assigned_to FROM tollan_tasks"), (QList<QStringList>{{"<null>", "<null>"}}));
}
