// The password owner check: what the dialog answered decides, and the
// password is checked off the main thread.

#include "platform/auth/OwnerCheck.h"

#include "support/RunTask.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>

using namespace pellory::auth;
using pellory::test::runTask;

namespace {

PasswordOwnerCheck::AskPassword answering(std::optional<QString> typed, QStringList* reasons)
{
    return [typed, reasons](QString reason) -> QCoro::Task<std::optional<QString>> {
        reasons->append(reason);
        co_return typed;
    };
}

} // namespace

TEST(PasswordOwnerCheck, TheTypedPasswordDecidesOffTheMainThread)
{
    QStringList reasons;
    std::atomic<bool> onMainThread{true};
    const auto verify = [&](const QString& user, const QString& password) {
        onMainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
        return user == QStringLiteral("ada") && password == QStringLiteral("right");
    };
    PasswordOwnerCheck right(answering(QStringLiteral("right"), &reasons), QStringLiteral("ada"), verify);
    EXPECT_TRUE(right.canEvaluate());
    EXPECT_EQ(runTask(right.evaluate(QStringLiteral("Reveal the value of K"))), OwnerCheckAnswer::allowed);
    EXPECT_FALSE(onMainThread);
    EXPECT_EQ(reasons, QStringList{QStringLiteral("Reveal the value of K")});

    PasswordOwnerCheck wrong(answering(QStringLiteral("wrong"), &reasons), QStringLiteral("ada"), verify);
    EXPECT_EQ(runTask(wrong.evaluate(QStringLiteral("r"))), OwnerCheckAnswer::denied);

    PasswordOwnerCheck cancelled(answering(std::nullopt, &reasons), QStringLiteral("ada"), verify);
    EXPECT_EQ(runTask(cancelled.evaluate(QStringLiteral("r"))), OwnerCheckAnswer::cancelled);

    PasswordOwnerCheck noDialog({}, QStringLiteral("ada"), verify);
    EXPECT_FALSE(noDialog.canEvaluate());
    EXPECT_EQ(runTask(noDialog.evaluate(QStringLiteral("r"))), OwnerCheckAnswer::unavailable);
}

// PAM is opened on the first check only (the tests before this one never ask it).
TEST(PasswordOwnerCheck, PamRefusesAnAccountThatDoesNotExist)
{
    const auto pamMapped = [] {
        QFile maps(QStringLiteral("/proc/self/maps"));
        return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/libpam.so");
    };
    EXPECT_FALSE(pamMapped());
    EXPECT_FALSE(currentLoginName().isEmpty());
    EXPECT_FALSE(verifyPasswordWithPam(QStringLiteral("no-such-account-pellory"), QStringLiteral("x")));
    EXPECT_TRUE(pamMapped());
}
