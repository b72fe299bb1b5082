// The "Projects" tab: where its presses lead, the project choice, the edit
// sheet's save and reload, and the drawn screen offscreen.

#include "tasks/pm/ProjectManagerDashboardModel.h"

#include "DataTestSupport.h"
#include "core/time/Clock.h"
#include "data/database/LocalTaskService.h"
#include "data/projects/ProjectStore.h"
#include "engine/client/MarrowbyAPI.h"
#include "projects/edit/ProjectEditSheetModel.h"
#include "state/AppSection.h"
#include "state/AppState.h"
#include "support/ClosedPort.h"
#include "support/QmlScene.h"
#include "support/RunTask.h"
#include "support/WaitUntil.h"
#include "tasks/pm/ProjectManagerViewModel.h"

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>

using namespace pellory;
using namespace pellory::data;
using namespace pellory::tasks;
using namespace pellory::tasks::pm;

namespace {

const QDateTime kNow(QDate(2026, 3, 20), QTime(12, 0), Qt::UTC);

class NoCredentials : public CredentialAccess {
public:
    std::optional<QString> load(const QString&) override { return std::nullopt; }
    bool save(const QString&, const QString&) override { return true; }
};

HVTask task(const QString& id, const QString& column, const QString& project)
{
    HVTask made;
    made.id = id;
    made.title = QStringLiteral("Task ") + id;
    made.columnId = column;
    made.projectId = project;
    made.createdAt = kNow;
    made.updatedAt = kNow;
    return made;
}

class DashboardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::MarrowbyAPI::Connection::configure(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(closed.port())), std::nullopt);
        folder.createEngineTables();
        database = folder.open();
        tasks = std::make_unique<LocalTaskService>(*database, &folder.defaults());
        store = std::make_unique<projects::ProjectStore>(database.get());
        sprintSettings = std::make_unique<Settings>(folder.path() + QStringLiteral("/sprints.ini"));
        sprints = std::make_unique<SprintService>(*sprintSettings);
        sprints->sprints.clear();
        sprints->milestones = {SprintMilestone{QStringLiteral("m1"), QStringLiteral("Ship"), kNow.addDays(2), {"a"}, false}};
        appSettings = std::make_unique<Settings>(folder.path() + QStringLiteral("/app.ini"));
        state = std::make_unique<AppState>(*appSettings, std::make_shared<NoCredentials>());
        for (const char* id : {"p2", "p1"}) {
            HVProject project;
            project.id = QString::fromLatin1(id);
            project.name = QStringLiteral("Project ") + project.id;
            project.colorHex = QStringLiteral("#00e676");
            project.folderPath = folder.path() + QStringLiteral("/") + project.id;
            store->addProject(project);
        }
        tasks->createTask(task("a", "blocked", "p1"));
        tasks->createTask(task("b", "done", "p2"));
        (void)database->dbQueue().read([](DatabaseConnection&) { return 0; });
        model = std::make_unique<ProjectManagerDashboardModel>(
            ProjectManagerDashboardModel::Dependencies{store.get(), tasks.get(), sprints.get(), state.get()});
    }

    void loadNow() { test::runTask(model->viewModel().load()); }

    test::ClosedPort closed;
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
    std::unique_ptr<ProjectManagerDashboardModel> model;
};

} // namespace

TEST_F(DashboardTest, PlaceholderOnlyWhileTheFirstLoadHasCountedNothing)
{
    QList<bool> seen;
    QObject::connect(model.get(), &ProjectManagerDashboardModel::figuresChanged,
                     [&] { seen.append(model->showPlaceholder()); });
    loadNow();
    EXPECT_TRUE(seen.contains(true));
    EXPECT_FALSE(model->showPlaceholder());
    EXPECT_EQ(model->taskStats().value("total").toInt(), 2);
    // A reload keeps the figures: no placeholder on the way.
    seen.clear();
    loadNow();
    EXPECT_FALSE(seen.contains(true));
}

TEST_F(DashboardTest, BoardDrillDownSetsTheFilterOnlyForAChosenProject)
{
    loadNow();
    QSignalSpy navigate(model.get(), &ProjectManagerDashboardModel::navigate);
    model->showBoardForSelectedProject();
    EXPECT_EQ(state->pendingProjectFilter(), std::nullopt);
    ASSERT_EQ(navigate.count(), 1);
    EXPECT_EQ(navigate.at(0).at(0).toString(), QStringLiteral("board"));
    EXPECT_FALSE(model->canEditProject());

    model->setSelectedProjectId(QStringLiteral("p1"));
    EXPECT_TRUE(model->canEditProject());
    EXPECT_EQ(model->editToolTip(), QStringLiteral("Edit \"Project p1\""));
    EXPECT_EQ(model->taskStats().value("total").toInt(), 1);
    model->showBoardForSelectedProject();
    EXPECT_EQ(state->pendingProjectFilter(), QStringLiteral("p1"));
}

TEST_F(DashboardTest, RiskAndActionItemPresses)
{
    loadNow();
    model->setSelectedProjectId(QStringLiteral("p2"));
    QSignalSpy navigate(model.get(), &ProjectManagerDashboardModel::navigate);
    model->selectRisk({{"id", "r"}, {"taskId", QVariant()}});
    EXPECT_EQ(navigate.count(), 0);
    model->selectRisk({{"id", "r"}, {"taskId", "a"}});
    EXPECT_EQ(navigate.count(), 1);
    EXPECT_EQ(state->pendingProjectFilter(), QStringLiteral("p2"));

    state->setPendingProjectFilter(std::nullopt);
    model->selectActionItem({{"id", "blocked-a"}, {"projectId", QVariant()}});
    EXPECT_EQ(model->selectedProjectId(), QStringLiteral("p2"));
    EXPECT_EQ(state->pendingProjectFilter(), QStringLiteral("p2"));

    model->selectActionItem({{"id", "blocked-a"}, {"projectId", "p1"}});
    EXPECT_EQ(model->selectedProjectId(), QStringLiteral("p1"));
    EXPECT_EQ(state->pendingProjectFilter(), QStringLiteral("p1"));
    EXPECT_EQ(navigate.count(), 3);

    model->showSprintPlanner();
    EXPECT_EQ(navigate.last().at(0).toString(), QStringLiteral("sprint"));
    model->openAgentHub();
    EXPECT_EQ(state->selectedSection(), AppSection::vuvuzeriHub);
}

TEST_F(DashboardTest, MilestonePressesGoToTheSprintService)
{
    model->toggleMilestone(QStringLiteral("m1"));
    EXPECT_TRUE(sprints->milestones.front().isCompleted);
    model->deleteMilestone(QStringLiteral("m1"));
    EXPECT_TRUE(sprints->milestones.isEmpty());
}

TEST_F(DashboardTest, EditSheetSaveStoresTheProjectAndReloads)
{
    loadNow();
    EXPECT_EQ(model->makeEditSheet(model.get()), nullptr);
    model->setSelectedProjectId(QStringLiteral("p1"));
    projects::ProjectEditSheetModel* sheet = model->makeEditSheet(model.get());
    ASSERT_TRUE(sheet);
    sheet->loadFromProject();
    sheet->setName(QStringLiteral("Renamed"));
    sheet->save();
    EXPECT_EQ(store->projects().size(), 2);
    const QList<HVProject> stored = store->projects();
    EXPECT_TRUE(std::any_of(stored.begin(), stored.end(),
                            [](const HVProject& p) { return p.name == QStringLiteral("Renamed"); }));
    test::runTask([&]() -> QCoro::Task<> {
        co_await test::waitUntil(model.get(), &ProjectManagerDashboardModel::figuresChanged,
                                 [&] { return model->editToolTip() == QStringLiteral("Edit \"Renamed\"") && !model->isLoading(); });
    }());
    EXPECT_EQ(model->selectedProjectId(), QStringLiteral("p1"));
}

TEST_F(DashboardTest, ScreenShowsCardsAndTheEditButtonForAChosenProject)
{
    loadNow();
    test::QmlScene scene(QSize(1400, 900));
    ASSERT_TRUE(scene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/Tasks/Pm/ProjectManagerDashboardView.qml")),
                                {{"model", QVariant::fromValue(model.get())}, {"loadOnShow", false}}));
    QQuickItem* root = scene.rootItem();
    auto child = [root](const char* name) { return root->findChild<QQuickItem*>(QString::fromLatin1(name)); };
    EXPECT_FALSE(child("placeholder")->isVisible());
    EXPECT_TRUE(child("cards")->isVisible());
    EXPECT_FALSE(child("editProjectButton")->isVisible());
    EXPECT_EQ(child("milestoneWidget")->property("milestones").toList().size(), 1);
    EXPECT_EQ(child("projectPicker")->property("count").toInt(), 3);
    model->setSelectedProjectId(QStringLiteral("p1"));
    EXPECT_TRUE(child("editProjectButton")->isVisible());
    EXPECT_EQ(child("editProjectButton")->property("toolTip").toString(), QStringLiteral("Edit \"Project p1\""));
    EXPECT_EQ(child("projectPicker")->property("currentIndex").toInt(), 1);

    // The edit sheet and the milestone sheet open over the screen.
    scene.rootObject()->setProperty("showEditProject", true);
    QCoreApplication::processEvents();
    std::function<QQuickItem*(QQuickItem*)> findName = [&](QQuickItem* item) -> QQuickItem* {
        if (item->objectName() == QStringLiteral("nameField"))
            return item;
        for (QQuickItem* child : item->childItems()) {
            if (QQuickItem* found = findName(child))
                return found;
        }
        return nullptr;
    };
    QQuickItem* editPopupContent = findName(scene.window()->contentItem());
    ASSERT_TRUE(editPopupContent);
    EXPECT_EQ(editPopupContent->property("text").toString(), QStringLiteral("Project p1"));
    scene.rootObject()->setProperty("showEditProject", false);
    scene.rootObject()->setProperty("showMilestoneSheet", true);
    QCoreApplication::processEvents();
    scene.rootObject()->setProperty("showMilestoneSheet", false);

    QString navigated;
    QObject::connect(model.get(), &ProjectManagerDashboardModel::navigate, [&](const QString& tab) { navigated = tab; });
    QMetaObject::invokeMethod(model.get(), "showSprintPlanner");
    EXPECT_EQ(navigated, QStringLiteral("sprint"));
    scene.expectNoWarnings();
}
