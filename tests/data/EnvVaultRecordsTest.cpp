// The env vault's records on a real database file: stored forms, lenient
// reading, the per-entry queries, cascades and the column-tolerant update.

#include "DataTestSupport.h"

#include "data/database/EnvVaultRecords.h"
#include "data/database/RecordStore.h"

#include <gtest/gtest.h>

using namespace pellory::data;
using namespace pellory::test;

namespace {

QDateTime at(const char* text) { return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODateWithMs); }

EnvVaultEntry sampleEntry(const QString& id = QStringLiteral("E1"), const QString& name = QStringLiteral("API_KEY"))
{
    EnvVaultEntry entry;
    entry.id = id;
    entry.name = name;
    entry.environment = VaultEnvironment::production;
    entry.description = QStringLiteral("the key");
    entry.isSecret = true;
    entry.tags = {QStringLiteral("backend"), QStringLiteral("a/b")};
    entry.createdAt = at("2025-03-04T05:06:07.089Z");
    entry.updatedAt = at("2025-03-05T00:00:00.000Z");
    entry.createdBy = QStringLiteral("ada");
    return entry;
}

EnvVaultHistory historyRow(const QString& id, const QString& entryId, const char* changedAt)
{
    return {id, entryId, VaultEnvironment::development, at(changedAt), QStringLiteral("ada"), VaultChangeType::rotated,
            QStringLiteral("note")};
}

class EnvVaultRecordsTest : public ::testing::Test {
protected:
    void SetUp() override { database = state.open(); }
    DatabaseQueue& queue() { return database->dbQueue(); }
    QString path() const { return state.databasePath(); }
    template<typename R>
    void insert(const R& record)
    {
        queue().write([&](DatabaseConnection& connection) { insertRecord(connection, record); });
    }
    QList<EnvVaultEntry> entries()
    {
        return queue().read([](DatabaseConnection& connection) { return fetchAllEnvVaultEntries(connection); });
    }

    StateFolder state;
    std::unique_ptr<HVDatabase> database;
};

} // namespace

TEST_F(EnvVaultRecordsTest, EntryRoundTripsInTheStoredForms)
{
    EnvVaultEntry entry = sampleEntry();
    insert(entry);
    EXPECT_EQ(queryRows(path(), QStringLiteral("SELECT environment, is_secret, tags, created_at FROM envvault_entries")),
              (QList<QStringList>{{"production", "1", R"(["backend","a\/b"])", "2025-03-04T05:06:07.089Z"}}));
    ASSERT_EQ(entries().size(), 1);
    EXPECT_EQ(entries().first(), entry);

    EnvVaultEntry empty = sampleEntry(QStringLiteral("E2"), QStringLiteral("B"));
    empty.tags = {};
    empty.isSecret = false;
    insert(empty);
    EXPECT_EQ(queryValue(path(), QStringLiteral("SELECT tags FROM envvault_entries WHERE id = 'E2'")), QStringLiteral("[]"));
    EXPECT_EQ(entries().last().tags, QStringList());
    EXPECT_FALSE(entries().last().isSecret);
}

TEST_F(EnvVaultRecordsTest, UnknownTextsAndBadTagsFallBackAndDatesReadWithOrWithoutMilliseconds)
{
    execSql(path(), QStringLiteral(
        "INSERT INTO envvault_entries (id, name, environment, tags, created_at, updated_at) "
        "VALUES ('E1', 'X', 'qa', '{not a list', '2025-01-02T03:04:05Z', 'yesterday');"
        "INSERT INTO envvault_history (id, entry_id, environment, changed_at, change_type) "
        "VALUES ('H1', 'E1', 'moon', '2025-01-02T03:04:05.120Z', 'renamed');"));
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
    const EnvVaultEntry entry = entries().value(0);
    EXPECT_EQ(entry.environment, VaultEnvironment::development);
    EXPECT_TRUE(entry.tags.isEmpty());
    EXPECT_EQ(entry.createdAt, at("2025-01-02T03:04:05.000Z"));
    EXPECT_GE(entry.updatedAt, before); // unreadable: the time of reading
    const auto history = queue().read([](DatabaseConnection& c) { return EnvVaultHistory::forEntry(c, QStringLiteral("E1")); });
    ASSERT_EQ(history.size(), 1);
    EXPECT_EQ(history.first().environment, VaultEnvironment::development);
    EXPECT_EQ(history.first().changeType, VaultChangeType::updated);
    EXPECT_EQ(history.first().changedAt, at("2025-01-02T03:04:05.120Z"));
}

TEST_F(EnvVaultRecordsTest, EntriesComeOrderedByNameByteWise)
{
    insert(sampleEntry(QStringLiteral("1"), QStringLiteral("b_lower")));
    insert(sampleEntry(QStringLiteral("2"), QStringLiteral("Z_UPPER")));
    insert(sampleEntry(QStringLiteral("3"), QStringLiteral("A_UPPER")));
    QStringList names;
    for (const EnvVaultEntry& entry : entries())
        names.append(entry.name);
    EXPECT_EQ(names, (QStringList{"A_UPPER", "Z_UPPER", "b_lower"}));
}

TEST_F(EnvVaultRecordsTest, ALinkWithoutProjectStoresNullAndLinksKeepTheTableOrder)
{
    insert(sampleEntry());
    const EnvVaultProjectLink none{QStringLiteral("L2"), QStringLiteral("E1"), std::nullopt, QString(), true,
                                   at("2025-01-01T00:00:00.000Z")};
    const EnvVaultProjectLink some{QStringLiteral("L1"), QStringLiteral("E1"), QStringLiteral("P1"), QStringLiteral("Web"),
                                   false, at("2025-01-01T00:00:00.000Z")};
    insert(none);
    insert(some);
    EXPECT_EQ(queryValue(path(), QStringLiteral("SELECT project_id IS NULL FROM envvault_project_links WHERE id = 'L2'")),
              QStringLiteral("1"));
    const auto links = queue().read([](DatabaseConnection& c) { return EnvVaultProjectLink::forEntry(c, QStringLiteral("E1")); });
    EXPECT_EQ(links, (QList<EnvVaultProjectLink>{none, some}));
    EXPECT_EQ(queue().read([](DatabaseConnection& c) { return fetchRecord<EnvVaultProjectLink>(c, QStringLiteral("L1")); }),
              some);
}

TEST_F(EnvVaultRecordsTest, KeychainAccountFollowsIdAndEnvironmentOnly)
{
    EnvVaultEntry entry = sampleEntry(QStringLiteral("ABC"));
    entry.environment = VaultEnvironment::custom;
    EXPECT_EQ(entry.keychainKey(), QStringLiteral("pellory.envvault.ABC.custom"));
    const QString before = entry.keychainKey();
    entry.name = QStringLiteral("RENAMED");
    EXPECT_EQ(entry.keychainKey(), before);
    EnvVaultEntry staging = entry;
    staging.environment = VaultEnvironment::staging;
    EXPECT_NE(staging.keychainKey(), entry.keychainKey());
}

TEST_F(EnvVaultRecordsTest, HistoryReadsNewestFirstWithinOneSecond)
{
    insert(sampleEntry());
    insert(historyRow(QStringLiteral("H1"), QStringLiteral("E1"), "2025-06-01T10:00:00.100Z"));
    insert(historyRow(QStringLiteral("H2"), QStringLiteral("E1"), "2025-06-01T10:00:00.900Z"));
    insert(historyRow(QStringLiteral("H0"), QStringLiteral("E1"), "2025-05-01T10:00:00.000Z"));
    const auto history = queue().read([](DatabaseConnection& c) { return EnvVaultHistory::forEntry(c, QStringLiteral("E1")); });
    QStringList ids;
    for (const EnvVaultHistory& row : history)
        ids.append(row.id);
    EXPECT_EQ(ids, (QStringList{"H2", "H1", "H0"}));
}

TEST_F(EnvVaultRecordsTest, DeletingAnEntryCascadesToItsHistoryAndLinks)
{
    insert(sampleEntry());
    insert(historyRow(QStringLiteral("H1"), QStringLiteral("E1"), "2025-06-01T10:00:00.100Z"));
    insert(EnvVaultProjectLink{QStringLiteral("L1"), QStringLiteral("E1"), QStringLiteral("P"), QStringLiteral("P"), false,
                               at("2025-01-01T00:00:00.000Z")});
    EXPECT_TRUE(queue().write([](DatabaseConnection& c) { return deleteRecord<EnvVaultEntry>(c, QStringLiteral("E1")); }));
    EXPECT_FALSE(queue().write([](DatabaseConnection& c) { return deleteRecord<EnvVaultEntry>(c, QStringLiteral("E1")); }));
    EXPECT_EQ(queryValue(path(), QStringLiteral("SELECT COUNT(*) FROM envvault_history")), QStringLiteral("0"));
    EXPECT_EQ(queryValue(path(), QStringLiteral("SELECT COUNT(*) FROM envvault_project_links")), QStringLiteral("0"));
}

TEST_F(EnvVaultRecordsTest, InsertingAnExistingIdFails)
{
    insert(sampleEntry());
    EXPECT_THROW(insert(sampleEntry()), DatabaseError);
}

TEST_F(EnvVaultRecordsTest, UpdateWithExistingColumnsSkipsAMissingColumnAndFailsForAGoneRow)
{
    execSql(path(), QStringLiteral("ALTER TABLE envvault_entries DROP COLUMN created_by;"));
    EnvVaultEntry entry = sampleEntry();
    queue().write([&](DatabaseConnection& c) {
        c.execute(QStringLiteral("INSERT INTO envvault_entries (id, name, created_at, updated_at) VALUES ('E1', 'OLD', "
                                 "'2025-01-01T00:00:00.000Z', '2025-01-01T00:00:00.000Z')"));
    });
    entry.name = QStringLiteral("NEW");
    queue().write([&](DatabaseConnection& c) { updateWithExistingColumns(c, entry); });
    EXPECT_EQ(queryRows(path(), QStringLiteral("SELECT id, name, environment FROM envvault_entries")),
              (QList<QStringList>{{"E1", "NEW", "production"}}));

    EnvVaultEntry gone = sampleEntry(QStringLiteral("NOPE"));
    EXPECT_THROW(queue().write([&](DatabaseConnection& c) { updateWithExistingColumns(c, gone); }), RecordNotFoundError);
    EXPECT_EQ(queryValue(path(), QStringLiteral("SELECT COUNT(*) FROM envvault_entries")), QStringLiteral("1"));
}

TEST_F(EnvVaultRecordsTest, ARowWithNullInARequiredColumnFailsTheFetch)
{
    execSql(path(), QStringLiteral("DROP TABLE envvault_history; DROP TABLE envvault_project_links; DROP TABLE envvault_entries;"
                                   "CREATE TABLE envvault_entries (id TEXT, name TEXT, environment TEXT, description TEXT, "
                                   "is_secret INTEGER, tags TEXT, created_at TEXT, updated_at TEXT, created_by TEXT);"
                                   "INSERT INTO envvault_entries (id, name) VALUES ('E1', NULL);"));
    EXPECT_THROW(entries(), DatabaseError);
}
