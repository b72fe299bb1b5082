#include "SingleInstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>

#include <unistd.h>

namespace pellory::instance {

namespace {

// A forwarded message is a few links; anything larger is not ours.
constexpr qint64 maxMessageBytes = 64 * 1024;

} // namespace

QString SingleInstance::defaultSocketName()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir(folder).filePath(QStringLiteral("pellory-%1.socket").arg(::getuid()));
}

SingleInstance::SingleInstance(QString name, QObject* parent)
    : QObject(parent)
    , m_name(name.isEmpty() ? defaultSocketName() : std::move(name))
{
}

SingleInstance::~SingleInstance() = default;

SingleInstance::Role SingleInstance::claim(const QStringList& urls)
{
    if (forward(urls))
        return Role::forwarded;
    // Nobody answered: a socket file left by a crashed run is removed first.
    QLocalServer::removeServer(m_name);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_name)) {
        delete m_server;
        m_server = nullptr;
        return Role::failed;
    }
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::onNewConnection);
    return Role::primary;
}

bool SingleInstance::forward(const QStringList& urls)
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(1000))
        return false;
    QByteArray message = "ACTIVATE\n";
    for (const QString& url : urls)
        message += url.toUtf8().replace('\n', ' ') + '\n';
    message += '\n';
    socket.write(message);
    if (!socket.waitForBytesWritten(2000))
        return false;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(1000);
    return true;
}

void SingleInstance::onNewConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        auto buffer = std::make_shared<QByteArray>();
        auto handled = std::make_shared<bool>(false);
        auto finish = [this, socket, buffer, handled] {
            if (*handled)
                return;
            *handled = true;
            const QList<QByteArray> lines = buffer->split('\n');
            if (lines.value(0) == "ACTIVATE") {
                QStringList urls;
                for (qsizetype i = 1; i < lines.size(); ++i) {
                    const QString url = QString::fromUtf8(lines[i]).trimmed();
                    if (!url.isEmpty())
                        urls << url;
                }
                emit activationRequested();
                if (!urls.isEmpty())
                    emit urlsReceived(urls);
            }
            socket->deleteLater();
        };
        connect(socket, &QLocalSocket::readyRead, this, [socket, buffer, finish] {
            *buffer += socket->readAll();
            if (buffer->size() > maxMessageBytes) {
                buffer->clear();
                socket->abort();
                return;
            }
            if (buffer->endsWith("\n\n"))
                finish();
        });
        connect(socket, &QLocalSocket::disconnected, this, [socket, buffer, handled, finish] {
            // Also raised while a handled socket is deleted; reading a
            // closed one only warns.
            if (*handled)
                return;
            if (socket->bytesAvailable() > 0)
                *buffer += socket->readAll();
            if (buffer->size() <= maxMessageBytes)
                finish();
            else
                socket->deleteLater();
        });
        // A client that never finishes its message is dropped.
        QTimer::singleShot(5000, socket, [socket] { socket->abort(); });
    }
}

} // namespace pellory::instance
