// The secret store against a Secret Service of the test's own on a private
// bus: opening the collection is the one call that lets the service prompt,
// and it is awaited; the plain calls never prompt and never wait long.

#include "DataTestSupport.h"

#include "data/keychain/KeychainService.h"
#include "support/FakeSecretService.h"
#include "support/RunTask.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QElapsedTimer>
#include <QTimer>

using namespace pellory::data;
using namespace pellory::test;
using namespace std::chrono_literals;
using Collection = FakeSecretService::Collection;

namespace {

const QString kApp = QStringLiteral("app.test.Pellory");

struct OpenCase {
    const char* name;
    Collection collection;
    bool dismiss;
    int status;       // what open() answers
    int prompts;      // prompts shown
    const char* ask;  // the call that asked for the prompt, if any
};

class SecretServiceOpenTest : public ::testing::TestWithParam<OpenCase> {};

} // namespace

TEST_P(SecretServiceOpenTest, OpenAsksOnceAndSavesOnlyWhenOpen)
{
    const OpenCase& c = GetParam();
    FakeSecretService keyring;
    if (const QString problem = keyring.start({c.collection, 200ms, c.dismiss}); !problem.isEmpty())
        GTEST_SKIP() << problem.toStdString();
    const QDBusConnection bus = keyring.connection();
    ASSERT_TRUE(bus.isConnected());
    SecretServiceKeychainStore store(bus);

    int prompts = 0;
    EXPECT_EQ(runTask(store.open([&] { ++prompts; }), 10s), c.status);
    EXPECT_EQ(prompts, c.prompts);
    EXPECT_EQ(keyring.calls(QStringLiteral("Prompt")), c.prompts);
    if (*c.ask)
        EXPECT_EQ(keyring.calls(QString::fromLatin1(c.ask)), 1);

    const int added = store.add(kApp, QStringLiteral("k"), "value");
    QByteArray read;
    if (c.status == keychain_status::success) {
        EXPECT_EQ(added, keychain_status::success);
        EXPECT_EQ(store.copy(kApp, QStringLiteral("k"), &read), keychain_status::success);
        EXPECT_EQ(read, QByteArray("value"));
    } else {
        EXPECT_NE(added, keychain_status::success);
        EXPECT_NE(store.copy(kApp, QStringLiteral("k"), &read), keychain_status::success);
        EXPECT_TRUE(read.isEmpty());
    }
    // The plain calls never asked for another prompt.
    EXPECT_EQ(keyring.calls(QStringLiteral("Prompt")), c.prompts);
}

INSTANTIATE_TEST_SUITE_P(
    Collections, SecretServiceOpenTest,
    ::testing::Values(OpenCase{"unlocked", Collection::unlocked, false, keychain_status::success, 0, ""},
                      OpenCase{"lockedAndUnlocked", Collection::locked, false, keychain_status::success, 1, "Unlock"},
                      OpenCase{"lockedAndDismissed", Collection::locked, true, keychain_status::userCanceled, 1, "Unlock"},
                      OpenCase{"createdOnFirstStart", Collection::absent, false, keychain_status::success, 1,
                               "CreateCollection"},
                      OpenCase{"creationDismissed", Collection::absent, true, keychain_status::userCanceled, 1,
                               "CreateCollection"}),
    [](const auto& info) { return std::string(info.param.name); });

// While the prompt is open the caller's thread keeps running its events.
TEST(SecretServicePromptTest, AHeldPromptIsAwaitedNotWaitedOn)
{
    FakeSecretService keyring;
    if (const QString problem = keyring.start({Collection::locked, 3s, false}); !problem.isEmpty())
        GTEST_SKIP() << problem.toStdString();
    SecretServiceKeychainStore store(keyring.connection());

    int ticks = 0;
    QTimer ticker;
    ticker.setInterval(50);
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start();
    int ticksAtPrompt = -1;
    EXPECT_EQ(runTask(store.open([&] { ticksAtPrompt = ticks; }), 20s), keychain_status::success);
    ASSERT_GE(ticksAtPrompt, 0);
    // Three seconds of a 50 ms timer; a blocked thread would have let none through.
    EXPECT_GE(ticks - ticksAtPrompt, 20);
    EXPECT_EQ(keyring.lines().filter(QStringLiteral("completed accepted")).size(), 1);
}

// A collection locked after start-up stays locked: no call unlocks it, and
// items in it read as absent (with the service's answer, not a prompt).
TEST(SecretServicePromptTest, ALockedCollectionIsNeverUnlockedByAPlainCall)
{
    FakeSecretService keyring;
    if (const QString problem = keyring.start({}); !problem.isEmpty())
        GTEST_SKIP() << problem.toStdString();
    auto store = std::make_shared<SecretServiceKeychainStore>(keyring.connection());
    ASSERT_EQ(store->add(kApp, QStringLiteral("k"), "value"), keychain_status::success);

    QDBusMessage lock = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.secrets"),
                                                       QStringLiteral("/org/freedesktop/secrets"),
                                                       QStringLiteral("org.freedesktop.Secret.Service"),
                                                       QStringLiteral("Lock"));
    lock << QVariant::fromValue(QList<QDBusObjectPath>{QDBusObjectPath("/org/freedesktop/secrets/collection/login")});
    ASSERT_EQ(keyring.connection().call(lock).type(), QDBusMessage::ReplyMessage);

    QByteArray read;
    QList<KeychainItem> items;
    EXPECT_EQ(store->copy(kApp, QStringLiteral("k"), &read), keychain_status::interactionNotAllowed);
    EXPECT_EQ(store->add(kApp, QStringLiteral("other"), "x"), keychain_status::interactionNotAllowed);
    EXPECT_EQ(store->remove(kApp, QStringLiteral("k")), keychain_status::interactionNotAllowed);
    ASSERT_EQ(store->copyAll(kApp, &items), keychain_status::success);
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0].account, QStringLiteral("k"));
    EXPECT_FALSE(items[0].data.has_value());
    EXPECT_TRUE(read.isEmpty());

    KeychainService keychain(KeychainService::Options{store, kApp, QStringLiteral("app.test.Former"), nullptr, [](const QString&) {}});
    EXPECT_FALSE(keychain.load(QStringLiteral("k")).has_value());
    EXPECT_EQ(keyring.calls(QStringLiteral("Unlock")), 0);
    EXPECT_EQ(keyring.calls(QStringLiteral("Prompt")), 0);
}

// A service that takes calls and never answers holds a plain call only for
// the store's short bound, not for the bus's own time-out.
TEST(SecretServicePromptTest, AServiceThatNeverAnswersHoldsAPlainCallOnlyBriefly)
{
    FakeSecretService keyring;
    if (const QString problem = keyring.start({.silent = true}); !problem.isEmpty())
        GTEST_SKIP() << problem.toStdString();
    SecretServiceKeychainStore store(keyring.connection());
    QElapsedTimer timer;
    timer.start();
    QByteArray read;
    EXPECT_EQ(store.copy(kApp, QStringLiteral("k"), &read), keychain_status::notAvailable);
    const qint64 elapsed = timer.elapsed();
    EXPECT_GE(elapsed, SecretServiceKeychainStore::callBound.count() / 2);
    EXPECT_LT(elapsed, 3 * SecretServiceKeychainStore::callBound.count()) << "the bus's own time-out is 25 s";
}
