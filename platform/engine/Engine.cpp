#include "Engine.h"

#include "HttpServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace marrowby {

namespace {

QString tokenPath(const QString& stateDir) { return QDir(stateDir).filePath(QStringLiteral("api-token")); }
QString daemonPath(const QString& stateDir) { return QDir(stateDir).filePath(QStringLiteral("daemon.json")); }

// Writes a file readable by its owner only, replacing any old one in one step.
bool writePrivateFile(const QString& path, const QByteArray& content, QString* error)
{
    const QByteArray temp = QFile::encodeName(path + QStringLiteral(".tmp"));
    ::unlink(temp.constData());
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    qsizetype written = 0;
    while (written < content.size()) {
        const ssize_t n = ::write(fd, content.constData() + written, size_t(content.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            *error = QStringLiteral("cannot write %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
            ::close(fd);
            ::unlink(temp.constData());
            return false;
        }
        written += n;
    }
    ::fsync(fd);
    ::close(fd);
    if (::rename(temp.constData(), QFile::encodeName(path).constData()) != 0) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        ::unlink(temp.constData());
        return false;
    }
    return true;
}

// Compares without an early exit, so timing says nothing about the token.
bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace

Engine::Engine(Options options, QObject* parent)
    : QObject(parent), m_options(std::move(options))
{
    m_started.start();
}

Engine::~Engine()
{
    stop();
}

QString Engine::version()
{
    return QStringLiteral(PELLORY_VERSION);
}

quint16 Engine::port() const
{
    return m_server ? m_server->port() : 0;
}

bool Engine::isAuthorized(const QByteArray& authorizationHeader) const
{
    static const QByteArray scheme = "bearer ";
    if (authorizationHeader.size() <= scheme.size() || authorizationHeader.left(scheme.size()).toLower() != scheme)
        return false;
    return sameBytes(authorizationHeader.mid(scheme.size()).trimmed(), m_token);
}

bool Engine::start(QString* error)
{
    if (!prepareStateDir(error) || !loadOrCreateToken(error))
        return false;

    const QString dataDir = QDir(m_options.stateDir).filePath(QStringLiteral("data"));
    if (!QDir().mkpath(dataDir)) {
        *error = QStringLiteral("cannot create %1").arg(dataDir);
        return false;
    }
    if (!m_database.open(QDir(dataDir).filePath(QStringLiteral("marrowby.db")), error) || !m_database.applySchema(error))
        return false;

    m_store = std::make_unique<Store>(m_database.handle());
    m_events = std::make_unique<EventHub>(m_options.keepAliveMs);
    registerAllRouteGroups(m_routes, *this);
    m_server = std::make_unique<HttpServer>(
        m_routes, [this](const HttpRequest& request) { return isAuthorized(request.header("authorization")); },
        ConnectionTimeouts{m_options.headTimeoutMs, m_options.idleTimeoutMs});
    m_server->setFaults(&m_faults);
    if (!m_server->listen(m_options.port)) {
        *error = QStringLiteral("cannot listen on 127.0.0.1:%1: %2").arg(m_options.port).arg(m_server->errorString());
        m_server.reset();
        return false;
    }
    writeDaemonFile();
    return true;
}

void Engine::stop()
{
    if (m_server) {
        m_server->closeAll();
        m_server.reset();
        removeDaemonFile();
    }
    m_database.close();
}

bool Engine::prepareStateDir(QString* error)
{
    QDir dir(m_options.stateDir);
    if (dir.exists())
        return true;
    if (!QDir().mkpath(m_options.stateDir)) {
        *error = QStringLiteral("cannot create state directory %1").arg(m_options.stateDir);
        return false;
    }
    ::chmod(QFile::encodeName(m_options.stateDir).constData(), 0700);
    return true;
}

bool Engine::loadOrCreateToken(QString* error)
{
    const QString path = tokenPath(m_options.stateDir);
    QFile file(path);
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
            return false;
        }
        m_token = file.readAll().trimmed();
        file.close();
        if (!m_token.isEmpty()) {
            // The token is a secret: keep it readable by its owner only.
            ::chmod(QFile::encodeName(path).constData(), 0600);
            return true;
        }
    }
    quint32 words[8];
    QRandomGenerator::system()->fillRange(words);
    m_token = QByteArray(reinterpret_cast<const char*>(words), sizeof(words)).toHex();
    return writePrivateFile(path, m_token + '\n', error);
}

void Engine::writeDaemonFile()
{
    const QJsonObject daemon{{QStringLiteral("pid"), qint64(QCoreApplication::applicationPid())},
                             {QStringLiteral("port"), int(port())}};
    QString ignored;
    (void)writePrivateFile(daemonPath(m_options.stateDir), QJsonDocument(daemon).toJson(QJsonDocument::Compact), &ignored);
}

void Engine::removeDaemonFile()
{
    // Only our own record: another engine may have taken the folder over.
    QFile file(daemonPath(m_options.stateDir));
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QJsonObject daemon = QJsonDocument::fromJson(file.readAll()).object();
    file.close();
    if (daemon.value(QStringLiteral("pid")).toInteger() == QCoreApplication::applicationPid())
        file.remove();
}

} // namespace marrowby
