// The secret store over the in-memory backend: replace-on-save, absent reads,
// refused saves, and the one-time move of the former product's items.

#include "DataTestSupport.h"

#include "data/keychain/KeychainService.h"

#include <gtest/gtest.h>

using namespace pellory::data;
using namespace pellory::test;

namespace {

const QString kApp = QStringLiteral("app.test.Pellory");
const QString kFormer = QStringLiteral("app.test.Former");

class KeychainTest : public ::testing::Test {
protected:
    KeychainTest()
        : settings(settingsDir.filePath(QStringLiteral("s.ini"))),
          keychain(KeychainService::Options{store, kApp, kFormer, &settings, log.sink()})
    {
    }
    ScratchDir settingsDir;
    pellory::Settings settings;
    LogLines log;
    std::shared_ptr<InMemoryKeychainStore> store = std::make_shared<InMemoryKeychainStore>();
    KeychainService keychain;
};

} // namespace

TEST_F(KeychainTest, SavingTwiceKeepsTheSecondValue)
{
    keychain.save(QStringLiteral("one"), QStringLiteral("github.oauth.token"));
    keychain.save(QStringLiteral("two"), QStringLiteral("github.oauth.token"));
    EXPECT_EQ(keychain.load(QStringLiteral("github.oauth.token")), QStringLiteral("two"));
    EXPECT_EQ(store->accounts(kApp), QList<QString>{QStringLiteral("github.oauth.token")});
    EXPECT_TRUE(log.lines.isEmpty());
}

TEST_F(KeychainTest, EmptyTextIsAValueAndMissingOrForeignBytesAreAbsent)
{
    keychain.save(QString(), QStringLiteral("empty"));
    EXPECT_EQ(keychain.load(QStringLiteral("empty")), QString());
    EXPECT_TRUE(keychain.load(QStringLiteral("empty")).has_value());
    EXPECT_FALSE(keychain.load(QStringLiteral("never")).has_value());
    store->put(kApp, QStringLiteral("binary"), QByteArray("\xff\xfe\x00", 3));
    EXPECT_FALSE(keychain.load(QStringLiteral("binary")).has_value());
    keychain.remove(QStringLiteral("never"));
    keychain.remove(QStringLiteral("empty"));
    EXPECT_FALSE(keychain.load(QStringLiteral("empty")).has_value());
    EXPECT_TRUE(log.lines.isEmpty());
}

TEST_F(KeychainTest, RefusedSaveFailsLeavesNoItemAndLogsWithoutTheValue)
{
    keychain.save(QStringLiteral("old secret"), QStringLiteral("k"));
    store->failAdd(keychain_status::authFailed);
    try {
        keychain.save(QStringLiteral("new secret"), QStringLiteral("k"));
        FAIL() << "the save must fail";
    } catch (const KeychainError& error) {
        EXPECT_EQ(error.status(), -25293);
        EXPECT_EQ(error.description(), QStringLiteral("Keychain save failed (OSStatus -25293)"));
    }
    EXPECT_FALSE(keychain.load(QStringLiteral("k")).has_value());
    EXPECT_EQ(log.lines, QStringList{QStringLiteral("[Keychain] save failed for key 'k': -25293")});
    EXPECT_FALSE(log.lines.join(QString()).contains(QStringLiteral("secret")));
}

TEST_F(KeychainTest, TextThatIsNotValidUnicodeFailsBeforeTouchingTheStore)
{
    try {
        keychain.save(QString(QChar(0xDC00)), QStringLiteral("k"));
        FAIL() << "a lone surrogate cannot be stored";
    } catch (const KeychainError& error) {
        EXPECT_EQ(error.status(), -50);
    }
    EXPECT_EQ(store->addCount(), 0);
}

TEST_F(KeychainTest, MigrationWithNothingToMoveIsSilentAndRunsOnce)
{
    keychain.migrateLegacyItems();
    EXPECT_TRUE(log.lines.isEmpty());
    EXPECT_TRUE(settings.value(KeychainService::migratedFlagKey(), false));
    store->put(kFormer, QStringLiteral("late"), QByteArray("x"));
    keychain.migrateLegacyItems();
    EXPECT_TRUE(store->item(kFormer, QStringLiteral("late")).has_value());
}

TEST_F(KeychainTest, MigrationMovesTextItemsAndLeavesTheRest)
{
    store->put(kFormer, QStringLiteral("github.oauth.token"), QByteArray("gho_1"));
    store->put(kFormer, QStringLiteral("binary"), QByteArray("\xc3\x28", 2));
    store->put(kFormer, QStringLiteral("vercel.token"), QByteArray("vtok"));
    keychain.migrateLegacyItems();
    EXPECT_EQ(keychain.load(QStringLiteral("github.oauth.token")), QStringLiteral("gho_1"));
    EXPECT_EQ(keychain.load(QStringLiteral("vercel.token")), QStringLiteral("vtok"));
    EXPECT_EQ(store->accounts(kFormer), QList<QString>{QStringLiteral("binary")});
    EXPECT_EQ(log.lines, QStringList{QStringLiteral("[Keychain] Migrated 3 item(s) from legacy service.")});
    EXPECT_TRUE(settings.value(KeychainService::migratedFlagKey(), false));
}

TEST_F(KeychainTest, MigrationKeepsAnItemWhoseSaveFails)
{
    store->put(kFormer, QStringLiteral("a"), QByteArray("1"));
    store->put(kFormer, QStringLiteral("b"), QByteArray("2"));
    store->failAdd(keychain_status::internalComponent, QStringLiteral("a"));
    keychain.migrateLegacyItems();
    EXPECT_EQ(store->accounts(kFormer), QList<QString>{QStringLiteral("a")});
    EXPECT_EQ(keychain.load(QStringLiteral("b")), QStringLiteral("2"));
    EXPECT_EQ(log.lines, (QStringList{QStringLiteral("[Keychain] save failed for key 'a': -2070"),
                                      QStringLiteral("[Keychain] Migrated 2 item(s) from legacy service.")}));
}

TEST_F(KeychainTest, FailedMigrationQueryIsLoggedAndNotRetried)
{
    store->failCopyAll(keychain_status::notAvailable);
    keychain.migrateLegacyItems();
    EXPECT_EQ(log.lines, QStringList{QStringLiteral("[Keychain] Migration query failed: -25291")});
    EXPECT_TRUE(settings.value(KeychainService::migratedFlagKey(), false));
    keychain.migrateLegacyItems();
    EXPECT_EQ(log.lines.size(), 1);
}
