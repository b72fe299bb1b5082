// Two real `pellory` processes sharing one runtime folder: the second start
// leaves at once and says on standard error why no window of its own opened.
#include "support/PollUntil.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <csignal>

namespace {

using namespace std::chrono_literals;

const QByteArray kAlreadyRunning = "Pellory is already running; its window was brought to the front.\n";

QString pelloryExecutable()
{
    return QStringLiteral(PELLORY_TEST_BIN_DIR "/pellory");
}

// A private home and runtime folder, no session bus, no real screen.
QProcessEnvironment isolatedEnvironment(const pellory::test::ScratchDir& scratch)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QDir root(scratch.path());
    for (const char* folder : {"home", "runtime"})
        root.mkpath(QString::fromLatin1(folder));
    QFile::setPermissions(root.filePath(QStringLiteral("runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    env.insert(QStringLiteral("HOME"), root.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), root.filePath(QStringLiteral("home/.config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), root.filePath(QStringLiteral("home/.local/share")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), root.filePath(QStringLiteral("home/.cache")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), root.filePath(QStringLiteral("runtime")));
    env.insert(QStringLiteral("PELLORY_SETTINGS_FILE"), root.filePath(QStringLiteral("home/pellory.ini")));
    env.insert(QStringLiteral("MARROWBY_STATE_DIR"), root.filePath(QStringLiteral("home/.marrowby")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("PELLORY_REPORT_FIRST_FRAME"), QStringLiteral("1"));
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    return env;
}

// Ends the first instance the way the desktop does, and makes sure it is gone.
void stop(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    ::kill(pid_t(process.processId()), SIGTERM);
    if (!process.waitForFinished(15000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

} // namespace

TEST(SecondStart, LeavesAtOnceSayingTheRunningWindowWasBroughtToTheFront)
{
    pellory::test::ScratchDir scratch;
    const QProcessEnvironment env = isolatedEnvironment(scratch);

    QProcess first;
    first.setProcessEnvironment(env);
    first.start(pelloryExecutable(), {});
    ASSERT_TRUE(first.waitForStarted(10000)) << first.errorString().toStdString();
    QByteArray firstOutput;
    const bool shown = pellory::test::pollUntil([&] {
        firstOutput += first.readAllStandardOutput();
        return firstOutput.contains("pellory: first frame") || first.state() == QProcess::NotRunning;
    }, 60s);
    ASSERT_TRUE(shown && first.state() == QProcess::Running)
        << "the first instance did not come up: " << first.readAllStandardError().toStdString();

    const QStringList argumentLists[] = {{}, {QStringLiteral("pellory://section/dashboard")}};
    for (const QStringList& arguments : argumentLists) {
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        QProcess second;
        second.setProcessEnvironment(env);
        second.start(pelloryExecutable(), arguments);
        ASSERT_TRUE(second.waitForStarted(10000));
        ASSERT_TRUE(pellory::test::pollUntil([&] { return second.state() == QProcess::NotRunning; }, 30s))
            << "a second start kept running";
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.exitCode(), 0);
        EXPECT_TRUE(second.readAllStandardError().contains(kAlreadyRunning));
        EXPECT_FALSE(second.readAllStandardOutput().contains("first frame")); // it opened no window
        EXPECT_EQ(first.state(), QProcess::Running);
    }

    // The first start, alone, never says it.
    stop(first);
    EXPECT_FALSE(first.readAllStandardError().contains(kAlreadyRunning));
}
