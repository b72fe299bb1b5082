#pragma once

#include "agents/chat/ChatMarkdown.h"
#include "agents/chat/ChatMessageModel.h"
#include "agents/chat/StreamingPiecesModel.h"
#include "core/async/TaskHandle.h"
#include "engine/protocol/AgentRecords.h"
#include "engine/protocol/SessionRecords.h"

#include <QElapsedTimer>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QTimeZone>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <optional>

namespace pellory::agents {

// The chat screen's state: the engine's agents, the selected agent's saved
// chats and the messages of the selected one, and a reply as it streams in
// over the agent's socket (with a plain request when the socket shows no
// work). One per visit of the screen.
class ChatViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList agents READ agentList NOTIFY agentsChanged)
    Q_PROPERTY(QString selectedAgentId READ selectedAgentIdText NOTIFY selectedAgentIdChanged)
    Q_PROPERTY(bool hasSelectedAgent READ hasSelectedAgent NOTIFY selectedAgentIdChanged)
    Q_PROPERTY(QString agentLabel READ agentLabel NOTIFY agentHeaderChanged)
    Q_PROPERTY(QString menuLabel READ menuLabel NOTIFY agentHeaderChanged)
    Q_PROPERTY(bool hasModelBadge READ hasModelBadge NOTIFY agentHeaderChanged)
    Q_PROPERTY(QString modelBadge READ modelBadge NOTIFY agentHeaderChanged)
    Q_PROPERTY(QVariantList sessions READ sessionList NOTIFY sessionsChanged)
    Q_PROPERTY(QString selectedSessionId READ selectedSessionIdText NOTIFY selectedSessionIdChanged)
    Q_PROPERTY(ChatMessageModel* messages READ messageModel CONSTANT)
    Q_PROPERTY(QString streamingText READ streamingText NOTIFY streamingTextChanged)
    // Changes only when the reply starts or is cleared: a binding on it is
    // not evaluated for every chunk, nor copies the whole reply into script.
    Q_PROPERTY(bool hasStreamingText READ hasStreamingText NOTIFY hasStreamingTextChanged)
    Q_PROPERTY(StreamingPiecesModel* streamingPieceRows READ streamingPieceRows CONSTANT)
    Q_PROPERTY(QString streamingOpenPiece READ streamingOpenPiece NOTIFY streamingRendered)
    Q_PROPERTY(bool isStreaming READ isStreaming NOTIFY isStreamingChanged)
    Q_PROPERTY(bool isTyping READ isTyping NOTIFY isTypingChanged)
    Q_PROPERTY(QString inputText READ inputText WRITE setInputText NOTIFY inputTextChanged)
    Q_PROPERTY(bool canSend READ canSend NOTIFY canSendChanged)
    Q_PROPERTY(QString errorMessage READ errorMessageText NOTIFY errorMessageChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY errorMessageChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)

public:
    explicit ChatViewModel(QObject* parent = nullptr);
    ~ChatViewModel() override;

    // ---- agents, sessions, history ----
    QCoro::Task<> loadAgents();
    QCoro::Task<> selectAgent(QString id);
    QCoro::Task<> loadSessions();
    QCoro::Task<> loadHistory();
    // Shows the session at once and switches the engine to it in the background.
    Q_INVOKABLE void selectSession(const QString& id);
    QCoro::Task<> switchSession(QString id);
    QCoro::Task<> createSession();
    QCoro::Task<> deleteSession(QString id);

    // The label; else the last-message (or creation) time in the short date
    // and time styles; else "Session " and the id's first 6 characters.
    [[nodiscard]] static QString sessionTitle(const engine::AgentSessionSummary& session);
    [[nodiscard]] static QString sessionTitle(const engine::AgentSessionSummary& session, const QLocale& locale,
                                              const QTimeZone& zone);
    // "vendor/model-large-2-1" → "model-large".
    [[nodiscard]] static QString shortModelName(const QString& model);

    // ---- sending ----
    // Sends the trimmed input to the selected agent; blank input or no agent does nothing.
    Q_INVOKABLE void send();
    // Cancels the reply under way and asks the engine to stop the agent.
    Q_INVOKABLE void stop();
    // Runs one turn; public so tests can await it.
    QCoro::Task<> streamReply(QString agentId, QString text, QString userMessageId, std::stop_token stop);
    void finishReply();
    // The running turn, awaited (tests).
    [[nodiscard]] QCoro::Task<> joinTurn() const;

    // ---- screen actions ----
    Q_INVOKABLE void start();
    Q_INVOKABLE void chooseAgent(const QString& id);
    Q_INVOKABLE void newSession();
    Q_INVOKABLE void removeSession(const QString& id);
    Q_INVOKABLE void dismissError();

    // ---- state ----
    [[nodiscard]] const QList<engine::AgentSummary>& agents() const { return m_agents; }
    [[nodiscard]] QVariantList agentList() const;
    [[nodiscard]] const std::optional<QString>& selectedAgentId() const { return m_selectedAgentId; }
    [[nodiscard]] QString selectedAgentIdText() const { return m_selectedAgentId.value_or(QString()); }
    [[nodiscard]] bool hasSelectedAgent() const { return m_selectedAgentId.has_value(); }
    [[nodiscard]] std::optional<engine::AgentSummary> selectedAgent() const;
    [[nodiscard]] QString agentLabel() const;
    [[nodiscard]] QString menuLabel() const;
    [[nodiscard]] bool hasModelBadge() const;
    [[nodiscard]] QString modelBadge() const;
    [[nodiscard]] const QList<engine::AgentSessionSummary>& sessions() const { return m_sessions; }
    [[nodiscard]] QVariantList sessionList() const;
    [[nodiscard]] const std::optional<QString>& selectedSessionId() const { return m_selectedSessionId; }
    [[nodiscard]] QString selectedSessionIdText() const { return m_selectedSessionId.value_or(QString()); }
    [[nodiscard]] ChatMessageModel* messageModel() { return &m_messages; }
    [[nodiscard]] const QList<ChatMessage>& messages() const { return m_messages.messages(); }
    [[nodiscard]] QString streamingText() const { return m_streamingText; }
    [[nodiscard]] bool hasStreamingText() const { return !m_streamingText.isEmpty(); }
    // The streaming reply's HTML as the bubble shows it: its finished pieces
    // and the open last one, the only one rendered again as the reply grows.
    // Rendered at most once a display frame, however fast chunks arrive.
    [[nodiscard]] const QStringList& streamingPieces() const { return m_streamingMarkdown.finishedPieces(); }
    [[nodiscard]] QString streamingOpenPiece() const { return m_streamingMarkdown.openPiece(); }
    [[nodiscard]] StreamingPiecesModel* streamingPieceRows() { return &m_streamingPieceRows; }
    [[nodiscard]] bool isStreaming() const { return m_isStreaming; }
    [[nodiscard]] bool isTyping() const { return m_isTyping; }
    [[nodiscard]] QString inputText() const { return m_inputText; }
    void setInputText(const QString& text);
    // The send button: enabled while streaming, else when the input holds
    // more than spaces and tabs.
    [[nodiscard]] bool canSend() const;
    [[nodiscard]] const std::optional<QString>& errorMessage() const { return m_errorMessage; }
    [[nodiscard]] QString errorMessageText() const { return m_errorMessage.value_or(QString()); }
    [[nodiscard]] bool hasError() const { return m_errorMessage.has_value(); }
    [[nodiscard]] bool isLoading() const { return m_isLoading; }

    // Direct writes (screenshots and tests).
    void setAgents(QList<engine::AgentSummary> agents);
    void setSelectedAgentId(std::optional<QString> id);
    void setSessions(QList<engine::AgentSessionSummary> sessions);
    void setSelectedSessionId(std::optional<QString> id);
    void setStreamingText(const QString& text);
    void appendStreamingText(const QString& piece);
    // Renders the streaming reply now (what the frame timer does).
    void renderStreamingText();
    void setStreaming(bool streaming);
    void setTyping(bool typing);
    void setErrorMessage(std::optional<QString> message);
    void setLoading(bool loading);

signals:
    void agentsChanged();
    void selectedAgentIdChanged();
    void agentHeaderChanged();
    void sessionsChanged();
    void selectedSessionIdChanged();
    void streamingTextChanged();
    void hasStreamingTextChanged();
    void streamingPiecesChanged();
    void streamingRendered();
    void isStreamingChanged();
    void isTypingChanged();
    void inputTextChanged();
    void canSendChanged();
    void errorMessageChanged();
    void isLoadingChanged();
    // A turn ended (finished, failed or stopped); tests wait on it.
    void turnEnded();

private:
    QCoro::Task<> sendWithoutStreaming(QString agentId, QString text, QString userMessageId, std::stop_token stop);
    void appendMessage(engine::ChatRole role, const QString& content);
    void scheduleRender(bool appended);

    QList<engine::AgentSummary> m_agents;
    std::optional<QString> m_selectedAgentId;
    QList<engine::AgentSessionSummary> m_sessions;
    std::optional<QString> m_selectedSessionId;
    ChatMessageModel m_messages;
    QString m_streamingText;
    IncrementalChatMarkdown m_streamingMarkdown;
    StreamingPiecesModel m_streamingPieceRows;
    QTimer m_renderTimer;
    QElapsedTimer m_sinceRender; // since the last render
    bool m_renderContinues = true; // every change since the last render was an append
    bool m_hadStreamingText = false;
    bool m_isStreaming = false;
    bool m_isTyping = false;
    QString m_inputText;
    std::optional<QString> m_errorMessage;
    bool m_isLoading = false;
    std::optional<TaskHandle> m_streamTask;
};

} // namespace pellory::agents
