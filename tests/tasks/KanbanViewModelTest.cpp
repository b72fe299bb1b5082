// The board model: filters, columns, loading from a real database file and a
// loopback GitHub fake, and the writes back.

#include "DataTestSupport.h"
#include "GitHubTestWorld.h"

#include "core/time/Clock.h"
#include "data/database/LocalTaskService.h"
#include "data/projects/ProjectStore.h"
#include "integrations/github/GitHubRecords.h"
#include "support/PollUntil.h"
#include "support/RunTask.h"
#include "tasks/ChecklistService.h"
#include "tasks/KanbanViewModel.h"
#include "tasks/TaskCommentService.h"
#include "tasks/TaskDetailModel.h"
#include "ui/design/UrlOpener.h"
#include "ui/design/ToastManager.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>

#include <chrono>

using namespace pellory;
using namespace pellory::data;
using namespace pellory::tasks;
using namespace pellory::test;
using namespace std::chrono_literals;

namespace {

QByteArray issueJson(qint64 number, const QString& title, const QStringList& labels)
{
    QJsonArray labelArray;
    qint64 labelId = number * 100;
    for (const QString& label : labels)
        labelArray.append(QJsonObject{{"id", ++labelId}, {"name", label}, {"color", "ededed"}});
    return QJsonDocument(QJsonObject{{"id", number + 1000},
                                     {"number", number},
                                     {"title", title},
                                     {"state", "open"},
                                     {"user", QJsonObject{{"id", 1}, {"login", "ana"}}},
                                     {"labels", labelArray},
                                     {"assignees", QJsonArray()},
                                     {"created_at", "2026-01-01T00:00:00Z"},
                                     {"updated_at", "2026-01-02T00:00:00Z"},
                                     {"html_url", QString("https://github.test/i/%1").arg(number)}})
        .toJson(QJsonDocument::Compact);
}

QByteArray issueList(const QList<QByteArray>& issues)
{
    QByteArray out = "[";
    for (qsizetype i = 0; i < issues.size(); ++i)
        out += (i ? "," : "") + issues[i];
    return out + "]";
}

class KanbanBoardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        state.createEngineTables();
        database = state.open();
        tasks = std::make_unique<LocalTaskService>(*database, &state.defaults());
        checklist = std::make_unique<ChecklistService>(*database);
        comments = std::make_unique<TaskCommentService>(*database);
        projects = std::make_unique<projects::ProjectStore>(database.get());
        model = std::make_unique<KanbanViewModel>(deps());
    }
    KanbanViewModel::Dependencies deps()
    {
        KanbanViewModel::Dependencies d;
        d.appState = &world.appState;
        d.database = database.get();
        d.tasks = tasks.get();
        d.checklist = checklist.get();
        d.comments = comments.get();
        d.projects = projects.get();
        d.github = &world.service;
        return d;
    }
    void drainQueue() { (void)database->dbQueue().read([](DatabaseConnection&) { return 0; }); }
    QString db() const { return state.databasePath(); }
    void addProject(const QString& id, const QString& remote, const QString& color = "FF8800")
    {
        execSql(db(), QString("INSERT INTO projects (id, name, remote_url, color_hex, created_at, updated_at) VALUES "
                              "('%1', '%1', '%2', '%3', '2026-01-0%4T00:00:00.000Z', '2026-01-01T00:00:00.000Z');")
                          .arg(id, remote, color)
                          .arg(++projectCount));
    }
    void addTask(const QString& id, const QString& column, const QString& created, const QString& extra = {})
    {
        execSql(db(), QString("INSERT INTO tollan_tasks (id, title, column_id, created_at, updated_at%4) VALUES "
                              "('%1', 'Task %1', '%2', '%3', '%3'%5);")
                          .arg(id, column, created, extra.isEmpty() ? "" : ", project_id", extra.isEmpty() ? "" : ", '" + extra + "'"));
    }
    QStringList idsIn(const QString& column) const
    {
        QStringList ids;
        for (const auto& c : model->columns())
            if (c.id == column)
                for (const auto& issue : c.issues)
                    ids << issue.id;
        return ids;
    }

    StateFolder state;
    GitHubWorld world;
    std::unique_ptr<HVDatabase> database;
    std::unique_ptr<LocalTaskService> tasks;
    std::unique_ptr<ChecklistService> checklist;
    std::unique_ptr<TaskCommentService> comments;
    std::unique_ptr<pellory::projects::ProjectStore> projects;
    std::unique_ptr<KanbanViewModel> model;
    int projectCount = 0;
};

UnifiedIssue item(const QString& id, IssueSource source, const QString& column = "todo")
{
    UnifiedIssue issue;
    issue.id = id;
    issue.source = source;
    issue.column = column;
    issue.title = "Fix login";
    issue.repoName = source == IssueSource::local ? "Local" : "web";
    return issue;
}

} // namespace

// ---- filters ----

struct FilterCase {
    const char* name;
    std::function<void(KanbanViewModel&)> set;
    std::function<void(UnifiedIssue&)> shape;
    IssueSource source;
    bool passes;
};

void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }

class KanbanFilters : public ::testing::TestWithParam<FilterCase> {};

TEST_P(KanbanFilters, DecideWhetherAnItemShows)
{
    // Wednesday 2026-12-30 12:00 UTC; the week crosses into 2027.
    time::ManualClock clock(QDateTime(QDate(2026, 12, 30), QTime(12, 0), Qt::UTC));
    time::ClockOverride pinned(clock);
    qputenv("TZ", "UTC");
    KanbanViewModel::Dependencies deps;
    deps.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    KanbanViewModel model(deps);
    model.taskProjectMap = {{"t1", "p1"}};
    model.taskAssigneeMap = {{"t1", "self"}};
    GetParam().set(model);
    UnifiedIssue issue = item(GetParam().source == IssueSource::local ? "local-t1" : "gh-team-web-1", GetParam().source);
    if (GetParam().shape)
        GetParam().shape(issue);
    EXPECT_EQ(model.matchesFilters(issue), GetParam().passes);
}

const auto at = [](int y, int m, int d, int h = 12, int min = 0) { return QDateTime(QDate(y, m, d), QTime(h, min), Qt::UTC); };

INSTANTIATE_TEST_SUITE_P(
    Cases, KanbanFilters,
    ::testing::Values(
        FilterCase{"SourceOther", [](auto& m) { m.sourceFilter = IssueSource::github; }, {}, IssueSource::local, false},
        FilterCase{"PriorityOther", [](auto& m) { m.priorityFilter = TaskPriority::high; }, {}, IssueSource::github, false},
        FilterCase{"SearchIgnoresCase", [](auto& m) { m.setSearchText("Fix"); }, {}, IssueSource::github, true},
        FilterCase{"SearchSpaceIsNotTrimmed", [](auto& m) { m.setSearchText(" "); },
                   [](auto& i) { i.title = "x"; i.repoName = "y"; }, IssueSource::github, false},
        FilterCase{"SearchFindsBody", [](auto& m) { m.setSearchText("stack"); }, [](auto& i) { i.body = "Stack trace"; },
                   IssueSource::github, true},
        FilterCase{"ProjectPassesGitHub", [](auto& m) { m.projectFilter = "p9"; }, {}, IssueSource::github, true},
        FilterCase{"ProjectMatches", [](auto& m) { m.projectFilter = "p1"; }, {}, IssueSource::local, true},
        FilterCase{"ProjectOther", [](auto& m) { m.projectFilter = "p2"; }, {}, IssueSource::local, false},
        FilterCase{"ProjectEmptyMap", [](auto& m) { m.projectFilter = "p1"; m.taskProjectMap.clear(); }, {},
                   IssueSource::local, false},
        FilterCase{"AssigneeMatches", [](auto& m) { m.assigneeFilter = "self"; }, {}, IssueSource::local, true},
        FilterCase{"AssigneeOther", [](auto& m) { m.assigneeFilter = "agent-1"; }, {}, IssueSource::local, false},
        FilterCase{"EffortMissing", [](auto& m) { m.effortFilter = TaskEffort::m; }, {}, IssueSource::local, false},
        FilterCase{"EffortPassesGitHub", [](auto& m) { m.effortFilter = TaskEffort::m; }, {}, IssueSource::github, true},
        FilterCase{"OverdueAtMidnightIsNot", [](auto& m) { m.dueDateFilter = DueDateFilter::overdue; },
                   [&](auto& i) { i.dueDate = at(2026, 12, 30, 0, 0); }, IssueSource::local, false},
        FilterCase{"OverdueYesterday", [](auto& m) { m.dueDateFilter = DueDateFilter::overdue; },
                   [&](auto& i) { i.dueDate = at(2026, 12, 29, 23, 59); }, IssueSource::local, true},
        FilterCase{"Today", [](auto& m) { m.dueDateFilter = DueDateFilter::today; },
                   [&](auto& i) { i.dueDate = at(2026, 12, 30, 23, 0); }, IssueSource::local, true},
        FilterCase{"ThisWeekAcrossNewYear", [](auto& m) { m.dueDateFilter = DueDateFilter::thisWeek; },
                   [&](auto& i) { i.dueDate = at(2027, 1, 2); }, IssueSource::local, true},
        FilterCase{"NextSundayIsNextWeekInUS", [](auto& m) { m.dueDateFilter = DueDateFilter::thisWeek; },
                   [&](auto& i) { i.dueDate = at(2027, 1, 3); }, IssueSource::local, false},
        FilterCase{"NoDueDatePassesGitHub", [](auto& m) { m.dueDateFilter = DueDateFilter::noDueDate; },
                   [&](auto& i) { i.dueDate = at(2027, 1, 3); }, IssueSource::github, true},
        FilterCase{"NoDueDateRejectsDated", [](auto& m) { m.dueDateFilter = DueDateFilter::noDueDate; },
                   [&](auto& i) { i.dueDate = at(2027, 1, 3); }, IssueSource::local, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KanbanWeek, MondayFirstLocaleEndsTheWeekOnSunday)
{
    time::ManualClock clock(QDateTime(QDate(2026, 12, 30), QTime(12, 0), Qt::UTC));
    time::ClockOverride pinned(clock);
    KanbanViewModel::Dependencies deps;
    deps.locale = QLocale(QLocale::German, QLocale::Germany);
    KanbanViewModel model(deps);
    model.dueDateFilter = DueDateFilter::thisWeek;
    UnifiedIssue sunday = item("local-a", IssueSource::local);
    sunday.dueDate = QDateTime(QDate(2027, 1, 3), QTime(12, 0), Qt::UTC);
    UnifiedIssue monday = sunday;
    monday.dueDate = QDateTime(QDate(2026, 12, 28), QTime(12, 0), Qt::UTC);
    UnifiedIssue sundayBefore = sunday;
    sundayBefore.dueDate = QDateTime(QDate(2026, 12, 27), QTime(12, 0), Qt::UTC);
    EXPECT_TRUE(model.matchesFilters(sunday));
    EXPECT_TRUE(model.matchesFilters(monday));
    EXPECT_FALSE(model.matchesFilters(sundayBefore));
}

TEST(KanbanColumns, StableOrderHiddenColumnsAndNeighbours)
{
    KanbanViewModel model(KanbanViewModel::Dependencies{});
    QList<KanbanColumnConfig> configs{{"done", "Done", "kanban:done", 2, "#3DCA77", false},
                                      {"todo", "Todo", "kanban:todo", 0, "#7C6FF7", false},
                                      {"review", "Review", "kanban:review", 1, "#4361EE", true},
                                      {"also", "Also", "kanban:also", 2, "#FFFFFF", false}};
    model.setColumnConfigs(configs);
    model.rebuildColumns({item("a", IssueSource::github, "review"), item("b", IssueSource::github, "todo"),
                          item("c", IssueSource::github, "nowhere")});
    QStringList all;
    for (const auto& c : model.columns())
        all << c.id;
    EXPECT_EQ(all, (QStringList{"todo", "review", "done", "also"}));
    EXPECT_EQ(model.columnIds(), (QStringList{"todo", "done", "also"}));
    EXPECT_EQ(model.hiddenColumnCount(), 1);
    EXPECT_EQ(model.nextColumnId("todo"), "done");
    EXPECT_EQ(model.previousColumnId("todo"), QString());
    EXPECT_EQ(model.nextColumnId("also"), QString());
    EXPECT_EQ(model.nextColumnId("review"), QString());
    EXPECT_TRUE(model.issueWithId("a").has_value()); // hidden column still searched
    EXPECT_FALSE(model.issueWithId("c").has_value());
    model.setShowHiddenColumns(true);
    EXPECT_EQ(model.nextColumnId("todo"), "review");
    model.setSearchText("zzz");
    ASSERT_EQ(model.visibleColumns().size(), 4);
    EXPECT_TRUE(model.visibleColumns()[0].issues.isEmpty());

    QSignalSpy filters(&model, &KanbanViewModel::filtersChanged);
    model.setSearchText("zzz");
    EXPECT_EQ(filters.count(), 0);
}

// ---- load, moves and changes ----

TEST_F(KanbanBoardTest, LoadPutsGitHubIssuesFirstInCompletionOrderThenLocalNewestFirst)
{
    addProject("p1", "https://github.com/team/slow.git");
    addProject("p2", "git@github.com:team/web.git", "00AAFF");
    runTask(projects->load());
    addTask("old", "todo", "2026-01-01T00:00:00.000Z", "p2");
    addTask("new", "todo", "2026-02-01T00:00:00.000Z");
    execSql(db(), "INSERT INTO checklist_items (id, task_id, text, is_done, sort_order, created_at) VALUES "
                  "('c1', 'old', 'a', 1, 0, 'x'), ('c2', 'old', 'b', 0, 1, 'x');"
                  "INSERT INTO task_comments (id, task_id, body, created_at) VALUES ('m1', 'new', 'hi', 'x');");
    // The first repository answers last.
    world.github.on("/repos/team/slow/issues", FakeHttpServer::Response(200)
                                                   .header("Content-Type", "application/json")
                                                   .pause(300ms)
                                                   .body(issueList({issueJson(1, "Slow", {"kanban:todo"})})));
    world.github.on("/repos/team/web/issues",
                    FakeHttpServer::Response::json(200, issueList({issueJson(7, "Both", {"bug", "kanban:todo", "kanban:done"}),
                                                                   issueJson(8, "Plain", {"bug"})})));
    runTask(model->load());
    EXPECT_FALSE(model->isLoading());
    EXPECT_EQ(idsIn("todo"), (QStringList{"gh-team-web-7", "gh-team-slow-1", "local-new", "local-old"}));
    EXPECT_EQ(idsIn("backlog"), (QStringList{"gh-team-web-8"}));
    const auto old = model->issueWithId("local-old");
    ASSERT_TRUE(old.has_value());
    EXPECT_EQ(old->checklistProgress, (std::pair<qint64, qint64>{1, 2}));
    EXPECT_EQ(old->projectColorHex, QStringLiteral("00AAFF"));
    EXPECT_EQ(model->issueWithId("local-new")->commentCount, 1);
    EXPECT_FALSE(model->issueWithId("local-new")->checklistProgress.has_value());
    EXPECT_EQ(model->taskProjectMap.value("old"), "p2");
}

TEST_F(KanbanBoardTest, OneFailingRepositoryDropsAllGitHubIssuesAndSetsTheMessage)
{
    addProject("p1", "https://github.com/team/web");
    addProject("p2", "https://github.com/team/broken");
    runTask(projects->load());
    addTask("t1", "todo", "2026-01-01T00:00:00.000Z");
    world.github.on("/repos/team/web/issues", FakeHttpServer::Response::json(200, issueList({issueJson(1, "A", {})})));
    world.github.on("/repos/team/broken/issues", FakeHttpServer::Response::json(500, R"({"message":"boom"})"));
    runTask(model->load());
    EXPECT_EQ(idsIn("todo"), (QStringList{"local-t1"}));
    EXPECT_TRUE(idsIn("backlog").isEmpty());
    EXPECT_FALSE(model->errorMessage().value_or(QString()).isEmpty());
}

TEST_F(KanbanBoardTest, NoTokenMeansNoRequestAndALoadDuringALoadIsDropped)
{
    addProject("p1", "https://github.com/team/web");
    runTask(projects->load());
    world.appState.setGithubToken(QString());
    QSignalSpy loading(model.get(), &KanbanViewModel::isLoadingChanged);
    auto first = model->load();
    auto second = model->load(); // returns at once
    runTask(std::move(second));
    EXPECT_EQ(loading.count(), 1);
    runTask(std::move(first));
    EXPECT_EQ(loading.count(), 2);
    EXPECT_TRUE(world.github.requests().isEmpty());
    EXPECT_FALSE(model->errorMessage().has_value());
    EXPECT_EQ(model->columns().size(), 6);
}

TEST_F(KanbanBoardTest, MovingAGitHubIssueReplacesOnlyColumnLabels)
{
    addProject("p1", "https://github.com/team/web");
    runTask(projects->load());
    world.github.on("/repos/team/web/issues", FakeHttpServer::Response::json(200, issueList({issueJson(3, "A", {"bug", "kanban:backlog"})})));
    runTask(model->load());
    world.github.on("GET", "/repos/team/web/issues/3", FakeHttpServer::Response::json(200, issueJson(3, "A", {"bug", "kanban:backlog"})));
    world.github.on("PUT", "/repos/team/web/issues/3/labels", FakeHttpServer::Response::json(200, "[]"));
    const auto issue = model->issueWithId("gh-team-web-3");
    ASSERT_TRUE(issue.has_value());
    runTask(model->moveIssue(*issue, "todo"));
    EXPECT_EQ(idsIn("todo"), (QStringList{"gh-team-web-3"}));
    const auto& put = world.github.requests().last();
    ASSERT_EQ(put.method, "PUT");
    EXPECT_EQ(QJsonDocument::fromJson(put.body).object().value("labels").toArray(), (QJsonArray{"bug", "kanban:todo"}));
}

TEST_F(KanbanBoardTest, AFailedMoveKeepsTheCardMovedAndSetsTheMessage)
{
    UnifiedIssue issue = item("gh-team-web-4", IssueSource::github, "backlog");
    issue.remoteNumber = 4;
    issue.repoOwner = "team";
    issue.repoSlug = "web";
    model->rebuildColumns({issue});
    world.github.on("/repos/team/web/issues/4", FakeHttpServer::Response::json(404, R"({"message":"Not Found"})"));
    runTask(model->moveIssue(issue, "done"));
    EXPECT_EQ(idsIn("done"), (QStringList{"gh-team-web-4"}));
    EXPECT_TRUE(model->errorMessage().has_value());
}

TEST_F(KanbanBoardTest, LocalMoveQuickAddAndDeleteWriteTheDatabase)
{
    addTask("t1", "todo", "2026-01-01T00:00:00.000Z");
    runTask(model->load());
    runTask(model->moveIssue(*model->issueWithId("local-t1"), "done"));
    model->quickAdd("Write docs", "backlog");
    ASSERT_EQ(idsIn("backlog").size(), 1);
    const QString added = idsIn("backlog").first();
    EXPECT_EQ(model->selectedIssue()->id, added);
    drainQueue();
    EXPECT_EQ(queryValue(db(), "SELECT column_id FROM tollan_tasks WHERE id = 't1'"), "done");
    EXPECT_EQ(queryRows(db(), QString("SELECT title, priority, column_id FROM tollan_tasks WHERE id = '%1'").arg(taskIdOf(added))),
              (QList<QStringList>{{"Write docs", "1", "backlog"}}));
    model->deleteTask(added);
    EXPECT_FALSE(model->selectedIssue().has_value());
    drainQueue();
    EXPECT_EQ(queryValue(db(), "SELECT COUNT(*) FROM tollan_tasks"), "1");
}

TEST_F(KanbanBoardTest, PromotionSwapsTheCardOnlyAfterGitHubAnswers)
{
    addTask("t1", "todo", "2026-01-01T00:00:00.000Z");
    runTask(model->load());
    model->select("local-t1");
    world.github.enqueue(FakeHttpServer::Response::json(422, R"({"message":"Validation Failed"})"));
    EXPECT_ANY_THROW(runTask(model->promoteToGitHub(*model->issueWithId("local-t1"), "team", "web", QString("kanban:todo"))));
    drainQueue();
    EXPECT_EQ(queryValue(db(), "SELECT COUNT(*) FROM tollan_tasks"), "1");
    EXPECT_EQ(model->selectedIssue()->id, "local-t1");

    world.github.enqueue(FakeHttpServer::Response::json(201, issueJson(42, "Task t1", {"kanban:todo"})));
    const auto created = runTask(model->promoteToGitHub(*model->issueWithId("local-t1"), "team", "web", QString("kanban:todo")));
    EXPECT_EQ(created.number, 42);
    EXPECT_EQ(idsIn("todo"), (QStringList{"gh-team-web-42"}));
    EXPECT_EQ(model->selectedIssue()->id, "gh-team-web-42");
    const auto& post = world.github.requests().last();
    EXPECT_EQ(post.method, "POST");
    EXPECT_EQ(post.path(), "/repos/team/web/issues");
    EXPECT_EQ(QJsonDocument::fromJson(post.body).object(),
              (QJsonObject{{"title", "Task t1"}, {"labels", QJsonArray{"kanban:todo"}}}));
    drainQueue();
    EXPECT_EQ(queryValue(db(), "SELECT COUNT(*) FROM tollan_tasks"), "0");
}

TEST_F(KanbanBoardTest, PromoteFromThePanelToastsTheOutcome)
{
    addProject("p1", "https://github.com/team/web");
    runTask(projects->load());
    addTask("t1", "todo", "2026-01-01T00:00:00.000Z", "p1");
    world.appState.setGithubToken(QString()); // a local load: no listing requests
    runTask(model->load());
    EXPECT_EQ(model->promotionTarget("local-t1"), QString());
    world.appState.setGithubToken("t0ken");
    EXPECT_EQ(model->promotionTarget("local-t1"), "team/web");

    auto lastToast = [] {
        const auto& toasts = ToastManager::shared().toasts();
        return toasts.isEmpty() ? QString() : toasts.last().message;
    };
    world.github.enqueue(FakeHttpServer::Response::json(422, R"({"message":"Validation Failed"})"));
    model->promote("local-t1");
    ASSERT_TRUE(pollUntil([&] { return lastToast().startsWith("Failed: "); }));
    EXPECT_TRUE(model->issueWithId("local-t1").has_value());
    world.github.enqueue(FakeHttpServer::Response::json(201, issueJson(9, "Task t1", {})));
    model->promote("local-t1");
    ASSERT_TRUE(pollUntil([&] { return lastToast() == "Created GitHub issue #9"; }));
    EXPECT_TRUE(model->issueWithId("gh-team-web-9").has_value());
}

TEST_F(KanbanBoardTest, TheDetailPanelPromotesToItsChosenProjectWithTheColumnLabel)
{
    addProject("p1", "https://github.com/team/web");
    runTask(projects->load());
    addTask("t1", "todo", "2026-01-01T00:00:00.000Z");
    world.appState.setGithubToken(QString());
    runTask(model->load());
    world.appState.setGithubToken("t0ken");
    model->select("local-t1");
    auto* detail = qobject_cast<TaskDetailModel*>(model->detailModel());
    ASSERT_NE(detail, nullptr);
    runTask(detail->load()); // the panel's own read has landed too
    EXPECT_EQ(detail->promotion(), ""); // no project chosen
    detail->selectProject("p1");
    EXPECT_EQ(detail->promotion(), "enabled");

    QList<QUrl> opened;
    UrlOpener::shared().setBrowser([&opened](const QUrl& url) { opened.append(url); return true; });
    auto lastToast = [] {
        const auto& toasts = ToastManager::shared().toasts();
        return toasts.isEmpty() ? QString() : toasts.last().message;
    };
    world.github.enqueue(FakeHttpServer::Response::json(422, R"({"message":"Validation Failed"})"));
    detail->promote();
    EXPECT_TRUE(detail->isPromoting());
    detail->promote(); // one request at a time
    ASSERT_TRUE(pollUntil([&] { return lastToast().startsWith("Failed: "); }));
    EXPECT_FALSE(detail->isPromoting());
    EXPECT_TRUE(opened.isEmpty());
    const QByteArray sent = world.github.requests().last().body;
    EXPECT_TRUE(sent.contains("\"labels\":[\"kanban:todo\"]")) << sent.toStdString();

    world.github.enqueue(FakeHttpServer::Response::json(201, issueJson(42, "Task t1", {"kanban:todo"})));
    detail->promote();
    ASSERT_TRUE(pollUntil([&] { return lastToast() == "Created GitHub issue #42"; })) << lastToast().toStdString();
    EXPECT_EQ(opened, QList<QUrl>{QUrl("https://github.test/i/42")});
    EXPECT_EQ(model->selectedIssueId(), "gh-team-web-42");
    UrlOpener::shared().setBrowser({});
}
