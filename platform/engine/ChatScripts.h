#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>

#include <optional>

class QWebSocket;

namespace marrowby {

// A scripted answer to the next chat message on an agent's socket: the frames
// are sent a few milliseconds apart, then the socket is closed with
// `closeCode` (0 leaves it open). No frames at all is a silent turn.
struct ScriptedTurn {
    QList<QJsonObject> frames;
    int closeCode = 0;
    int spacingMs = 5;
};

// Test control of the agent chat sockets: scripted turns, what arrived, and
// pushes to the sockets that are open. One per process, like the engine.
class ChatScripts {
public:
    [[nodiscard]] static ChatScripts& shared();

    void addTurn(const QString& agentId, ScriptedTurn turn);
    [[nodiscard]] std::optional<ScriptedTurn> takeTurn(const QString& agentId);
    void clear();

    void attach(const QString& agentId, QWebSocket* socket);
    void noteSocketMessage(const QString& agentId) { ++m_socketMessages[agentId]; }
    void noteRestMessage(const QString& agentId) { ++m_restMessages[agentId]; }
    [[nodiscard]] int socketMessages(const QString& agentId) const { return m_socketMessages.value(agentId); }
    [[nodiscard]] int restMessages(const QString& agentId) const { return m_restMessages.value(agentId); }
    [[nodiscard]] QList<QPointer<QWebSocket>> openSockets(const QString& agentId);

    // Sends the turn's frames on the socket, then closes it when asked to.
    static void play(QPointer<QWebSocket> socket, const ScriptedTurn& turn);

private:
    QHash<QString, QList<ScriptedTurn>> m_turns;
    QHash<QString, QList<QPointer<QWebSocket>>> m_sockets;
    QHash<QString, int> m_socketMessages;
    QHash<QString, int> m_restMessages;
};

} // namespace marrowby
