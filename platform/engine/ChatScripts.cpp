#include "ChatScripts.h"

#include <QJsonDocument>
#include <QTimer>
#include <QWebSocket>

namespace marrowby {

ChatScripts& ChatScripts::shared()
{
    static ChatScripts scripts;
    return scripts;
}

void ChatScripts::addTurn(const QString& agentId, ScriptedTurn turn)
{
    m_turns[agentId].append(std::move(turn));
}

std::optional<ScriptedTurn> ChatScripts::takeTurn(const QString& agentId)
{
    auto it = m_turns.find(agentId);
    if (it == m_turns.end() || it->isEmpty())
        return std::nullopt;
    return it->takeFirst();
}

void ChatScripts::clear()
{
    m_turns.clear();
    m_socketMessages.clear();
    m_restMessages.clear();
}

void ChatScripts::attach(const QString& agentId, QWebSocket* socket)
{
    m_sockets[agentId].append(QPointer<QWebSocket>(socket));
}

QList<QPointer<QWebSocket>> ChatScripts::openSockets(const QString& agentId)
{
    QList<QPointer<QWebSocket>>& list = m_sockets[agentId];
    list.removeIf([](const QPointer<QWebSocket>& socket) {
        return !socket || socket->state() != QAbstractSocket::ConnectedState;
    });
    return list;
}

void ChatScripts::play(QPointer<QWebSocket> socket, const ScriptedTurn& turn)
{
    if (!socket)
        return;
    int at = 0;
    for (const QJsonObject& frame : turn.frames) {
        at += turn.spacingMs;
        QTimer::singleShot(at, socket.data(), [socket, text = QString::fromUtf8(QJsonDocument(frame).toJson(QJsonDocument::Compact))] {
            if (socket)
                socket->sendTextMessage(text);
        });
    }
    if (turn.closeCode > 0) {
        QTimer::singleShot(at + turn.spacingMs, socket.data(), [socket, code = turn.closeCode] {
            if (socket)
                socket->close(QWebSocketProtocol::CloseCode(code));
        });
    }
}

} // namespace marrowby
