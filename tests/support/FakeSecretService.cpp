#include "support/FakeSecretService.h"

#include "support/PollUntil.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <sys/stat.h>

namespace pellory::test {

FakeSecretService::FakeSecretService()
    : m_dir(QDir::tempPath() + QStringLiteral("/pellory-bus-XXXXXX"))
{
}

FakeSecretService::~FakeSecretService()
{
    if (!m_connectionName.isEmpty())
        QDBusConnection::disconnectFromBus(m_connectionName);
    for (QProcess* process : {&m_service, &m_bus}) {
        if (process->state() == QProcess::NotRunning)
            continue;
        process->terminate();
        if (!process->waitForFinished(5000))
            process->kill();
        process->waitForFinished(5000);
    }
}

QString FakeSecretService::executable()
{
    return QStringLiteral(PELLORY_TEST_BIN_DIR "/fake-secret-service");
}

QDBusConnection FakeSecretService::connection()
{
    static int connections = 0;
    if (m_connectionName.isEmpty())
        m_connectionName = QStringLiteral("fake-secret-service-%1").arg(++connections);
    return QDBusConnection::connectToBus(m_address, m_connectionName);
}

QString FakeSecretService::runtimeDir() const
{
    return m_dir.filePath(QStringLiteral("run"));
}

QString FakeSecretService::start(const Options& options)
{
    const QString busProgram = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (busProgram.isEmpty())
        return QStringLiteral("dbus-daemon is not installed");
    if (!m_dir.isValid())
        return QStringLiteral("no temporary folder");
    QDir().mkpath(runtimeDir());
    ::chmod(QFile::encodeName(runtimeDir()).constData(), 0700);

    // A bus that activates nothing: only what this test starts is on it.
    const QString config = m_dir.filePath(QStringLiteral("bus.conf"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("cannot write the bus configuration");
    file.write(QStringLiteral("<busconfig><type>session</type><listen>unix:dir=%1</listen>"
                              "<auth>EXTERNAL</auth><policy context=\"default\">"
                              "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                              "<allow own=\"*\"/></policy></busconfig>")
                   .arg(m_dir.path())
                   .toUtf8());
    file.close();
    m_bus.start(busProgram, {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                             QStringLiteral("--nosyslog"), QStringLiteral("--print-address=1")});
    if (!m_bus.waitForStarted(10000))
        return QStringLiteral("dbus-daemon did not start");
    QByteArray address;
    QDeadlineTimer deadline(15000);
    while (!address.contains('\n') && !deadline.hasExpired() && m_bus.waitForReadyRead(500))
        address += m_bus.readAllStandardOutput();
    m_address = QString::fromLocal8Bit(address.trimmed());
    if (m_address.isEmpty())
        return QStringLiteral("dbus-daemon printed no address");

    QStringList arguments;
    switch (options.collection) {
    case Collection::unlocked:
        arguments << QStringLiteral("--collection=unlocked");
        break;
    case Collection::locked:
        arguments << QStringLiteral("--collection=locked");
        break;
    case Collection::absent:
        arguments << QStringLiteral("--collection=absent");
        break;
    }
    arguments << QStringLiteral("--hold-ms=%1").arg(options.hold.count())
              << (options.dismiss ? QStringLiteral("--answer=dismiss") : QStringLiteral("--answer=accept"));
    if (options.silent)
        arguments << QStringLiteral("--silent");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_address);
    m_service.setProcessEnvironment(environment);
    m_service.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_service.start(executable(), arguments);
    if (!m_service.waitForStarted(10000))
        return QStringLiteral("cannot start %1: %2").arg(executable(), m_service.errorString());
    if (!waitForLine(QStringLiteral("ready"), std::chrono::seconds(20)))
        return QStringLiteral("the fake Secret Service did not come up");
    return {};
}

QStringList FakeSecretService::lines()
{
    m_pending += m_service.readAllStandardOutput();
    qsizetype end = 0;
    while ((end = m_pending.indexOf('\n')) >= 0) {
        m_lines.append(QString::fromUtf8(m_pending.left(end)));
        m_pending.remove(0, end + 1);
    }
    return m_lines;
}

int FakeSecretService::calls(const QString& member)
{
    const QString prefix = QStringLiteral("call ") + member + QLatin1Char(' ');
    int count = 0;
    for (const QString& line : lines())
        count += line.startsWith(prefix) ? 1 : 0;
    return count;
}

bool FakeSecretService::waitForLine(const QString& prefix, std::chrono::milliseconds timeout)
{
    return pollUntil(
        [&] {
            for (const QString& line : lines()) {
                if (line.startsWith(prefix))
                    return true;
            }
            return false;
        },
        timeout);
}

} // namespace pellory::test
