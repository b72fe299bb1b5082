// The vault service over a real database file and the in-memory secret
// store: reload, reveal, the changes that keep rows, items and history in
// step, and the push that follows them.

#include "VaultFixture.h"

#include "support/PollUntil.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace envvaulttest;
using pellory::test::runTask;
using data::VaultChangeType;

namespace {

QMap<QString, QString> vars(std::initializer_list<std::pair<QString, QString>> pairs)
{
    QMap<QString, QString> map;
    for (const auto& [name, value] : pairs)
        map.insert(name, value);
    return map;
}

} // namespace

TEST(EnvVaultService, AFailedReloadKeepsTheEntriesAndTheNextOneClearsTheError)
{
    Vault v;
    v.add(QStringLiteral("E1"), QStringLiteral("B_KEY"), VaultEnvironment::development);
    v.add(QStringLiteral("E2"), QStringLiteral("A_KEY"), VaultEnvironment::production);
    ASSERT_EQ(v.service->entries().size(), 2);
    EXPECT_EQ(v.service->entries().first().name, QStringLiteral("A_KEY"));

    v.database->dbQueue().write([](data::DatabaseConnection& c) {
        c.execute(QStringLiteral("ALTER TABLE envvault_entries RENAME TO parked"));
    });
    runTask(v.service->reload());
    EXPECT_EQ(v.service->entries().size(), 2);
    ASSERT_TRUE(v.service->error().has_value());
    EXPECT_TRUE(v.service->error()->contains(QStringLiteral("no such table")));
    EXPECT_FALSE(v.service->isLoading());

    v.database->dbQueue().write([](data::DatabaseConnection& c) {
        c.execute(QStringLiteral("ALTER TABLE parked RENAME TO envvault_entries"));
    });
    runTask(v.service->reload());
    EXPECT_FALSE(v.service->error().has_value());
}

struct RevealCase {
    const char* name;
    bool available;
    auth::OwnerCheckAnswer answer;
    bool storedValue;
    std::optional<QString> expected;
    int asked;
};

class RevealTest : public ::testing::TestWithParam<RevealCase> {};

TEST_P(RevealTest, OnlyAnAllowedOwnerCheckReadsTheValue)
{
    const RevealCase& c = GetParam();
    Vault v;
    v.owner.available = c.available;
    v.owner.answer = c.answer;
    const EnvVaultEntry entry = v.add(QStringLiteral("E1"), QStringLiteral("API_KEY"), VaultEnvironment::staging,
                                      c.storedValue ? std::optional<QString>(QStringLiteral("s3cret")) : std::nullopt);
    EXPECT_EQ(runTask(v.service->revealValue(entry)), c.expected);
    EXPECT_EQ(v.owner.reasons.size(), c.asked);
    if (c.asked)
        EXPECT_EQ(v.owner.reasons.first(), QStringLiteral("Reveal the value of API_KEY"));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, RevealTest,
    ::testing::Values(RevealCase{"allowed", true, auth::OwnerCheckAnswer::allowed, true, QStringLiteral("s3cret"), 1},
                      RevealCase{"denied", true, auth::OwnerCheckAnswer::denied, true, std::nullopt, 1},
                      RevealCase{"cancelled", true, auth::OwnerCheckAnswer::cancelled, true, std::nullopt, 1},
                      RevealCase{"unavailable", false, auth::OwnerCheckAnswer::allowed, true, std::nullopt, 0},
                      RevealCase{"itemGone", true, auth::OwnerCheckAnswer::allowed, false, std::nullopt, 1}),
    [](const ::testing::TestParamInfo<RevealCase>& info) { return std::string(info.param.name); });

TEST(EnvVaultService, AnEditWritesOneUpdatedRowAndKeepsTheValueWhereItIs)
{
    Vault v;
    const EnvVaultEntry entry = v.add(QStringLiteral("E1"), QStringLiteral("OLD"), VaultEnvironment::development);
    runTask(v.service->updateEntry(QStringLiteral("E1"), QStringLiteral("NEW"), QStringLiteral("d"), false,
                                   {QStringLiteral("x")}));
    ASSERT_EQ(v.service->entries().size(), 1);
    const EnvVaultEntry& edited = v.service->entries().first();
    EXPECT_EQ(edited.name, QStringLiteral("NEW"));
    EXPECT_EQ(edited.tags, QStringList{QStringLiteral("x")});
    EXPECT_FALSE(edited.isSecret);
    EXPECT_GT(edited.updatedAt, entry.updatedAt);
    EXPECT_EQ(v.item(edited), QStringLiteral("v"));
    const auto history = v.history(QStringLiteral("E1"));
    ASSERT_EQ(history.size(), 1);
    EXPECT_EQ(history.first().changeType, VaultChangeType::updated);
    EXPECT_EQ(history.first().note, QString());
    EXPECT_EQ(history.first().changedBy, QStringLiteral("ada"));
    EXPECT_EQ(v.pushes, (QList<QMap<QString, QString>>{vars({{"NEW", "v"}})}));
}

TEST(EnvVaultService, ARotationStoresTheValueAndOneRotatedRowWithItsNote)
{
    Vault v;
    const EnvVaultEntry entry = v.add(QStringLiteral("E1"), QStringLiteral("K"), VaultEnvironment::production);
    runTask(v.service->rotateValue(QStringLiteral("E1"), VaultEnvironment::production, QStringLiteral("new"),
                                   QStringLiteral("quarterly")));
    EXPECT_EQ(v.item(entry), QStringLiteral("new"));
    const auto history = v.history(QStringLiteral("E1"));
    ASSERT_EQ(history.size(), 1);
    EXPECT_EQ(history.first().changeType, VaultChangeType::rotated);
    EXPECT_EQ(history.first().note, QStringLiteral("quarterly"));
    EXPECT_EQ(history.first().environment, VaultEnvironment::production);
    EXPECT_EQ(v.pushes.size(), 1); // production is not pushed, but the push still goes out
    EXPECT_TRUE(v.pushes.first().isEmpty());
}

TEST(EnvVaultService, ARotationWhoseSaveFailsLeavesValueRowAndHistory)
{
    Vault v;
    const EnvVaultEntry entry = v.add(QStringLiteral("E1"), QStringLiteral("K"), VaultEnvironment::development,
                                      QStringLiteral("old"));
    v.store->failReplace(data::keychain_status::authFailed);
    EXPECT_THROW(runTask(v.service->rotateValue(QStringLiteral("E1"), VaultEnvironment::development, QStringLiteral("new"),
                                                QString())),
                 data::KeychainError);
    EXPECT_EQ(v.item(entry), QStringLiteral("old"));
    EXPECT_EQ(v.service->entries().first().updatedAt, entry.updatedAt);
    EXPECT_TRUE(v.history(QStringLiteral("E1")).isEmpty());
    EXPECT_TRUE(v.pushes.isEmpty());
}

TEST(EnvVaultService, AnUnknownIdChangesNothing)
{
    Vault v;
    const EnvVaultEntry entry = v.add(QStringLiteral("E1"), QStringLiteral("K"), VaultEnvironment::development);
    const QString other = QStringLiteral("NOPE");
    runTask(v.service->updateEntry(other, QStringLiteral("X"), {}, true, {}));
    runTask(v.service->rotateValue(other, VaultEnvironment::development, QStringLiteral("x"), {}));
    runTask(v.service->deleteEntry(other));
    runTask(v.service->confirmLink(other));
    EXPECT_EQ(v.service->entries(), QList<EnvVaultEntry>{entry});
    EXPECT_EQ(v.count(QStringLiteral("envvault_history")), 0);
    EXPECT_TRUE(v.pushes.isEmpty());
}

TEST(EnvVaultService, DeleteRemovesRowLinksHistoryAndItemAndTheNextPushLacksTheName)
{
    Vault v;
    const EnvVaultEntry keep = v.add(QStringLiteral("E1"), QStringLiteral("KEEP"), VaultEnvironment::development);
    const EnvVaultEntry gone = v.add(QStringLiteral("E2"), QStringLiteral("GONE"), VaultEnvironment::development);
    runTask(v.service->rotateValue(QStringLiteral("E2"), VaultEnvironment::development, QStringLiteral("r"), {}));
    v.database->dbQueue().write([](data::DatabaseConnection& c) {
        data::insertRecord(c, data::EnvVaultProjectLink{QStringLiteral("L1"), QStringLiteral("E2"), QStringLiteral("P"),
                                                        QStringLiteral("P"), false, QDateTime::currentDateTimeUtc()});
    });
    runTask(v.service->deleteEntry(QStringLiteral("E2")));
    EXPECT_EQ(v.service->entries(), QList<EnvVaultEntry>{keep});
    EXPECT_EQ(v.count(QStringLiteral("envvault_history")), 0);
    EXPECT_EQ(v.count(QStringLiteral("envvault_project_links")), 0);
    EXPECT_FALSE(v.item(gone).has_value());
    EXPECT_EQ(v.pushes.last(), vars({{"KEEP", "v"}}));
    EXPECT_TRUE(v.log.isEmpty());
}

TEST(EnvVaultService, AFailedItemDeleteIsLoggedAndTheRowStillGoes)
{
    Vault v;
    const EnvVaultEntry entry = v.add(QStringLiteral("E1"), QStringLiteral("K"), VaultEnvironment::development);
    v.store->failRemove(data::keychain_status::interactionNotAllowed);
    runTask(v.service->deleteEntry(QStringLiteral("E1")));
    EXPECT_TRUE(v.service->entries().isEmpty());
    EXPECT_TRUE(v.item(entry).has_value());
    ASSERT_EQ(v.log.size(), 1);
    EXPECT_FALSE(v.log.first().contains(QStringLiteral("\"v\"")));
}

TEST(EnvVaultService, AFailedPushNeverFailsAChange)
{
    Vault v;
    v.add(QStringLiteral("E1"), QStringLiteral("K"), VaultEnvironment::development);
    v.failPush = true;
    EXPECT_NO_THROW(runTask(v.service->updateEntry(QStringLiteral("E1"), QStringLiteral("K2"), {}, true, {})));
    EXPECT_EQ(v.service->entries().first().name, QStringLiteral("K2"));
    EXPECT_THROW(runTask(v.service->syncToEngine()), std::runtime_error);
}

TEST(EnvVaultService, ConfirmingASuggestionClearsItsFlagOnly)
{
    Vault v;
    v.add(QStringLiteral("E1"), QStringLiteral("K"), VaultEnvironment::development);
    const data::EnvVaultProjectLink link{QStringLiteral("L1"), QStringLiteral("E1"), QStringLiteral("P"), QStringLiteral("Web"),
                                         true, QDateTime::fromString(QStringLiteral("2025-01-01T00:00:00.000Z"), Qt::ISODateWithMs)};
    v.database->dbQueue().write([&](data::DatabaseConnection& c) { data::insertRecord(c, link); });
    runTask(v.service->confirmLink(QStringLiteral("L1")));
    const auto links = v.database->dbQueue().read(
        [](data::DatabaseConnection& c) { return data::EnvVaultProjectLink::forEntry(c, QStringLiteral("E1")); });
    data::EnvVaultProjectLink confirmed = link;
    confirmed.autoDetected = false;
    EXPECT_EQ(links, QList<data::EnvVaultProjectLink>{confirmed});
    EXPECT_TRUE(v.pushes.isEmpty());
    EXPECT_EQ(v.count(QStringLiteral("envvault_history")), 0);
}

TEST(EnvVaultService, ThePushCarriesTheActiveEnvironmentLaterNamesWinningAndMissingItemsSkipped)
{
    Vault v;
    v.add(QStringLiteral("P1"), QStringLiteral("ONLY_PROD"), VaultEnvironment::production);
    v.add(QStringLiteral("S1"), QStringLiteral("ONLY_STAGING"), VaultEnvironment::staging);
    runTask(v.service->syncToEngine());
    EXPECT_EQ(v.pushes.last(), (QMap<QString, QString>()));

    // Same name: the later of the name-ordered list (insertion order among equals) wins.
    v.add(QStringLiteral("D1"), QStringLiteral("DUP"), VaultEnvironment::development, QStringLiteral("first"));
    v.add(QStringLiteral("D2"), QStringLiteral("DUP"), VaultEnvironment::development, QStringLiteral("second"));
    v.add(QStringLiteral("D3"), QStringLiteral("NO_ITEM"), VaultEnvironment::development, std::nullopt);
    runTask(v.service->syncToEngine());
    QString laterDup;
    for (const EnvVaultEntry& entry : v.service->entries()) {
        if (entry.name == QStringLiteral("DUP"))
            laterDup = entry.id == QStringLiteral("D1") ? QStringLiteral("first") : QStringLiteral("second");
    }
    EXPECT_EQ(v.pushes.last(), (QMap<QString, QString>{{QStringLiteral("DUP"), laterDup}}));
}

TEST(EnvVaultService, AssigningTheSameEnvironmentSendsNothingAndAnotherPushesOnce)
{
    Vault v;
    v.add(QStringLiteral("P1"), QStringLiteral("PROD"), VaultEnvironment::production);
    v.service->setActiveEnvironment(VaultEnvironment::development);
    QCoreApplication::processEvents();
    EXPECT_TRUE(v.pushes.isEmpty());
    v.service->setActiveEnvironment(VaultEnvironment::production);
    ASSERT_TRUE(pellory::test::pollUntil([&] { return !v.pushes.isEmpty(); }, std::chrono::seconds(5)));
    EXPECT_EQ(v.pushes, (QList<QMap<QString, QString>>{vars({{"PROD", "v"}})}));
}
