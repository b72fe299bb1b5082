// The project store over a real shared database file.

#include "DataTestSupport.h"

#include "core/time/Clock.h"
#include "data/database/RecordStore.h"
#include "data/projects/ProjectStore.h"
#include "support/RunTask.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

using namespace pellory;
using namespace pellory::data;
using namespace pellory::test;
using pellory::projects::ProjectStore;

namespace {

const QDateTime kNow = QDateTime(QDate(2026, 3, 4), QTime(10, 20, 30), Qt::UTC);

HVProject project(const QString& id, const QDateTime& created, ProjectStatus status = ProjectStatus::active,
                  std::optional<QString> remote = std::nullopt)
{
    HVProject made;
    made.id = id;
    made.name = QStringLiteral("Project ") + id;
    made.folderPath = QStringLiteral("/work/") + id;
    made.createdAt = created;
    made.updatedAt = created;
    made.status = status;
    made.remoteURL = std::move(remote);
    return made;
}

QStringList ids(const QList<HVProject>& projects)
{
    QStringList out;
    for (const HVProject& p : projects)
        out.append(p.id);
    return out;
}

// Captures what the store prints.
QStringList* g_lines = nullptr;
void captureLine(QtMsgType, const QMessageLogContext&, const QString& message)
{
    if (g_lines)
        g_lines->append(message);
}

class ProjectStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        state.createEngineTables();
        database = state.open();
        store = std::make_unique<ProjectStore>(database.get());
    }
    void insertRow(const HVProject& row)
    {
        database->dbQueue().write([row](DatabaseConnection& connection) { insertRecord(connection, row); });
    }
    // Everything queued before this point has run once this returns.
    void drainQueue() { (void)database->dbQueue().read([](DatabaseConnection&) { return 0; }); }
    QString db() const { return state.databasePath(); }

    time::ManualClock clock{kNow};
    time::ClockOverride pinned{clock};
    StateFolder state;
    std::unique_ptr<HVDatabase> database;
    std::unique_ptr<ProjectStore> store;
};

} // namespace

TEST_F(ProjectStoreTest, EmptyTableLoadsEmptyAndLoadingReturnsToFalse)
{
    QSignalSpy loading(store.get(), &ProjectStore::isLoadingChanged);
    runTask(store->load());
    EXPECT_TRUE(store->projects().isEmpty());
    EXPECT_FALSE(store->isLoading());
    EXPECT_EQ(loading.count(), 2); // true, then false
}

TEST_F(ProjectStoreTest, LoadsNewestFirstAndAnAdditionGoesToTheFrontWithoutReload)
{
    insertRow(project(QStringLiteral("old"), kNow.addDays(-3)));
    insertRow(project(QStringLiteral("new"), kNow.addDays(-1)));
    insertRow(project(QStringLiteral("mid"), kNow.addDays(-2)));
    runTask(store->load());
    EXPECT_EQ(ids(store->projects()), (QStringList{"new", "mid", "old"}));

    store->addProject(project(QStringLiteral("added"), kNow.addYears(-5)));
    EXPECT_EQ(ids(store->projects()), (QStringList{"added", "new", "mid", "old"}));
    EXPECT_EQ(store->loadCount(), 1);
}

TEST_F(ProjectStoreTest, AddingStampsNowInTheListAndInTheRow)
{
    HVProject old = project(QStringLiteral("p1"), kNow.addYears(-2));
    old.updatedAt = kNow.addYears(-1);
    store->addProject(old);
    EXPECT_EQ(store->projects().front().createdAt, kNow);
    EXPECT_EQ(store->projects().front().updatedAt, kNow);
    drainQueue();

    ProjectStore reread(database.get());
    runTask(reread.load());
    ASSERT_EQ(reread.projects().size(), 1);
    EXPECT_EQ(reread.projects().front().createdAt, kNow);
    EXPECT_EQ(reread.projects().front().updatedAt, kNow);
    EXPECT_EQ(reread.projects().front().name, QStringLiteral("Project p1"));
}

TEST_F(ProjectStoreTest, FailedLoadKeepsTheEarlierListAndPrintsTheLine)
{
    insertRow(project(QStringLiteral("p1"), kNow));
    runTask(store->load());
    ASSERT_EQ(store->projects().size(), 1);

    execSql(db(), QStringLiteral("DROP TABLE projects;"));
    QStringList lines;
    g_lines = &lines;
    const QtMessageHandler previous = qInstallMessageHandler(&captureLine);
    runTask(store->load());
    qInstallMessageHandler(previous);
    g_lines = nullptr;

    EXPECT_EQ(ids(store->projects()), QStringList{"p1"});
    EXPECT_FALSE(store->isLoading());
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.front().startsWith(QStringLiteral("[ProjectStore] Load error: "))) << lines.front().toStdString();
    EXPECT_GT(lines.front().size(), QStringLiteral("[ProjectStore] Load error: ").size());
}

TEST_F(ProjectStoreTest, ActiveProjectsLeaveOutPausedAndCompleted)
{
    store->setProjects({project(QStringLiteral("paused"), kNow, ProjectStatus::paused),
                        project(QStringLiteral("active"), kNow, ProjectStatus::active),
                        project(QStringLiteral("done"), kNow, ProjectStatus::completed)});
    EXPECT_EQ(ids(store->activeProjects()), QStringList{"active"});
}

struct RepoCase {
    const char* name;
    QList<std::pair<QString, QString>> projects; // id, remote
    QString owner;
    QString repo;
    std::optional<QString> expected;
};

void PrintTo(const RepoCase& c, std::ostream* os) { *os << c.name; }

class ProjectForRepoTest : public ::testing::TestWithParam<RepoCase> { };

TEST_P(ProjectForRepoTest, FindsTheFirstExactGitHubMatch)
{
    const RepoCase& c = GetParam();
    ProjectStore store(nullptr);
    QList<HVProject> list;
    for (const auto& [id, remote] : c.projects)
        list.append(project(id, kNow, ProjectStatus::active, remote));
    store.setProjects(list);
    const auto found = store.projectForRepo(c.owner, c.repo);
    EXPECT_EQ(found ? std::optional<QString>(found->id) : std::nullopt, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProjectForRepoTest,
    ::testing::Values(
        RepoCase{"exact", {{"a", "https://github.com/acme/site.git"}}, "acme", "site", QStringLiteral("a")},
        RepoCase{"ssh", {{"a", "git@github.com:acme/site.git"}}, "acme", "site", QStringLiteral("a")},
        RepoCase{"ownerCase", {{"a", "https://github.com/Acme/site"}}, "acme", "site", std::nullopt},
        RepoCase{"repoCase", {{"a", "https://github.com/acme/Site"}}, "acme", "site", std::nullopt},
        RepoCase{"bitbucket", {{"a", "https://bitbucket.org/acme/site.git"}}, "acme", "site", std::nullopt},
        RepoCase{"localPath", {{"a", "/home/me/acme/site"}}, "acme", "site", std::nullopt},
        RepoCase{"noRemote", {{"a", ""}}, "acme", "site", std::nullopt},
        RepoCase{"nearerFront",
                 {{"plain", "/srv/x"}, {"front", "https://github.com/acme/site"}, {"back", "git@github.com:acme/site.git"}},
                 "acme", "site", QStringLiteral("front")}),
    [](const ::testing::TestParamInfo<RepoCase>& info) { return std::string(info.param.name); });

TEST_F(ProjectStoreTest, UpdateStampsReplacesInPlaceAndWritesTheRow)
{
    const QDateTime created = kNow.addDays(-10);
    store->addProject(project(QStringLiteral("p2"), created));
    clock.advance(std::chrono::hours(1));
    store->addProject(project(QStringLiteral("p1"), created));
    drainQueue();
    clock.advance(std::chrono::hours(1));

    HVProject edited = store->projects().at(1);
    edited.name = QStringLiteral("Renamed");
    QSignalSpy changes(store.get(), &ProjectStore::projectsChanged);
    store->updateProject(edited);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(ids(store->projects()), (QStringList{"p1", "p2"}));
    EXPECT_EQ(store->projects().at(1).name, QStringLiteral("Renamed"));
    EXPECT_EQ(store->projects().at(1).updatedAt, clock.now());
    EXPECT_EQ(store->projects().at(1).createdAt, kNow);
    drainQueue();
    EXPECT_EQ(queryValue(db(), QStringLiteral("SELECT name FROM projects WHERE id = 'p2'")), QStringLiteral("Renamed"));
}

TEST_F(ProjectStoreTest, UpdateOfAnUnlistedProjectLeavesTheListButStillWritesTheRow)
{
    insertRow(project(QStringLiteral("hidden"), kNow));
    store->setProjects({project(QStringLiteral("shown"), kNow)});
    QSignalSpy changes(store.get(), &ProjectStore::projectsChanged);
    HVProject hidden = project(QStringLiteral("hidden"), kNow);
    hidden.name = QStringLiteral("Written anyway");
    store->updateProject(hidden);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(ids(store->projects()), QStringList{"shown"});
    drainQueue();
    EXPECT_EQ(queryValue(db(), QStringLiteral("SELECT name FROM projects WHERE id = 'hidden'")),
              QStringLiteral("Written anyway"));
}

TEST_F(ProjectStoreTest, DuplicateInsertKeepsBothInTheListAndLogsTheWriteError)
{
    store->addProject(project(QStringLiteral("p1"), kNow));
    store->addProject(project(QStringLiteral("p1"), kNow));
    drainQueue();
    QTRY_COMPARE_WITH_TIMEOUT(state.log.lines.size(), 1, 5000);
    EXPECT_TRUE(state.log.lines.front().startsWith(QStringLiteral("[HVDatabase] Write error: ")));
    EXPECT_EQ(ids(store->projects()), (QStringList{"p1", "p1"}));
    EXPECT_EQ(queryValue(db(), QStringLiteral("SELECT COUNT(*) FROM projects")), QStringLiteral("1"));
}

TEST_F(ProjectStoreTest, StoreGoneBeforeItsLoadAnswersTakesNothing)
{
    insertRow(project(QStringLiteral("p1"), kNow));
    auto gone = std::make_unique<ProjectStore>(database.get());
    QCoro::Task<> pending = gone->load();
    gone.reset();
    runTask(std::move(pending));
    SUCCEED();
}
