// The dashboard's view model over a real tasks table, a loopback engine and a
// sprint plan in its own settings file.

#include "tasks/pm/ProjectManagerViewModel.h"

#include "DataTestSupport.h"
#include "core/time/Clock.h"
#include "data/database/LocalTaskService.h"
#include "data/projects/ProjectStore.h"
#include "engine/client/MarrowbyAPI.h"
#include "state/AppState.h"
#include "support/ClosedPort.h"
#include "support/FakeHttpServer.h"
#include "support/RunTask.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using namespace pellory;
using namespace pellory::data;
using namespace pellory::tasks;
using namespace pellory::tasks::pm;
using pellory::test::FakeHttpServer;

namespace {

const QDateTime kNow(QDate(2026, 3, 20), QTime(12, 0), Qt::UTC);

class NoCredentials : public CredentialAccess {
public:
    std::optional<QString> load(const QString&) override { return std::nullopt; }
    bool save(const QString&, const QString&) override { return true; }
};

HVTask task(const QString& id, const QString& column, const QString& project, std::optional<TaskEffort> effort)
{
    HVTask made;
    made.id = id;
    made.title = QStringLiteral("Task ") + id;
    made.columnId = column;
    made.projectId = project;
    made.effort = effort;
    made.createdAt = kNow;
    made.updatedAt = kNow;
    return made;
}

class ProjectManagerViewModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.createEngineTables();
        database = folder.open();
        tasks = std::make_unique<LocalTaskService>(*database, &folder.defaults());
        store = std::make_unique<projects::ProjectStore>(database.get());
        sprintSettings = std::make_unique<Settings>(folder.path() + QStringLiteral("/sprints.ini"));
        sprints = std::make_unique<SprintService>(*sprintSettings);
        sprints->sprints = {Sprint{QStringLiteral("s1"), QStringLiteral("One"), {}, {}, {}, {"b"}, SprintStatus::active}};
        sprints->milestones = {SprintMilestone{QStringLiteral("m1"), QStringLiteral("Ship"), kNow.addDays(-2), {"c"}, false}};
        appSettings = std::make_unique<Settings>(folder.path() + QStringLiteral("/app.ini"));
        state = std::make_unique<AppState>(*appSettings, std::make_shared<NoCredentials>());

        for (const char* id : {"p2", "p1"}) {
            HVProject project;
            project.id = QString::fromLatin1(id);
            project.name = project.id;
            store->addProject(project); // tasks point at the rows
        }
        tasks->createTask(task("a", "done", "p1", TaskEffort::xl));
        tasks->createTask(task("b", "in-progress", "p1", std::nullopt));
        tasks->createTask(task("c", "blocked", "p2", TaskEffort::xs));
        (void)database->dbQueue().read([](DatabaseConnection&) { return 0; });
    }
    ProjectManagerViewModel::Dependencies deps()
    {
        return {store.get(), tasks.get(), sprints.get(), state.get()};
    }

    time::ManualClock clock{kNow};
    time::ClockOverride pinned{clock};
    test::StateFolder folder;
    std::unique_ptr<HVDatabase> database;
    std::unique_ptr<LocalTaskService> tasks;
    std::unique_ptr<projects::ProjectStore> store;
    std::unique_ptr<Settings> sprintSettings;
    std::unique_ptr<SprintService> sprints;
    std::unique_ptr<Settings> appSettings;
    std::unique_ptr<AppState> state;
};

} // namespace

TEST_F(ProjectManagerViewModelTest, LoadGathersEveryInputAndDerivesTheFigures)
{
    FakeHttpServer engine;
    engine.on("/api/usage/summary", FakeHttpServer::Response::json(200, R"({"total_cost_usd":95.0})"));
    engine.on("/api/budget/agents", FakeHttpServer::Response::json(
        200, R"({"agents":[{"agent_id":"x","daily_limit":60},{"agent_id":"y"},{"agent_id":"z","daily_limit":40}]})"));
    engine::MarrowbyAPI::Connection::configure(engine.url("/"), QStringLiteral("t"));

    ProjectManagerViewModel model(deps());
    QSignalSpy loading(&model, &ProjectManagerViewModel::isLoadingChanged);
    test::runTask(model.load());
    EXPECT_EQ(loading.count(), 2);
    EXPECT_FALSE(model.isLoading());
    ASSERT_EQ(model.projects().size(), 2);
    EXPECT_EQ(model.projects().front().id, QStringLiteral("p1"));
    EXPECT_EQ(model.taskStats(), (TaskProgressStats{3, 1, 1, 0, 1, 0}));
    EXPECT_EQ(model.budgetOverview(), (BudgetOverview{11, 8, 95, 100}));
    ASSERT_TRUE(model.activeSprint());
    EXPECT_EQ(model.milestones().size(), 1);
    // One overdue milestone, a third of the tasks blocked, spend 95 %: red through the blocked share.
    EXPECT_EQ(model.healthStatus(), RAGStatus::red);
    EXPECT_EQ(model.risks().size(), 2); // blocked c, milestone m1
}

TEST_F(ProjectManagerViewModelTest, SelectionFiltersWithoutReadingAgainAndEveryAssignmentRecomputes)
{
    test::ClosedPort closed;
    engine::MarrowbyAPI::Connection::configure(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(closed.port())),
                                               std::nullopt);
    ProjectManagerViewModel model(deps());
    test::runTask(model.load(), std::chrono::seconds(30));
    EXPECT_FALSE(model.isLoading());
    EXPECT_EQ(model.budgetOverview().agentSpentUSD, 0);
    EXPECT_EQ(model.budgetOverview().agentBudgetUSD, 0);

    model.setSelectedProjectId(QStringLiteral("p1"));
    EXPECT_EQ(model.taskStats().total, 2);
    EXPECT_EQ(model.budgetOverview().plannedPoints, 10);
    EXPECT_TRUE(model.milestones().isEmpty()); // m1 holds only c, of p2
    ASSERT_TRUE(model.activeSprint());
    EXPECT_EQ(model.healthStatus(), RAGStatus::green);
    EXPECT_TRUE(model.actionItems().isEmpty());

    // Same value again: the approvals count is read afresh.
    state->setPendingApprovalCount(2);
    model.setSelectedProjectId(QStringLiteral("p1"));
    ASSERT_EQ(model.actionItems().size(), 1);
    EXPECT_EQ(model.actionItems().front().title, QStringLiteral("2 pending agent approvals"));

    model.setSelectedProjectId(QStringLiteral("nothing"));
    EXPECT_EQ(model.taskStats(), TaskProgressStats{});
    EXPECT_FALSE(model.activeSprint());
    EXPECT_TRUE(model.milestones().isEmpty());

    model.setSelectedProjectId(std::nullopt);
    EXPECT_EQ(model.taskStats().total, 3);
    EXPECT_EQ(model.healthStatus(), RAGStatus::red);
}
