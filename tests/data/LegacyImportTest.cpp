// The one-time copy of the former product's database into the shared one.

#include "DataTestSupport.h"

#include "data/database/HVDatabase.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace pellory::data;
using namespace pellory::test;

namespace {

QString fixtureSql()
{
    QFile file(QStringLiteral(PELLORY_DATA_FIXTURES_DIR "/halvard.sql"));
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "fixture missing";
    return QString::fromUtf8(file.readAll());
}

const QString kFlag = QStringLiteral("tollan.db.unified.v1");

bool flagSet(StateFolder& state)
{
    state.defaults().sync();
    return state.defaults().value(kFlag, false);
}

} // namespace

TEST(LegacyImportTest, CopiesEveryTableWithItsConversions)
{
    StateFolder state;
    state.createEngineTables();
    execSql(state.legacyPath(), fixtureSql());
    const QByteArray legacyBefore = [&] {
        QFile f(state.legacyPath());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();

    auto database = state.open();
    EXPECT_EQ(state.log.lines, QStringList{QStringLiteral("[HVDatabase] Legacy migration complete")});
    EXPECT_TRUE(flagSet(state));
    const QString db = state.databasePath();

    EXPECT_EQ(queryRows(db, QStringLiteral("SELECT id, name, description, folder_path, git_enabled, source, remote_url, "
                                           "created_at, updated_at, color_hex, status, vercel_project_id FROM projects")),
              (QList<QStringList>{{"P1", "Widgets", "the widget shop", "/src/widgets", "1", "github",
                                   "git@github.com:acme/widgets.git", "1970-01-01T00:00:00.000Z",
                                   "2024-05-01T10:00:00.000Z", "7C6FF7", "active", "<null>"}}));
    const auto tasks = queryRows(db, QStringLiteral("SELECT id, project_id, created_at, updated_at, due_date, labels, "
                                                    "remote_number, effort, review_status FROM tollan_tasks ORDER BY id"));
    ASSERT_EQ(tasks.size(), 2);
    EXPECT_EQ(tasks.at(0), (QStringList{"T1", "P1", "2024-05-01T10:00:00Z", "2024-05-01T10:00:00.000Z",
                                        "2024-05-02T10:00:00.000Z", "[\"bug\"]", "<null>", "m", "approved"}));
    EXPECT_EQ(tasks.at(1).mid(0, 2), (QStringList{"T2", "<null>"}));
    EXPECT_TRUE(tasks.at(1).at(2).endsWith(u'Z')); // NULL date: the time of the import
    EXPECT_EQ(tasks.at(1).at(3), QStringLiteral("2024-05-01T10:00:00.500Z"));
    EXPECT_EQ(tasks.at(1).at(4), QStringLiteral("<null>"));
    EXPECT_EQ(tasks.at(1).at(6), QStringLiteral("42"));
    EXPECT_EQ(queryRows(db, QStringLiteral("SELECT id, task_id, text, is_done, sort_order, created_at FROM checklist_items")),
              (QList<QStringList>{{"C1", "T1", "write it", "1", "3", "2024-05-01T10:00:00.000Z"}}));
    EXPECT_EQ(queryRows(db, QStringLiteral("SELECT author, author_name, body FROM task_comments")),
              (QList<QStringList>{{"human", "Sam", "first!"}}));
    EXPECT_EQ(queryRows(db, QStringLiteral("SELECT field_type, options, default_value FROM custom_fields")),
              (QList<QStringList>{{"select", "[\"S\",\"M\"]", "M"}}));
    EXPECT_EQ(queryValue(db, QStringLiteral("SELECT value FROM custom_field_values")), QStringLiteral("S"));

    // The former file is left exactly as it was.
    QFile legacy(state.legacyPath());
    ASSERT_TRUE(legacy.open(QIODevice::ReadOnly));
    EXPECT_EQ(legacy.readAll(), legacyBefore);

    // Later starts do not look at it again.
    database.reset();
    execSql(db, QStringLiteral("DELETE FROM tollan_tasks;"));
    state.log.lines.clear();
    database = state.open();
    EXPECT_TRUE(state.log.lines.isEmpty());
    EXPECT_EQ(queryValue(db, QStringLiteral("SELECT count(*) FROM tollan_tasks")), QStringLiteral("0"));
}

TEST(LegacyImportTest, DefersUntilTheEngineHasCreatedItsTables)
{
    StateFolder state;
    execSql(state.legacyPath(), fixtureSql());
    auto database = state.open();
    EXPECT_EQ(state.log.lines, QStringList{QStringLiteral("[HVDatabase] Legacy migration deferred: schema not ready")});
    EXPECT_FALSE(flagSet(state));
    database.reset();

    state.createEngineTables();
    state.log.lines.clear();
    database = state.open();
    EXPECT_EQ(state.log.lines, QStringList{QStringLiteral("[HVDatabase] Legacy migration complete")});
    EXPECT_EQ(queryValue(state.databasePath(), QStringLiteral("SELECT count(*) FROM tollan_tasks")), QStringLiteral("2"));
    EXPECT_TRUE(flagSet(state));
}

TEST(LegacyImportTest, NoFormerFileSetsTheFlagSilently)
{
    StateFolder state;
    state.createEngineTables();
    auto database = state.open();
    EXPECT_TRUE(state.log.lines.isEmpty());
    EXPECT_TRUE(flagSet(state));
    // A file that turns up later is never read.
    database.reset();
    execSql(state.legacyPath(), fixtureSql());
    database = state.open();
    EXPECT_TRUE(state.log.lines.isEmpty());
    EXPECT_EQ(queryValue(state.databasePath(), QStringLiteral("SELECT count(*) FROM projects")), QStringLiteral("0"));
}

TEST(LegacyImportTest, MissingTablesAndColumnsCountAsEmptyAndNull)
{
    StateFolder state;
    state.createEngineTables();
    execSql(state.legacyPath(), QStringLiteral(
        "CREATE TABLE tasks (id TEXT, project_id TEXT, title TEXT, body TEXT, column_id TEXT, priority INTEGER, "
        "labels TEXT, assignee TEXT, source TEXT, remote_number INTEGER, remote_repo TEXT, url TEXT, created_at, "
        "updated_at, tags TEXT, assigned_to TEXT, created_by TEXT);"
        "INSERT INTO tasks VALUES ('T9', NULL, 't', 'b', 'todo', 1, '[]', NULL, 'local', NULL, NULL, NULL, "
        "'2024-01-01T00:00:00.000Z', '2024-01-01T00:00:00.000Z', '[]', NULL, NULL);"));
    auto database = state.open();
    EXPECT_EQ(state.log.lines, QStringList{QStringLiteral("[HVDatabase] Legacy migration complete")});
    EXPECT_EQ(queryRows(state.databasePath(),
                        QStringLiteral("SELECT id, due_date, effort, ai_context, review_status FROM tollan_tasks")),
              (QList<QStringList>{{"T9", "<null>", "<null>", "<null>", "<null>"}}));
    EXPECT_TRUE(flagSet(state));
}

TEST(LegacyImportTest, ExistingSharedRowsWin)
{
    StateFolder state;
    state.createEngineTables();
    execSql(state.databasePath(), QStringLiteral(
        "INSERT INTO tollan_tasks (id, title, column_id, created_at, updated_at) VALUES "
        "('T1', 'engine copy', 'doing', '2025-01-01T00:00:00.000Z', '2025-01-01T00:00:00.000Z');"));
    execSql(state.legacyPath(), fixtureSql());
    auto database = state.open();
    EXPECT_EQ(queryRows(state.databasePath(), QStringLiteral("SELECT id, title FROM tollan_tasks ORDER BY id")),
              (QList<QStringList>{{"T1", "engine copy"}, {"T2", "Second"}}));
}

TEST(LegacyImportTest, AFailingLastRowLeavesNothingAndIsRetriedNextStart)
{
    StateFolder state;
    state.createEngineTables();
    execSql(state.legacyPath(), fixtureSql() + QStringLiteral(
        "INSERT INTO tasks VALUES ('T3', 'no-such-project', 'Broken', '', 'todo', 1, '[]', NULL, 'local', NULL, NULL, "
        "NULL, '2024-05-01T10:00:00Z', '2024-05-01T10:00:00Z', '[]', NULL, NULL, NULL, NULL, NULL, NULL);"));
    auto database = state.open();
    ASSERT_EQ(state.log.lines.size(), 1);
    EXPECT_TRUE(state.log.lines.first().startsWith(QStringLiteral("[HVDatabase] Legacy migration error: FOREIGN KEY")))
        << state.log.lines.first().toStdString();
    EXPECT_FALSE(flagSet(state));
    for (const char* table : {"projects", "tollan_tasks", "checklist_items", "task_comments", "custom_fields",
                              "custom_field_values"})
        EXPECT_EQ(queryValue(state.databasePath(), QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1StringView(table))),
                  QStringLiteral("0"))
            << table;

    // Once the broken row is mended the next start copies everything.
    database.reset();
    execSql(state.legacyPath(), QStringLiteral("UPDATE tasks SET project_id = NULL WHERE id = 'T3';"));
    state.log.lines.clear();
    database = state.open();
    EXPECT_EQ(state.log.lines, QStringList{QStringLiteral("[HVDatabase] Legacy migration complete")});
    EXPECT_EQ(queryValue(state.databasePath(), QStringLiteral("SELECT count(*) FROM tollan_tasks")), QStringLiteral("3"));
}

TEST(LegacyImportTest, ARowWithoutARequiredValueFailsTheCopy)
{
    StateFolder state;
    state.createEngineTables();
    execSql(state.legacyPath(), fixtureSql() + QStringLiteral("UPDATE custom_field_values SET value = NULL;"));
    auto database = state.open();
    ASSERT_EQ(state.log.lines.size(), 1);
    EXPECT_TRUE(state.log.lines.first().startsWith(QStringLiteral("[HVDatabase] Legacy migration error: column value")))
        << state.log.lines.first().toStdString();
    EXPECT_EQ(queryValue(state.databasePath(), QStringLiteral("SELECT count(*) FROM projects")), QStringLiteral("0"));
}

TEST(LegacyImportTest, LegacyDateTextByStorageClass)
{
    EXPECT_EQ(HVDatabase::legacyDateText(QVariant(qint64(0))), QStringLiteral("1970-01-01T00:00:00.000Z"));
    EXPECT_EQ(HVDatabase::legacyDateText(QVariant(1714557600.25)), QStringLiteral("2024-05-01T10:00:00.250Z"));
    EXPECT_EQ(HVDatabase::legacyDateText(QVariant(QStringLiteral("whatever text"))), QStringLiteral("whatever text"));
    EXPECT_EQ(HVDatabase::legacyDateText(QVariant(QByteArray("2024-01-01"))), QStringLiteral("2024-01-01"));
    const QString now = HVDatabase::legacyDateText(QVariant(QByteArray("\xff\xfe")));
    EXPECT_TRUE(now.startsWith(QString::number(QDate::currentDate().year())));
    EXPECT_TRUE(HVDatabase::legacyDateText(QVariant()).endsWith(u'Z'));
}
