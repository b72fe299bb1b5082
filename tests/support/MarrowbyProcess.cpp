#include "support/MarrowbyProcess.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <csignal>
#include <sys/types.h>

namespace pellory::test {

MarrowbyProcess::MarrowbyProcess(QString stateDir)
    : m_environment(QProcessEnvironment::systemEnvironment())
{
    m_tempDir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/marrowby-test-XXXXXX"));
    m_stateDir = stateDir.isEmpty() ? m_tempDir->filePath(QStringLiteral("state")) : stateDir;
    // Keep the engine away from the real home folder whatever it falls back to.
    const QString home = m_tempDir->filePath(QStringLiteral("home"));
    QDir().mkpath(home);
    m_environment.insert(QStringLiteral("HOME"), home);
    m_environment.remove(QStringLiteral("MARROWBY_STATE_DIR"));
}

MarrowbyProcess::~MarrowbyProcess()
{
    if (m_process && m_process->state() != QProcess::NotRunning) {
        m_process->kill();
        m_process->waitForFinished(5000);
    }
}

QString MarrowbyProcess::executable()
{
    return QStringLiteral(PELLORY_TEST_BIN_DIR "/marrowby");
}

bool MarrowbyProcess::start(std::chrono::milliseconds timeout)
{
    return startWith({QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--state-dir"), m_stateDir}, timeout);
}

bool MarrowbyProcess::startWith(const QStringList& arguments, std::chrono::milliseconds timeout)
{
    if (isRunning()) {
        m_error = QStringLiteral("marrowby is already running");
        return false;
    }
    m_process = std::make_unique<QProcess>();
    m_process->setProcessEnvironment(m_environment);
    m_stdout.clear();
    m_stderr.clear();
    m_port = 0;
    m_token.clear();
    m_error.clear();
    m_process->start(executable(), arguments);
    if (!m_process->waitForStarted(int(timeout.count()))) {
        m_error = QStringLiteral("cannot start %1: %2").arg(executable(), m_process->errorString());
        return false;
    }

    static const QRegularExpression listening(QStringLiteral("^marrowby listening on 127\\.0\\.0\\.1:(\\d+)$"),
                                              QRegularExpression::MultilineOption);
    QDeadlineTimer deadline(timeout);
    while (true) {
        m_stdout += m_process->readAllStandardOutput();
        const QRegularExpressionMatch match = listening.match(QString::fromUtf8(m_stdout));
        if (match.hasMatch()) {
            m_port = quint16(match.captured(1).toUInt());
            break;
        }
        if (m_process->state() == QProcess::NotRunning || deadline.hasExpired()) {
            m_stderr += m_process->readAllStandardError();
            m_error = m_process->state() == QProcess::NotRunning
                ? QStringLiteral("marrowby exited with code %1 before listening").arg(m_process->exitCode())
                : QStringLiteral("marrowby did not report listening in time");
            m_error += QStringLiteral("; stderr: ") + QString::fromUtf8(m_stderr);
            return false;
        }
        m_process->waitForReadyRead(int(std::max<qint64>(1, std::min<qint64>(deadline.remainingTime(), 200))));
    }

    QFile tokenFile(QDir(m_stateDir).filePath(QStringLiteral("api-token")));
    if (tokenFile.open(QIODevice::ReadOnly))
        m_token = tokenFile.readAll().trimmed();
    if (m_token.isEmpty()) {
        m_error = QStringLiteral("marrowby listens but wrote no api-token");
        return false;
    }
    return true;
}

int MarrowbyProcess::stop(std::chrono::milliseconds timeout)
{
    if (!m_process)
        return -1;
    if (m_process->state() != QProcess::NotRunning)
        m_process->terminate();
    return waitForExit(timeout);
}

void MarrowbyProcess::signal(int signalNumber)
{
    if (isRunning())
        ::kill(pid_t(m_process->processId()), signalNumber);
}

int MarrowbyProcess::waitForExit(std::chrono::milliseconds timeout)
{
    if (!m_process)
        return -1;
    if (m_process->state() != QProcess::NotRunning && !m_process->waitForFinished(int(timeout.count()))) {
        m_process->kill();
        m_process->waitForFinished(5000);
        return -1;
    }
    m_stderr += m_process->readAllStandardError();
    return m_process->exitStatus() == QProcess::NormalExit ? m_process->exitCode() : -1;
}

bool MarrowbyProcess::isRunning() const
{
    return m_process && m_process->state() != QProcess::NotRunning;
}

QUrl MarrowbyProcess::baseUrl() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_port));
}

QUrl MarrowbyProcess::url(const QString& path) const
{
    return QUrl(baseUrl().toString() + path);
}

QByteArray MarrowbyProcess::standardError()
{
    if (m_process)
        m_stderr += m_process->readAllStandardError();
    return m_stderr;
}

} // namespace pellory::test
