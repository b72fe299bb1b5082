// Checklist, comment and custom-field services over a real shared database file.

#include "DataTestSupport.h"

#include "data/database/CustomFieldService.h"
#include "data/database/LocalTaskService.h"
#include "data/database/RecordStore.h"
#include "support/RunTask.h"
#include "tasks/ChecklistService.h"
#include "tasks/TaskCommentService.h"

#include <gtest/gtest.h>

#include <QDir>

using namespace pellory;
using namespace pellory::data;
using namespace pellory::tasks;
using namespace pellory::test;

namespace {

class TaskServicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        state.createEngineTables();
        database = state.open();
    }
    // Everything queued before this point has run once this returns.
    void drainQueue() { (void)database->dbQueue().read([](DatabaseConnection&) { return 0; }); }
    QString db() const { return state.databasePath(); }

    StateFolder state;
    std::unique_ptr<HVDatabase> database;
};

} // namespace

TEST_F(TaskServicesTest, AddedItemGoesAfterTheLargestOrderEvenAfterDeletes)
{
    ChecklistService checklist(*database);
    QList<HVChecklistItem> added;
    for (int i = 0; i < 4; ++i)
        added.append(checklist.addItem(QStringLiteral("T1"), QStringLiteral("item %1").arg(i)));
    for (int i = 0; i < 3; ++i)
        checklist.deleteItem(added[i].id);
    const HVChecklistItem last = checklist.addItem(QStringLiteral("T1"), QStringLiteral("new"));
    EXPECT_EQ(last.order, 0); // the stored order is not reported back
    const auto items = runTask(checklist.fetchItems(QStringLiteral("T1")));
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].order, 3);
    EXPECT_EQ(items[1].order, 4);
    EXPECT_EQ(items[1].id, last.id);
    EXPECT_EQ(items[1].id.size(), 36);
    EXPECT_EQ(items[1].id, items[1].id.toUpper());
    EXPECT_TRUE(runTask(checklist.fetchItems(QStringLiteral("nope"))).isEmpty());
}

TEST_F(TaskServicesTest, ToggleFlipsTheStoredFlagAndProgressCountsOnlyOnes)
{
    ChecklistService checklist(*database);
    execSql(db(), QStringLiteral("INSERT INTO checklist_items (id, task_id, text, is_done, sort_order, created_at) VALUES "
                                 "('A', 'T1', 'a', 1, 0, 'x'), ('B', 'T1', 'b', 0, 1, 'x'), ('C', 'T1', 'c', 2, 2, 'x'),"
                                 "('D', 'T2', 'd', 0, 0, 'x');"));
    checklist.toggleItem(QStringLiteral("D"));
    checklist.toggleItem(QStringLiteral("B"));
    checklist.toggleItem(QStringLiteral("B"));
    checklist.toggleItem(QStringLiteral("gone"));
    const auto progress = runTask(checklist.batchProgress({"T1", "T2", "T1", "T3"}));
    EXPECT_EQ(progress.size(), 2);
    EXPECT_EQ(progress.value("T1"), (std::pair<qint64, qint64>{1, 3}));
    EXPECT_EQ(progress.value("T2"), (std::pair<qint64, qint64>{1, 1}));
}

TEST_F(TaskServicesTest, EmptyBatchesTouchNoDatabase)
{
    ChecklistService checklist(*database);
    TaskCommentService comments(*database);
    // A broken table would make any statement fail and log.
    execSql(db(), QStringLiteral("DROP TABLE checklist_items; DROP TABLE task_comments;"));
    ::testing::internal::CaptureStdout();
    EXPECT_TRUE(runTask(checklist.batchProgress({})).isEmpty());
    EXPECT_TRUE(runTask(comments.batchCommentCounts({})).isEmpty());
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), std::string());
}

TEST_F(TaskServicesTest, FailedReadsLogAndGiveNothing)
{
    ChecklistService checklist(*database);
    TaskCommentService comments(*database);
    execSql(db(), QStringLiteral("DROP TABLE checklist_items; DROP TABLE task_comments;"));
    ::testing::internal::CaptureStdout();
    EXPECT_TRUE(runTask(checklist.batchProgress({"T1"})).isEmpty());
    EXPECT_TRUE(runTask(comments.fetchComments("T1")).isEmpty());
    const QString out = QString::fromStdString(::testing::internal::GetCapturedStdout());
    EXPECT_TRUE(out.startsWith("[ChecklistService] batchProgress error: ")) << out.toStdString();
    EXPECT_TRUE(out.contains("\n[TaskCommentService] fetchComments error: ")) << out.toStdString();
}

TEST_F(TaskServicesTest, CommentsComeBackOldestFirstAndAreCounted)
{
    TaskCommentService comments(*database);
    const QDateTime base = QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC);
    HVTaskComment later{"C2", "T1", TaskAssignee::ai, QStringLiteral("Bot"), "second", base.addSecs(60)};
    HVTaskComment earlier{"C1", "T1", TaskAssignee::human, std::nullopt, "first", base};
    comments.addComment(later);
    comments.addComment(earlier);
    comments.addComment({"C3", "T2", TaskAssignee::human, std::nullopt, "other", base});
    const auto list = runTask(comments.fetchComments("T1"));
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0], earlier);
    EXPECT_EQ(list[1], later);
    EXPECT_FALSE(list[0].authorName.has_value());
    const auto counts = runTask(comments.batchCommentCounts({"T1", "T1", "T2", "T9"}));
    EXPECT_EQ(counts, (QHash<QString, qint64>{{"T1", 2}, {"T2", 1}}));
}

TEST_F(TaskServicesTest, CustomFieldValuesReplaceAndEmptyDeletes)
{
    execSql(db(), QStringLiteral("INSERT INTO custom_fields (id, name, field_type, options, display_order, created_at) VALUES "
                                 "('F1', 'Size', 'multiSelect', '[\"A\",\"B\",\"C\"]', 0, 'x'), ('F2', 'Due', 'date', '[]', 1, 'x');"));
    CustomFieldService::setValue(*database, "T1", "F1", "A");
    drainQueue();
    const QString firstId = queryValue(db(), "SELECT id FROM custom_field_values WHERE field_id = 'F1'");
    CustomFieldService::setValue(*database, "T1", "F1", "C,A");
    CustomFieldService::setValue(*database, "T1", "F2",
                                 CustomFieldService::dateValueText(QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC)));
    drainQueue();
    EXPECT_EQ(queryRows(db(), "SELECT field_id, value FROM custom_field_values ORDER BY field_id"),
              (QList<QStringList>{{"F1", "C,A"}, {"F2", "1700000000.0"}}));
    EXPECT_NE(queryValue(db(), "SELECT id FROM custom_field_values WHERE field_id = 'F1'"), firstId);
    const auto map = runTask(CustomFieldService::valueMap(*database, "T1"));
    EXPECT_EQ(map.value("F1"), QStringLiteral("C,A"));
    CustomFieldService::setValue(*database, "T1", "F1", "");
    drainQueue();
    EXPECT_EQ(queryValue(db(), "SELECT COUNT(*) FROM custom_field_values WHERE field_id = 'F1'"), QStringLiteral("0"));
    EXPECT_EQ(CustomFieldService::dateValueText(QDateTime::fromMSecsSinceEpoch(1500, Qt::UTC)), QStringLiteral("1.5"));
}

TEST_F(TaskServicesTest, AddedFieldsAreAppendedAndUpdatesSkipMissingColumns)
{
    HVCustomField field;
    field.id = "F1";
    field.name = "Size";
    field.order = 42;
    field.createdAt = QDateTime::currentDateTimeUtc();
    CustomFieldService::addField(*database, field);
    field.id = "F2";
    CustomFieldService::addField(*database, field);
    drainQueue();
    EXPECT_EQ(queryRows(db(), "SELECT id, display_order FROM custom_fields ORDER BY id"),
              (QList<QStringList>{{"F1", "0"}, {"F2", "1"}}));
    const auto fields = runTask(CustomFieldService::fetchFields(*database));
    ASSERT_EQ(fields.size(), 2);
    EXPECT_EQ(fields[1].id, QStringLiteral("F2"));
    // An older table without show_on_card still takes the rest of the update.
    execSql(db(), QStringLiteral("ALTER TABLE custom_fields DROP COLUMN show_on_card;"));
    field.name = "Renamed";
    field.showOnCard = true;
    CustomFieldService::updateField(*database, field);
    CustomFieldService::deleteField(*database, "F1");
    drainQueue();
    EXPECT_EQ(queryRows(db(), "SELECT id, name FROM custom_fields"), (QList<QStringList>{{"F2", "Renamed"}}));
}

TEST_F(TaskServicesTest, TaskUpdateWorksOnATableWithAnExtraAndAMissingColumn)
{
    // A task table from another engine version: no review_status, an extra column.
    execSql(db(), QStringLiteral("ALTER TABLE tollan_tasks DROP COLUMN review_status;"
                                 "ALTER TABLE tollan_tasks ADD COLUMN engine_note TEXT DEFAULT 'kept';"
                                 "INSERT INTO tollan_tasks (id, title, column_id, created_at, updated_at) "
                                 "VALUES ('T1', 'Old', 'todo', '2026-01-01T00:00:00.000Z', '2026-01-01T00:00:00.000Z');"));
    LocalTaskService service(*database, &state.defaults());
    auto task = runTask(service.fetchTask("T1"));
    ASSERT_TRUE(task.has_value());
    EXPECT_FALSE(task->reviewStatus.has_value());
    task->title = "New";
    task->reviewStatus = ReviewStatus::approved;
    EXPECT_NO_THROW(database->dbQueue().write([&](DatabaseConnection& c) { updateWithExistingColumns(c, *task); }));
    EXPECT_EQ(queryRows(db(), "SELECT title, engine_note FROM tollan_tasks"), (QList<QStringList>{{"New", "kept"}}));
}
