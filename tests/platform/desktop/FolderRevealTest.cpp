// Folder reveal against a real bus daemon of its own: a stand-in file manager
// answers, fails, holds its answer or is not there at all.
#include "platform/desktop/FolderReveal.h"

#include "core/async/TaskHandle.h"
#include "support/RunTask.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QDir>
#include <QProcess>
#include <QTest>
#include <QUuid>

using namespace pellory;
using pellory::platform::FolderReveal;
using pellory::platform::RevealRoute;
using pellory::test::runTask;
using pellory::test::ScratchDir;

namespace {

enum class Manager { answers, fails, holds, absent };

// org.freedesktop.FileManager1 as far as ShowFolders goes.
class StandInFileManager : public QDBusVirtualObject {
public:
    explicit StandInFileManager(Manager mode)
        : m_mode(mode)
    {
    }
    QList<QDBusMessage> calls;
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& bus) override
    {
        if (message.member() != QLatin1String("ShowFolders"))
            return false;
        calls.append(message);
        if (m_mode == Manager::holds) {
            message.setDelayedReply(true);
            return true;
        }
        bus.send(m_mode == Manager::answers
                     ? message.createReply()
                     : message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.Failed"),
                                                QStringLiteral("cannot show that")));
        return true;
    }

private:
    Manager m_mode;
};

// A private session bus with two connections: one for the stand-in, one for the app.
class PrivateBus : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        if (!m_daemon.waitForStarted(10000))
            GTEST_SKIP() << "dbus-daemon is not available";
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_daemon.canReadLine(); }, 10000));
        const QString address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        m_tag = QUuid::createUuid().toString(QUuid::WithoutBraces);
        m_server = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address, server()));
        m_client = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address, client()));
        ASSERT_TRUE(m_server->isConnected());
        ASSERT_TRUE(m_client->isConnected());
        m_folder = m_scratch.filePath(QStringLiteral("My Workspace"));
        ASSERT_TRUE(QDir().mkpath(m_folder));
    }
    void TearDown() override
    {
        if (m_server)
            m_server->unregisterObject(QStringLiteral("/org/freedesktop/FileManager1"));
        m_server.reset();
        m_client.reset();
        QDBusConnection::disconnectFromBus(server());
        QDBusConnection::disconnectFromBus(client());
        m_daemon.terminate();
        m_daemon.waitForFinished(5000);
    }

    void serve(StandInFileManager& manager)
    {
        ASSERT_TRUE(m_server->registerService(QStringLiteral("org.freedesktop.FileManager1")));
        ASSERT_TRUE(m_server->registerVirtualObject(QStringLiteral("/org/freedesktop/FileManager1"), &manager));
    }

    // A reveal on the app's connection whose default handler only records.
    [[nodiscard]] FolderReveal reveal()
    {
        return FolderReveal(*m_client, [this](const QUrl& url) {
            m_handled.append(url);
            return m_handlerOpens;
        });
    }

    [[nodiscard]] QString server() const { return QStringLiteral("reveal-server-") + m_tag; }
    [[nodiscard]] QString client() const { return QStringLiteral("reveal-client-") + m_tag; }

    QProcess m_daemon;
    QString m_tag;
    std::unique_ptr<QDBusConnection> m_server;
    std::unique_ptr<QDBusConnection> m_client;
    ScratchDir m_scratch;
    QString m_folder;
    QList<QUrl> m_handled;
    bool m_handlerOpens = true;
};

struct RevealCase {
    Manager manager;
    bool handlerOpens;
    RevealRoute route;
    int managerCalls;
};

} // namespace

TEST_F(PrivateBus, AsksTheFileManagerElseTheDefaultHandler)
{
    const RevealCase cases[] = {
        {Manager::answers, true, RevealRoute::fileManager, 1},
        {Manager::fails, true, RevealRoute::defaultHandler, 1},
        {Manager::fails, false, RevealRoute::failed, 1},
        {Manager::absent, true, RevealRoute::defaultHandler, 0},
    };
    for (const RevealCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.manager));
        StandInFileManager manager(c.manager);
        if (c.manager != Manager::absent)
            serve(manager);
        m_handled.clear();
        m_handlerOpens = c.handlerOpens;

        EXPECT_EQ(runTask(reveal().reveal(m_folder)), c.route);

        ASSERT_EQ(manager.calls.size(), c.managerCalls);
        const QUrl folderUrl = QUrl::fromLocalFile(m_folder);
        if (c.managerCalls > 0) {
            // One percent-encoded file URI and an empty start-up id.
            const QList<QVariant> args = manager.calls[0].arguments();
            ASSERT_EQ(args.size(), 2);
            EXPECT_EQ(args[0].toStringList(), QStringList{folderUrl.toString(QUrl::FullyEncoded)});
            EXPECT_TRUE(args[0].toStringList().value(0).endsWith(QStringLiteral("/My%20Workspace")));
            EXPECT_EQ(args[1].toString(), QString());
        }
        EXPECT_EQ(m_handled, c.route == RevealRoute::fileManager ? QList<QUrl>{} : QList<QUrl>{folderUrl});

        m_server->unregisterObject(QStringLiteral("/org/freedesktop/FileManager1"));
        m_server->unregisterService(QStringLiteral("org.freedesktop.FileManager1"));
    }
}

TEST_F(PrivateBus, NeverWaitsForTheFileManager)
{
    StandInFileManager manager(Manager::holds);
    serve(manager);
    std::optional<RevealRoute> route;
    const FolderReveal folders = reveal();
    startDetached("test reveal", [&folders, &route, this]() -> QCoro::Task<> {
        route = co_await folders.reveal(m_folder);
    });
    // The call went out and the caller runs on while the file manager thinks.
    ASSERT_TRUE(QTest::qWaitFor([&] { return manager.calls.size() == 1; }, 10000));
    EXPECT_FALSE(route.has_value());
    m_server->send(manager.calls[0].createReply());
    ASSERT_TRUE(QTest::qWaitFor([&] { return route.has_value(); }, 10000));
    EXPECT_EQ(*route, RevealRoute::fileManager);
    EXPECT_TRUE(m_handled.isEmpty());
}

TEST(FolderReveal, WithoutABusGoesToTheDefaultHandler)
{
    QList<QUrl> handled;
    const QDBusConnection nowhere = QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"),
                                                                  QStringLiteral("reveal-nowhere"));
    ASSERT_FALSE(nowhere.isConnected());
    const FolderReveal folders(nowhere, [&handled](const QUrl& url) {
        handled.append(url);
        return true;
    });
    EXPECT_EQ(runTask(folders.reveal(QStringLiteral("/tmp"))), RevealRoute::defaultHandler);
    EXPECT_EQ(handled, QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/tmp"))});
    QDBusConnection::disconnectFromBus(QStringLiteral("reveal-nowhere"));
}
