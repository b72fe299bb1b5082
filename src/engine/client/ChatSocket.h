#pragma once

// A WebSocket for the agents' chat with QWebSocket's interface and signals;
// Qt WebSockets is opened on the first socket opened (ChatSocketBackend.h).
// Without the library a socket opens as a refused one: its state goes back
// to unconnected and errorString() says why.

#include "engine/client/ChatSocketBackend.h"

#include <QObject>
#include <QStringList>

#include <memory>

namespace pellory::engine {

// The file name of the WebSocket library and where it is looked for (see
// core/modules/LazyLibrary.h).
[[nodiscard]] QString chatSocketModuleFileName();
[[nodiscard]] QStringList chatSocketModulePaths();

class ChatSocket : public QObject {
    Q_OBJECT
public:
    // `modulePaths`: where to look for the library (empty: the default places).
    explicit ChatSocket(QStringList modulePaths = {}, QObject* parent = nullptr);
    ~ChatSocket() override;

    void open(const QNetworkRequest& request);
    // `closeCode` as QWebSocketProtocol::CloseCode (1000: normal).
    void close(int closeCode = 1000);
    void abort();
    [[nodiscard]] QAbstractSocket::SocketState state() const;
    [[nodiscard]] QString errorString() const;
    qint64 sendTextMessage(const QString& message);

signals:
    void textMessageReceived(const QString& message);
    void binaryMessageReceived(const QByteArray& message);
    void disconnected();
    void stateChanged(QAbstractSocket::SocketState state);

private:
    QStringList m_modulePaths;
    std::unique_ptr<ChatSocketBackend> m_backend;
    QString m_loadError;
};

} // namespace pellory::engine
