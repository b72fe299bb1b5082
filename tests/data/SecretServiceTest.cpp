// The secret store against a real Secret Service (gnome-keyring) on a private
// session bus that this test starts; skipped when none can be started.

#include "DataTestSupport.h"

#include "data/keychain/KeychainService.h"
#include "support/RunTask.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace pellory::data;
using namespace pellory::test;

namespace {

// A session bus with an unlocked gnome-keyring on it, private to this process.
class SecretServiceSession {
public:
    ~SecretServiceSession()
    {
        for (QProcess* process : {&m_keyring, &m_bus}) {
            if (process->state() != QProcess::NotRunning) {
                process->terminate();
                if (!process->waitForFinished(5000))
                    process->kill();
                process->waitForFinished(5000);
            }
        }
    }

    // Empty on success, else why the service is not available.
    QString start() { return startBus(false); }

    // A bus on which no Secret Service is registered nor can be started.
    QString startWithoutSecretService() { return startBus(true); }

private:
    QString startBus(bool bare)
    {
        const QString busProgram = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        const QString keyringProgram = QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
        if (busProgram.isEmpty() || (!bare && keyringProgram.isEmpty()))
            return QStringLiteral("dbus-daemon or gnome-keyring-daemon is not installed");
        if (!m_home.isValid())
            return QStringLiteral("no temporary folder");
        const QString runtime = m_home.filePath(QStringLiteral("run"));
        QDir().mkpath(runtime);
        ::chmod(runtime.toLocal8Bit().constData(), 0700);

        QStringList busArguments{QStringLiteral("--nofork"), QStringLiteral("--nosyslog"),
                                 QStringLiteral("--print-address=1")};
        if (bare) {
            // The system's session configuration would activate an installed
            // keyring on demand; this one knows no services at all.
            const QString config = m_home.filePath(QStringLiteral("bus.conf"));
            QFile file(config);
            if (!file.open(QIODevice::WriteOnly))
                return QStringLiteral("cannot write the bus configuration");
            file.write(QStringLiteral("<busconfig><type>session</type><listen>unix:dir=%1</listen>"
                                      "<auth>EXTERNAL</auth><policy context=\"default\">"
                                      "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                                      "<allow own=\"*\"/></policy></busconfig>")
                           .arg(runtime)
                           .toUtf8());
            file.close();
            busArguments.prepend(QStringLiteral("--config-file=") + config);
        } else {
            busArguments.prepend(QStringLiteral("--session"));
        }
        m_bus.start(busProgram, busArguments);
        if (!m_bus.waitForStarted(10000))
            return QStringLiteral("dbus-daemon did not start");
        QByteArray address;
        QDeadlineTimer deadline(15000);
        while (!address.contains('\n') && !deadline.hasExpired() && m_bus.waitForReadyRead(500))
            address += m_bus.readAllStandardOutput();
        address = address.trimmed();
        if (address.isEmpty())
            return QStringLiteral("dbus-daemon printed no address");

        // Before anything in this process touches D-Bus.
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
        qputenv("HOME", m_home.path().toLocal8Bit());
        qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
        qputenv("XDG_DATA_HOME", m_home.filePath(QStringLiteral("share")).toLocal8Bit());
        if (bare)
            return QDBusConnection::sessionBus().isConnected() ? QString()
                                                                : QStringLiteral("cannot connect to the private session bus");

        m_keyring.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
        m_keyring.start(keyringProgram, {QStringLiteral("--foreground"), QStringLiteral("--unlock"),
                                         QStringLiteral("--components=secrets")});
        if (!m_keyring.waitForStarted(10000))
            return QStringLiteral("gnome-keyring-daemon did not start");
        m_keyring.write("pw\n");
        m_keyring.closeWriteChannel();

        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected())
            return QStringLiteral("cannot connect to the private session bus");
        QDeadlineTimer registered(20000);
        while (!bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets"))) {
            if (registered.hasExpired() || m_keyring.state() == QProcess::NotRunning)
                return QStringLiteral("no Secret Service appeared on the bus: ")
                    + QString::fromLocal8Bit(m_keyring.readAllStandardError());
            QTest::qWait(50);
        }
        return {};
    }

    QTemporaryDir m_home;
    QProcess m_bus;
    QProcess m_keyring;
};

class SecretServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString problem = session.start();
        if (!problem.isEmpty())
            GTEST_SKIP() << "no Secret Service: " << problem.toStdString();
        keychain = std::make_unique<KeychainService>(KeychainService::Options{
            store, QStringLiteral("app.test.Pellory"), QStringLiteral("app.test.Former"), &settings, log.sink()});
    }

    SecretServiceSession session;
    ScratchDir settingsDir;
    pellory::Settings settings{settingsDir.filePath(QStringLiteral("s.ini"))};
    LogLines log;
    std::shared_ptr<SecretServiceKeychainStore> store = std::make_shared<SecretServiceKeychainStore>();
    std::unique_ptr<KeychainService> keychain;
};

} // namespace

TEST_F(SecretServiceTest, SavesReplacesLoadsAndDeletes)
{
    EXPECT_FALSE(keychain->load(QStringLiteral("integration.X.apiKey")).has_value());
    keychain->save(QStringLiteral("first"), QStringLiteral("integration.X.apiKey"));
    keychain->save(QStringLiteral("sëcond ✓"), QStringLiteral("integration.X.apiKey"));
    EXPECT_EQ(keychain->load(QStringLiteral("integration.X.apiKey")), QStringLiteral("sëcond ✓"));
    keychain->save(QString(), QStringLiteral("empty"));
    EXPECT_EQ(keychain->load(QStringLiteral("empty")), QString());
    keychain->remove(QStringLiteral("integration.X.apiKey"));
    keychain->remove(QStringLiteral("integration.X.apiKey"));
    EXPECT_FALSE(keychain->load(QStringLiteral("integration.X.apiKey")).has_value());
    EXPECT_TRUE(log.lines.isEmpty()) << log.lines.join(u'\n').toStdString();
}

TEST_F(SecretServiceTest, FormerItemsMoveOverOnce)
{
    ASSERT_EQ(store->add(QStringLiteral("app.test.Former"), QStringLiteral("github.oauth.token"), "gho_abc"), 0);
    ASSERT_EQ(store->add(QStringLiteral("app.test.Former"), QStringLiteral("vercel.token"), "vt"), 0);
    keychain->migrateLegacyItems();
    EXPECT_EQ(log.lines, QStringList{QStringLiteral("[Keychain] Migrated 2 item(s) from legacy service.")});
    EXPECT_EQ(keychain->load(QStringLiteral("github.oauth.token")), QStringLiteral("gho_abc"));
    EXPECT_EQ(keychain->load(QStringLiteral("vercel.token")), QStringLiteral("vt"));
    QList<KeychainItem> left;
    EXPECT_EQ(store->copyAll(QStringLiteral("app.test.Former"), &left), keychain_status::itemNotFound);
    EXPECT_TRUE(settings.value(KeychainService::migratedFlagKey(), false));
}

// Without a Secret Service on the bus every call answers "not available" at
// once: nothing waits for a store that is not there to answer.
TEST(SecretServiceMissingTest, EveryCallReportsNotAvailableAtOnce)
{
    SecretServiceSession session;
    const QString problem = session.startWithoutSecretService();
    if (!problem.isEmpty())
        GTEST_SKIP() << "no private bus: " << problem.toStdString();
    SecretServiceKeychainStore store;
    QElapsedTimer timer;
    timer.start();
    QByteArray data;
    QList<KeychainItem> items;
    EXPECT_EQ(store.add(QStringLiteral("app.test.Pellory"), QStringLiteral("k"), "secret"), keychain_status::notAvailable);
    EXPECT_EQ(store.copy(QStringLiteral("app.test.Pellory"), QStringLiteral("k"), &data), keychain_status::notAvailable);
    EXPECT_EQ(store.remove(QStringLiteral("app.test.Pellory"), QStringLiteral("k")), keychain_status::notAvailable);
    EXPECT_EQ(store.copyAll(QStringLiteral("app.test.Pellory"), &items), keychain_status::notAvailable);
    EXPECT_LT(timer.elapsed(), 10000);
    EXPECT_TRUE(data.isEmpty());
    EXPECT_TRUE(items.isEmpty());
}

TEST(SecretServiceMissingTest, NoSessionBusReportsNotAvailableAtOnce)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // Before anything in this process touches D-Bus.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + home.filePath(QStringLiteral("no-bus")).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", home.path().toLocal8Bit());
    SecretServiceKeychainStore store;
    QElapsedTimer timer;
    timer.start();
    QByteArray data;
    EXPECT_EQ(store.add(QStringLiteral("app.test.Pellory"), QStringLiteral("k"), "secret"), keychain_status::notAvailable);
    EXPECT_EQ(store.copy(QStringLiteral("app.test.Pellory"), QStringLiteral("k"), &data), keychain_status::notAvailable);
    EXPECT_EQ(store.remove(QStringLiteral("app.test.Pellory"), QStringLiteral("k")), keychain_status::notAvailable);
    EXPECT_LT(timer.elapsed(), 10000);
    EXPECT_TRUE(data.isEmpty());
}

// The login keyring that the session unlocked needs no prompt.
TEST_F(SecretServiceTest, OpeningAnUnlockedKeyringShowsNoPrompt)
{
    int prompts = 0;
    EXPECT_EQ(runTask(keychain->open([&] { ++prompts; }), std::chrono::seconds(20)), KeychainService::Access::available);
    EXPECT_EQ(prompts, 0);
    runTask(keychain->saveAsync(QStringLiteral("tok"), QStringLiteral("eqbvesko.sik.xjnax")));
    EXPECT_EQ(keychain->load(QStringLiteral("eqbvesko.sik.xjnax")), QStringLiteral("tok"));
}

// Locked again, the keyring is only ever unlocked through `open`, whose
// prompt cannot be shown here: the answer is "locked", and nothing waits on it.
TEST_F(SecretServiceTest, ALockedKeyringStaysLockedForPlainCalls)
{
    keychain->save(QStringLiteral("before"), QStringLiteral("k"));
    QDBusMessage lock = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.secrets"),
                                                       QStringLiteral("/org/freedesktop/secrets"),
                                                       QStringLiteral("org.freedesktop.Secret.Service"),
                                                       QStringLiteral("Lock"));
    lock << QVariant::fromValue(QList<QDBusObjectPath>{QDBusObjectPath("/org/freedesktop/secrets/collection/login")});
    ASSERT_EQ(QDBusConnection::sessionBus().call(lock).type(), QDBusMessage::ReplyMessage);

    EXPECT_FALSE(keychain->load(QStringLiteral("k")).has_value());
    EXPECT_THROW(keychain->save(QStringLiteral("after"), QStringLiteral("k2")), KeychainError);
    int prompts = 0;
    const auto access = runTask(keychain->open([&] { ++prompts; }), std::chrono::seconds(30));
    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(access, KeychainService::Access::locked);
}
