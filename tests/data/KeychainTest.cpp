// The secret store over the in-memory backend: replace-on-save, absent reads,
// refused saves, and the one-time move of the former product's items.

#include "DataTestSupport.h"

#include "data/keychain/KeychainService.h"
#include "support/RunTask.h"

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

TEST_F(KeychainTest, RefusedSaveFailsKeepsTheEarlierValueAndLogsWithoutTheValue)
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
    EXPECT_EQ(keychain.load(QStringLiteral("k")), QStringLiteral("old secret")); // written in place, never removed first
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

namespace {

struct OpenCase {
    const char* name;
    int status;
    KeychainService::Access access;
};

class KeychainOpenTest : public KeychainTest, public ::testing::WithParamInterface<OpenCase> {};

} // namespace

// Once the store has been found closed, every call answers at once and none
// reaches the store: loads are absent, saves fail with the store's answer,
// deletes and the migration do nothing (the migration tries again next start).
TEST_P(KeychainOpenTest, AClosedStoreAnswersEveryCallAtOnce)
{
    store->put(kApp, QStringLiteral("k"), "kept");
    store->put(kFormer, QStringLiteral("former"), "old");
    store->answerOpen(GetParam().status);
    EXPECT_EQ(runTask(keychain.open()), GetParam().access);

    EXPECT_FALSE(keychain.load(QStringLiteral("k")).has_value());
    for (const bool awaited : {false, true}) {
        try {
            if (awaited)
                runTask(keychain.saveAsync(QStringLiteral("new"), QStringLiteral("k")));
            else
                keychain.save(QStringLiteral("new"), QStringLiteral("k"));
            ADD_FAILURE() << "the save must fail";
        } catch (const KeychainError& error) {
            EXPECT_EQ(error.status(), GetParam().status);
        }
    }
    EXPECT_FALSE(runTask(keychain.trySaveAsync(QStringLiteral("new"), QStringLiteral("k"))));
    keychain.remove(QStringLiteral("k"));
    keychain.migrateLegacyItems();
    EXPECT_EQ(store->addCount(), 0);
    EXPECT_EQ(store->item(kApp, QStringLiteral("k")), QByteArray("kept"));
    EXPECT_EQ(store->item(kFormer, QStringLiteral("former")), QByteArray("old"));
    EXPECT_FALSE(settings.value(KeychainService::migratedFlagKey(), false));
    EXPECT_EQ(log.lines, (QStringList{QStringLiteral("[Keychain] save failed for key 'k': %1").arg(GetParam().status),
                                      QStringLiteral("[Keychain] save failed for key 'k': %1").arg(GetParam().status),
                                      QStringLiteral("[Keychain] save failed for key 'k': %1").arg(GetParam().status)}));

    // A later open that succeeds makes the store usable again.
    store->answerOpen(keychain_status::success);
    EXPECT_EQ(runTask(keychain.open()), KeychainService::Access::available);
    EXPECT_EQ(keychain.load(QStringLiteral("k")), QStringLiteral("kept"));
}

INSTANTIATE_TEST_SUITE_P(Refusals, KeychainOpenTest,
                         ::testing::Values(OpenCase{"dismissed", keychain_status::userCanceled, KeychainService::Access::locked},
                                           OpenCase{"refused", keychain_status::authFailed, KeychainService::Access::locked},
                                           OpenCase{"noService", keychain_status::notAvailable,
                                                    KeychainService::Access::unavailable},
                                           OpenCase{"noCollection", keychain_status::noDefaultKeychain,
                                                    KeychainService::Access::unavailable}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeychainTest, AnOpenStoreSavesAwaitedLikeDirectly)
{
    store->answerOpen(keychain_status::success, true);
    int prompts = 0;
    EXPECT_EQ(runTask(keychain.open([&] { ++prompts; })), KeychainService::Access::available);
    EXPECT_EQ(prompts, 1);
    runTask(keychain.saveAsync(QStringLiteral("one"), QStringLiteral("engine")));
    EXPECT_TRUE(runTask(keychain.trySaveAsync(QStringLiteral("two"), QStringLiteral("engine"))));
    EXPECT_EQ(keychain.load(QStringLiteral("engine")), QStringLiteral("two"));
    EXPECT_EQ(store->accounts(kApp), QList<QString>{QStringLiteral("engine")});

    store->failAdd(keychain_status::authFailed);
    EXPECT_THROW(runTask(keychain.saveAsync(QStringLiteral("three"), QStringLiteral("engine"))), KeychainError);
    EXPECT_EQ(keychain.load(QStringLiteral("engine")), QStringLiteral("two")); // the old item stays
    EXPECT_EQ(log.lines, QStringList{QStringLiteral("[Keychain] save failed for key 'engine': -25293")});

    // The variant for callers that go on without the secret answers instead of throwing.
    EXPECT_FALSE(runTask(keychain.trySaveAsync(QStringLiteral("four"), QStringLiteral("engine"))));
    EXPECT_EQ(keychain.load(QStringLiteral("engine")), QStringLiteral("two"));
    EXPECT_EQ(log.lines.size(), 2);
}
