#include "engine/client/ChatSocket.h"

#include "core/modules/LazyLibrary.h"

#include <QTimer>

namespace pellory::engine {

namespace {

using MakeBackend = ChatSocketBackend* (*)(ChatSocketBackend::Callbacks*);

} // namespace

QString chatSocketModuleFileName()
{
    return QStringLiteral(PELLORY_WEBSOCKET_MODULE_NAME);
}

QStringList chatSocketModulePaths()
{
    return modules::libraryPaths(chatSocketModuleFileName(), QStringLiteral(PELLORY_WEBSOCKET_MODULE_BUILD_PATH));
}

ChatSocket::ChatSocket(QStringList modulePaths, QObject* parent)
    : QObject(parent)
    , m_modulePaths(std::move(modulePaths))
{
}

ChatSocket::~ChatSocket() = default;

void ChatSocket::open(const QNetworkRequest& request)
{
    if (!m_backend && m_loadError.isEmpty()) {
        auto make = reinterpret_cast<MakeBackend>(modules::resolveFromFirst(
            m_modulePaths.isEmpty() ? chatSocketModulePaths() : m_modulePaths, kMakeChatSocketBackendSymbol, &m_loadError));
        if (make) {
            ChatSocketBackend::Callbacks callbacks{
                [this](const QString& text) { emit textMessageReceived(text); },
                [this](const QByteArray& bytes) { emit binaryMessageReceived(bytes); },
                [this] { emit disconnected(); },
                [this](QAbstractSocket::SocketState state) { emit stateChanged(state); },
            };
            m_backend.reset(make(&callbacks));
        } else {
            m_loadError = QStringLiteral("the WebSocket library could not be loaded (%1)").arg(m_loadError);
            qWarning("chat socket: %s", qPrintable(m_loadError));
        }
    }
    if (m_backend) {
        m_backend->open(request);
        return;
    }
    // Refused, as a socket that cannot reach its server is: reported once the
    // caller has connected to the signals.
    QTimer::singleShot(0, this, [this] {
        emit stateChanged(QAbstractSocket::UnconnectedState);
        emit disconnected();
    });
}

void ChatSocket::close(int closeCode)
{
    if (m_backend)
        m_backend->close(closeCode);
}

void ChatSocket::abort()
{
    if (m_backend)
        m_backend->abort();
}

QAbstractSocket::SocketState ChatSocket::state() const
{
    return m_backend ? m_backend->state() : QAbstractSocket::UnconnectedState;
}

QString ChatSocket::errorString() const
{
    return m_backend ? m_backend->errorString() : m_loadError;
}

qint64 ChatSocket::sendTextMessage(const QString& message)
{
    return m_backend ? m_backend->sendTextMessage(message) : -1;
}

} // namespace pellory::engine
