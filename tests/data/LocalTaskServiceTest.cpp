// The local task service over a real shared database file.

#include "DataTestSupport.h"

#include "data/database/CustomFieldService.h"
#include "data/database/LocalTaskService.h"
#include "data/database/RecordStore.h"
#include "support/RunTask.h"

#include <gtest/gtest.h>

#include <QTest>

using namespace pellory::data;
using namespace pellory::test;

namespace {

class FakeLegacyStore : public LegacyTaskStore {
public:
    std::optional<QList<LocalTask>> tasks = QList<LocalTask>();
    int fetches = 0;
    std::optional<QList<LocalTask>> fetchAllNewestFirst() override
    {
        ++fetches;
        return tasks;
    }
};

HVTask newTask(const QString& id, const QDateTime& created)
{
    HVTask task;
    task.id = id;
    task.title = QStringLiteral("Task ") + id;
    task.columnId = QStringLiteral("todo");
    task.createdAt = created;
    task.updatedAt = created;
    return task;
}

class LocalTaskServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        state.createEngineTables();
        database = state.open();
        service = std::make_unique<LocalTaskService>(*database, &state.defaults());
    }
    // Everything queued before this point has run once this returns.
    void drainQueue() { (void)database->dbQueue().read([](DatabaseConnection&) { return 0; }); }
    QString db() const { return state.databasePath(); }

    StateFolder state;
    std::unique_ptr<HVDatabase> database;
    std::unique_ptr<LocalTaskService> service;
};

} // namespace

TEST_F(LocalTaskServiceTest, CreatedTaskGetsItsCustomFieldDefaultsAfterItsInsert)
{
    execSql(db(), QStringLiteral(
        "INSERT INTO custom_fields (id, name, display_order, default_value, created_at) VALUES "
        "('F1', 'Size', 1, 'M', 'x'), ('F2', 'Empty', 2, '', 'x'), ('F3', 'None', 3, NULL, 'x');"
        "INSERT INTO custom_field_values (id, task_id, field_id, value) VALUES ('OLD', 'T1', 'F1', 'L');"));
    service->createTask(newTask(QStringLiteral("T1"), QDateTime::currentDateTimeUtc()));
    QTRY_COMPARE_WITH_TIMEOUT(queryRows(db(), QStringLiteral("SELECT task_id, field_id, value FROM custom_field_values")),
                              (QList<QStringList>{{"T1", "F1", "M"}}), 10000);
    EXPECT_EQ(queryValue(db(), QStringLiteral("SELECT title FROM tollan_tasks WHERE id = 'T1'")), QStringLiteral("Task T1"));
}

TEST_F(LocalTaskServiceTest, DuplicateCreateFailsQuietlyAndKeepsTheFirstRow)
{
    service->createTask(newTask(QStringLiteral("T1"), QDateTime::currentDateTimeUtc()));
    HVTask again = newTask(QStringLiteral("T1"), QDateTime::currentDateTimeUtc());
    again.title = QStringLiteral("other");
    service->createTask(again);
    drainQueue();
    EXPECT_EQ(queryValue(db(), QStringLiteral("SELECT title FROM tollan_tasks")), QStringLiteral("Task T1"));
    ASSERT_EQ(state.log.lines.size(), 1);
    EXPECT_TRUE(state.log.lines.first().startsWith(QStringLiteral("[HVDatabase] Write error: ")));
}

TEST_F(LocalTaskServiceTest, UpdatesChangeOneFieldAndTheUpdateTimeInRequestOrder)
{
    const QDateTime created = QDateTime::fromString(QStringLiteral("2024-01-01T00:00:00.000Z"), Qt::ISODateWithMs);
    service->createTask(newTask(QStringLiteral("T1"), created));
    service->updatePriority(QStringLiteral("T1"), TaskPriority::critical);
    service->updateEffort(QStringLiteral("T1"), TaskEffort::s);
    service->updateTags(QStringLiteral("T1"), {QStringLiteral("one"), QStringLiteral("a/b")});
    service->updateDueDate(QStringLiteral("T1"), created.addDays(3));
    service->updateAssignedTo(QStringLiteral("T1"), TaskAssignee::both);
    service->updateReviewStatus(QStringLiteral("T1"), ReviewStatus::approved);
    service->updateAIContext(QStringLiteral("T1"), QStringLiteral("ctx"));
    service->updateAssignee(QStringLiteral("T1"), QStringLiteral("sam"));
    service->updateProject(QStringLiteral("T1"), std::nullopt);
    service->updateColumn(QStringLiteral("T1"), QStringLiteral("doing"));
    service->updateColumn(QStringLiteral("T1"), QStringLiteral("done"));
    service->updateTitle(QStringLiteral("T1"), QStringLiteral("Renamed"));
    service->updateTitle(QStringLiteral("missing"), QStringLiteral("nobody"));
    drainQueue();

    const auto rows = queryRows(db(), QStringLiteral(
        "SELECT priority, effort, tags, due_date, assigned_to, review_status, ai_context, assignee, column_id, title, "
        "updated_at > created_at FROM tollan_tasks"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first(), (QStringList{"3", "s", R"(["one","a\/b"])", "2024-01-04T00:00:00.000Z", "both", "approved",
                                         "ctx", "sam", "done", "Renamed", "1"}));
    EXPECT_TRUE(state.log.lines.isEmpty()) << state.log.lines.join(u'\n').toStdString();
}

TEST_F(LocalTaskServiceTest, DeleteRemovesOnlyTheTaskRow)
{
    service->createTask(newTask(QStringLiteral("T1"), QDateTime::currentDateTimeUtc()));
    drainQueue();
    execSql(db(), QStringLiteral("INSERT INTO checklist_items (id, task_id, text, created_at) VALUES ('C', 'T1', 'x', 'y');"));
    service->deleteTask(QStringLiteral("T1"));
    drainQueue();
    EXPECT_EQ(queryValue(db(), QStringLiteral("SELECT count(*) FROM tollan_tasks")), QStringLiteral("0"));
    EXPECT_EQ(queryValue(db(), QStringLiteral("SELECT count(*) FROM checklist_items")), QStringLiteral("1"));
}

TEST_F(LocalTaskServiceTest, FetchesNewestFirstAndByIdAndAsIssues)
{
    const QDateTime base = QDateTime::currentDateTimeUtc();
    for (int i = 0; i < 3; ++i)
        service->createTask(newTask(QStringLiteral("T%1").arg(i), base.addSecs(i)));
    const QList<HVTask> tasks = runTask(service->fetchAllTasks());
    ASSERT_EQ(tasks.size(), 3);
    EXPECT_EQ(tasks.first().id, QStringLiteral("T2"));
    EXPECT_EQ(tasks.last().id, QStringLiteral("T0"));
    EXPECT_EQ(runTask(service->fetchTask(QStringLiteral("T1")))->title, QStringLiteral("Task T1"));
    EXPECT_FALSE(runTask(service->fetchTask(QStringLiteral("nope"))).has_value());
    const auto issues = LocalTaskService::unifiedIssues(tasks);
    ASSERT_EQ(issues.size(), 3);
    EXPECT_EQ(issues.first().id, QStringLiteral("local-T2"));
}

TEST_F(LocalTaskServiceTest, ReadErrorsReachTheCaller)
{
    execSql(db(), QStringLiteral("DROP TABLE tollan_tasks;"));
    EXPECT_THROW(runTask(service->fetchAllTasks()), DatabaseError);
}

TEST_F(LocalTaskServiceTest, ReadersThatShowNoTasksOnFailureGetNoneBeforeTheTableExists)
{
    service->createTask(newTask(QStringLiteral("T1"), QDateTime::currentDateTimeUtc()));
    EXPECT_EQ(runTask(service->fetchAllTasksOrNone()).size(), 1);
    execSql(db(), QStringLiteral("DROP TABLE tollan_tasks;"));
    EXPECT_TRUE(runTask(service->fetchAllTasksOrNone()).isEmpty());
    EXPECT_THROW(runTask(service->fetchAllTasks()), DatabaseError);
}

TEST_F(LocalTaskServiceTest, ReadersThatShowNoTasksOnFailureStillGetOtherErrors)
{
    // A table that is there but whose rows cannot be read as tasks.
    execSql(db(), QStringLiteral("DROP TABLE tollan_tasks;"));
    execSql(db(), QStringLiteral("CREATE TABLE tollan_tasks (x TEXT); INSERT INTO tollan_tasks VALUES ('a');"));
    EXPECT_ANY_THROW(runTask(service->fetchAllTasks()));
    EXPECT_ANY_THROW(runTask(service->fetchAllTasksOrNone()));
}

TEST_F(LocalTaskServiceTest, OldStoreTasksMoveOnceKeepingExistingRows)
{
    service->createTask(newTask(QStringLiteral("AAAAAAAA-0000-0000-0000-000000000001"), QDateTime::currentDateTimeUtc()));
    drainQueue();
    FakeLegacyStore store;
    LocalTask existing;
    existing.id = QUuid(QStringLiteral("{aaaaaaaa-0000-0000-0000-000000000001}"));
    existing.title = QStringLiteral("old copy");
    LocalTask fresh;
    fresh.id = QUuid(QStringLiteral("{bbbbbbbb-0000-0000-0000-000000000002}"));
    fresh.title = QStringLiteral("moved");
    fresh.column = QStringLiteral("backlog");
    fresh.priority = 3;
    fresh.labels = {QStringLiteral("l")};
    fresh.repoContext = QStringLiteral("acme/widgets");
    fresh.createdAt = fresh.updatedAt = QDateTime::currentDateTimeUtc();
    existing.createdAt = existing.updatedAt = fresh.createdAt;
    store.tasks = QList<LocalTask>{fresh, existing};

    service->modelContext = &store;
    service->migrateIfNeeded();
    drainQueue();
    EXPECT_EQ(queryRows(db(), QStringLiteral("SELECT id, title, column_id, priority, labels, tags, source FROM tollan_tasks ORDER BY id")),
              (QList<QStringList>{{"AAAAAAAA-0000-0000-0000-000000000001", "Task AAAAAAAA-0000-0000-0000-000000000001",
                                   "todo", "1", "[]", "[]", "local"},
                                  {"BBBBBBBB-0000-0000-0000-000000000002", "moved", "backlog", "3", "[\"l\"]", "[]", "local"}}));
    EXPECT_EQ(queryValue(db(), QStringLiteral("SELECT count(*) FROM tollan_tasks WHERE remote_repo IS NOT NULL OR ai_context IS NOT NULL")),
              QStringLiteral("0"));
    service->migrateIfNeeded();
    EXPECT_EQ(store.fetches, 1);
}

TEST_F(LocalTaskServiceTest, MoveWithoutAStoreOrWithAFailingStoreSetsTheFlag)
{
    service->migrateIfNeeded();
    EXPECT_TRUE(state.defaults().value(LocalTaskService::movedFlagKey(), false));
    FakeLegacyStore store;
    service->modelContext = &store;
    service->migrateIfNeeded();
    EXPECT_EQ(store.fetches, 0);

    StateFolder other;
    other.createEngineTables();
    auto otherDatabase = other.open();
    LocalTaskService fresh(*otherDatabase, &other.defaults());
    FakeLegacyStore failing;
    failing.tasks = std::nullopt;
    fresh.modelContext = &failing;
    fresh.migrateIfNeeded();
    EXPECT_EQ(failing.fetches, 1);
    EXPECT_TRUE(other.defaults().value(LocalTaskService::movedFlagKey(), false));
}

TEST_F(LocalTaskServiceTest, CustomFieldValuesAreReplacedAndEmptyValuesRemoved)
{
    execSql(db(), QStringLiteral("INSERT INTO custom_fields (id, name, created_at) VALUES ('F', 'f', 'x');"));
    database->dbQueue().write([](DatabaseConnection& connection) {
        CustomFieldService::setValue(connection, QStringLiteral("T"), QStringLiteral("F"), QStringLiteral("a"));
        CustomFieldService::setValue(connection, QStringLiteral("T"), QStringLiteral("F"), QStringLiteral("b"));
    });
    EXPECT_EQ(queryRows(db(), QStringLiteral("SELECT value FROM custom_field_values")), (QList<QStringList>{{"b"}}));
    database->dbQueue().write([](DatabaseConnection& connection) {
        CustomFieldService::setValue(connection, QStringLiteral("T"), QStringLiteral("F"), QString());
    });
    EXPECT_EQ(queryValue(db(), QStringLiteral("SELECT count(*) FROM custom_field_values")), QStringLiteral("0"));
    execSql(db(), QStringLiteral("DROP TABLE custom_field_values; DROP TABLE custom_fields;"));
    EXPECT_TRUE(runTask(CustomFieldService::fetchFields(*database)).isEmpty());
}
