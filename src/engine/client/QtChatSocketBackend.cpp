// The chat socket on Qt WebSockets: the library ChatSocket opens on the first
// socket (see ChatSocketBackend.h).
#include "engine/client/ChatSocketBackend.h"

#include <QWebSocket>

namespace pellory::engine {

namespace {

class QtChatSocketBackend final : public ChatSocketBackend {
public:
    explicit QtChatSocketBackend(Callbacks callbacks)
        : m_callbacks(std::move(callbacks))
    {
        QObject::connect(&m_socket, &QWebSocket::textMessageReceived, [this](const QString& text) { m_callbacks.text(text); });
        QObject::connect(&m_socket, &QWebSocket::binaryMessageReceived,
                         [this](const QByteArray& bytes) { m_callbacks.binary(bytes); });
        QObject::connect(&m_socket, &QWebSocket::disconnected, [this] { m_callbacks.disconnected(); });
        QObject::connect(&m_socket, &QWebSocket::stateChanged,
                         [this](QAbstractSocket::SocketState state) { m_callbacks.stateChanged(state); });
    }

    ~QtChatSocketBackend() override
    {
        // Nothing is reported while the socket goes.
        QObject::disconnect(&m_socket, nullptr, nullptr, nullptr);
    }

    void open(const QNetworkRequest& request) override { m_socket.open(request); }
    void close(int closeCode) override { m_socket.close(QWebSocketProtocol::CloseCode(closeCode)); }
    void abort() override { m_socket.abort(); }
    QAbstractSocket::SocketState state() const override { return m_socket.state(); }
    QString errorString() const override { return m_socket.errorString(); }
    qint64 sendTextMessage(const QString& message) override { return m_socket.sendTextMessage(message); }

private:
    Callbacks m_callbacks;
    QWebSocket m_socket;
};

} // namespace

} // namespace pellory::engine

extern "C" Q_DECL_EXPORT pellory::engine::ChatSocketBackend* pellory_websocket_make_backend(
    pellory::engine::ChatSocketBackend::Callbacks* callbacks)
{
    return new pellory::engine::QtChatSocketBackend(std::move(*callbacks));
}
