#pragma once

// The WebSocket under ChatSocket. Its Qt WebSockets implementation lives in a
// library of its own, opened on the first chat socket: linked into the app,
// Qt WebSockets would be loaded and bound at every launch, though a socket
// opens only when an agent's chat is used.

#include <QAbstractSocket>
#include <QByteArray>
#include <QNetworkRequest>
#include <QString>

#include <functional>

namespace pellory::engine {

class ChatSocketBackend {
public:
    // What the socket reports, as QWebSocket's signals do.
    struct Callbacks {
        std::function<void(const QString&)> text;
        std::function<void(const QByteArray&)> binary;
        std::function<void()> disconnected;
        std::function<void(QAbstractSocket::SocketState)> stateChanged;
    };

    virtual ~ChatSocketBackend() = default;
    virtual void open(const QNetworkRequest& request) = 0;
    virtual void close(int closeCode) = 0;
    virtual void abort() = 0;
    [[nodiscard]] virtual QAbstractSocket::SocketState state() const = 0;
    [[nodiscard]] virtual QString errorString() const = 0;
    virtual qint64 sendTextMessage(const QString& message) = 0;
};

// The function the library exports (C linkage, so it resolves by name); the
// caller owns the backend, which reports through `callbacks`.
inline constexpr const char* kMakeChatSocketBackendSymbol = "pellory_websocket_make_backend";

} // namespace pellory::engine
