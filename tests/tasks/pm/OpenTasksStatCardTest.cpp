// The open tasks stat card: its counts over the real tasks table and its view offscreen.

#include "tasks/pm/OpenTasksStatCard.h"

#include "DataTestSupport.h"
#include "data/database/LocalTaskService.h"
#include "support/PollUntil.h"
#include "support/QmlScene.h"
#include "support/RunTask.h"

#include <gtest/gtest.h>

#include <QQuickItem>

using namespace pellory;
using namespace pellory::data;
using pellory::tasks::OpenTasksStatCard;
using pellory::tasks::OpenTasksStatModel;

namespace {

class MemoryCredentials : public CredentialAccess {
public:
    std::optional<QString> load(const QString&) override { return std::nullopt; }
    bool save(const QString&, const QString&) override { return true; }
};

HVTask task(const QString& id, const QString& column)
{
    HVTask made;
    made.id = id;
    made.title = id;
    made.columnId = column;
    made.createdAt = QDateTime::currentDateTimeUtc();
    made.updatedAt = made.createdAt;
    return made;
}

QList<HVTask> tasksIn(const QStringList& columns)
{
    QList<HVTask> out;
    for (const QString& column : columns)
        out.append(task(QStringLiteral("t%1").arg(out.size()), column));
    return out;
}

struct CountCase {
    const char* name;
    QStringList columns;
    int open;
    int inProgress;
};
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

class OpenTaskCountsTest : public ::testing::TestWithParam<CountCase> { };

class OpenTasksCardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.createEngineTables();
        database = folder.open();
        service = std::make_unique<LocalTaskService>(*database, &folder.defaults());
        settings = std::make_unique<Settings>(folder.path() + QStringLiteral("/pellory.ini"));
        state = std::make_unique<AppState>(*settings, std::make_shared<MemoryCredentials>());
        LocalTaskService* tasks = service.get();
        OpenTasksStatModel::setSharedReader([tasks] { return tasks->fetchAllTasks(); });
    }
    void TearDown() override { OpenTasksStatModel::setSharedReader({}); }
    void add(const QStringList& columns)
    {
        for (const HVTask& made : tasksIn(columns)) {
            HVTask unique = made;
            unique.id += QString::number(++m_next);
            service->createTask(unique);
        }
        (void)database->dbQueue().read([](DatabaseConnection&) { return 0; });
    }

    test::StateFolder folder;
    std::unique_ptr<HVDatabase> database;
    std::unique_ptr<LocalTaskService> service;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<AppState> state;
    int m_next = 0;
};

} // namespace

TEST_P(OpenTaskCountsTest, CountsEveryColumnButDoneAsOpen)
{
    const CountCase& c = GetParam();
    EXPECT_EQ(OpenTasksStatCard::counts(tasksIn(c.columns)), (OpenTasksStatCard::Counts{c.open, c.inProgress}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OpenTaskCountsTest,
    ::testing::Values(CountCase{"empty", {}, 0, 0},
                      CountCase{"threeColumns", {"backlog", "in-progress", "done"}, 2, 1},
                      CountCase{"doneInOtherCase", {"Done", "done"}, 1, 0},
                      CountCase{"userColumn", {"qa-review", "In-Progress"}, 2, 0},
                      CountCase{"allInProgress", {"in-progress", "in-progress"}, 2, 2}),
    [](const ::testing::TestParamInfo<CountCase>& info) { return std::string(info.param.name); });

TEST(OpenTasksCatalogueTest, EntryIsTheStatCard)
{
    const ComponentMetadata& entry = OpenTasksStatCard::metadata();
    EXPECT_EQ(entry.id, QStringLiteral("open-tasks-stat"));
    EXPECT_EQ(entry.displayName, QStringLiteral("Open Tasks"));
    EXPECT_EQ(entry.description, QStringLiteral("Count of open local tasks at a glance"));
}

TEST_F(OpenTasksCardTest, CountsTheRowsOfTheTasksTable)
{
    add({QStringLiteral("backlog"), QStringLiteral("in-progress"), QStringLiteral("done")});
    OpenTasksStatModel model;
    test::runTask(model.loadCountsTask());
    EXPECT_EQ(model.openCount(), 2);
    EXPECT_EQ(model.inProgressCount(), 1);
}

TEST_F(OpenTasksCardTest, AFailedReadShowsZeroes)
{
    add({QStringLiteral("backlog"), QStringLiteral("in-progress")});
    OpenTasksStatModel model;
    test::runTask(model.loadCountsTask());
    ASSERT_EQ(model.openCount(), 2);
    test::execSql(folder.databasePath(), QStringLiteral("DROP TABLE tollan_tasks;"));
    test::runTask(model.loadCountsTask());
    EXPECT_EQ(model.openCount(), 0);
    EXPECT_EQ(model.inProgressCount(), 0);
}

TEST_F(OpenTasksCardTest, ViewShowsTheCountsAndAPressOpensProjectManagement)
{
    add({QStringLiteral("backlog"), QStringLiteral("in-progress"), QStringLiteral("done")});
    test::QmlScene scene;
    ASSERT_TRUE(scene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/Tasks/Pm/OpenTasksStatCardView.qml")),
                                {{QStringLiteral("appState"), QVariant::fromValue<QObject*>(state.get())},
                                 {QStringLiteral("connectionId"), QStringLiteral("ignored")}}));
    auto* count = scene.rootItem()->findChild<QQuickItem*>(QStringLiteral("count"));
    auto* inProgress = scene.rootItem()->findChild<QQuickItem*>(QStringLiteral("inProgress"));
    ASSERT_TRUE(count && inProgress);
    EXPECT_TRUE(test::pollUntil([&] { return count->property("text").toString() == QStringLiteral("2"); }));
    EXPECT_EQ(inProgress->property("text").toString(), QStringLiteral("1 in progress"));

    state->setSelectedSection(AppSection::github);
    QMetaObject::invokeMethod(scene.rootItem(), "clicked");
    EXPECT_EQ(state->selectedSection(), AppSection::projectManagement);
    scene.expectNoWarnings();
}

TEST_F(OpenTasksCardTest, EmptyTableShowsZeroInTheSecondaryColour)
{
    test::QmlScene scene;
    ASSERT_TRUE(scene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/Tasks/Pm/OpenTasksStatCardView.qml")),
                                {{QStringLiteral("appState"), QVariant::fromValue<QObject*>(state.get())}}));
    auto* count = scene.rootItem()->findChild<QQuickItem*>(QStringLiteral("count"));
    auto* inProgress = scene.rootItem()->findChild<QQuickItem*>(QStringLiteral("inProgress"));
    ASSERT_TRUE(count && inProgress);
    QCoreApplication::processEvents();
    EXPECT_EQ(count->property("text").toString(), QStringLiteral("0"));
    EXPECT_EQ(inProgress->property("text").toString(), QStringLiteral("0 in progress"));
    const QColor zeroColour = count->property("color").value<QColor>();

    // Read again each time it is shown: a task added meanwhile turns the number primary.
    add({QStringLiteral("backlog")});
    scene.rootItem()->setVisible(false);
    scene.rootItem()->setVisible(true);
    EXPECT_TRUE(test::pollUntil([&] { return count->property("text").toString() == QStringLiteral("1"); }));
    EXPECT_NE(count->property("color").value<QColor>(), zeroColour);
    scene.expectNoWarnings();
}
