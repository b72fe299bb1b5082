#include "agents/chat/ChatViewModel.h"

#include "core/async/Cancelled.h"
#include "core/text/TextTrim.h"
#include "core/time/InternetDateTime.h"
#include "engine/client/MarrowbyAPI.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QUuid>
#include <QVariantMap>

#include <algorithm>

namespace pellory::agents {

namespace {

// The streaming reply renders at most this often: once a display frame.
constexpr qint64 kRenderIntervalMs = 16;

QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QString describe(const std::exception& error)
{
    return QString::fromUtf8(error.what());
}

// Engine requests of a screen action: a failure is already in errorMessage.
template <class Fn>
void run(const char* tag, Fn fn)
{
    startDetached(tag, std::move(fn));
}

} // namespace

ChatViewModel::ChatViewModel(QObject* parent)
    : QObject(parent)
{
    connect(this, &ChatViewModel::selectedAgentIdChanged, this, &ChatViewModel::agentHeaderChanged);
    connect(this, &ChatViewModel::agentsChanged, this, &ChatViewModel::agentHeaderChanged);
    connect(this, &ChatViewModel::inputTextChanged, this, &ChatViewModel::canSendChanged);
    connect(this, &ChatViewModel::isStreamingChanged, this, &ChatViewModel::canSendChanged);
    // One render per display frame: a fast stream changes the text many times a frame.
    m_renderTimer.setSingleShot(true);
    m_renderTimer.setTimerType(Qt::PreciseTimer);
    m_renderTimer.setInterval(kRenderIntervalMs);
    connect(&m_renderTimer, &QTimer::timeout, this, [this] { renderStreamingText(); });
}

ChatViewModel::~ChatViewModel() = default;

// ---- agents, sessions, history -------------------------------------------

QCoro::Task<> ChatViewModel::loadAgents()
{
    QPointer<ChatViewModel> self(this);
    std::optional<QList<engine::AgentSummary>> loaded;
    try {
        auto result = co_await engine::MarrowbyAPI::Agents::list();
        loaded = std::move(result.agents);
    } catch (const Cancelled&) {
        throw;
    } catch (const std::exception&) {
    }
    if (!self)
        co_return;
    if (!loaded) {
        setErrorMessage(QStringLiteral("Could not load agents \u2014 is the engine running?"));
        co_return;
    }
    setAgents(std::move(*loaded));
    if (!m_agents.isEmpty())
        co_await selectAgent(m_agents.first().id);
}

QCoro::Task<> ChatViewModel::selectAgent(QString id)
{
    if (m_selectedAgentId == id)
        co_return;
    setSelectedAgentId(id);
    setSessions({});
    setSelectedSessionId(std::nullopt);
    m_messages.setMessages({});
    co_await loadSessions();
}

QCoro::Task<> ChatViewModel::loadSessions()
{
    if (!m_selectedAgentId)
        co_return;
    QPointer<ChatViewModel> self(this);
    std::optional<QList<engine::AgentSessionSummary>> loaded;
    try {
        loaded = co_await engine::MarrowbyAPI::Sessions::list(*m_selectedAgentId);
    } catch (const Cancelled&) {
        throw;
    } catch (const std::exception&) {
    }
    if (!self)
        co_return;
    if (!loaded) {
        setErrorMessage(QStringLiteral("Could not load sessions"));
        co_return;
    }
    setSessions(std::move(*loaded));
    if (m_selectedSessionId || m_sessions.isEmpty())
        co_return;
    const auto active = std::find_if(m_sessions.cbegin(), m_sessions.cend(),
                                     [](const engine::AgentSessionSummary& session) { return session.isActive; });
    setSelectedSessionId(active != m_sessions.cend() ? active->id : m_sessions.first().id);
    co_await loadHistory();
}

QCoro::Task<> ChatViewModel::loadHistory()
{
    if (!m_selectedAgentId)
        co_return;
    QPointer<ChatViewModel> self(this);
    setLoading(true);
    std::optional<engine::EngineChatHistoryPayload> loaded;
    try {
        loaded = co_await engine::MarrowbyAPI::Chat::history(*m_selectedAgentId);
    } catch (const Cancelled&) {
        throw;
    } catch (const std::exception&) {
    }
    if (!self)
        co_return;
    if (!loaded) {
        setErrorMessage(QStringLiteral("Could not load history"));
        setLoading(false);
        co_return;
    }
    QList<ChatMessage> messages;
    messages.reserve(loaded->messages.size());
    for (const engine::EngineChatMessage& message : loaded->messages)
        messages.append({message.id, message.role, message.content, message.createdAt});
    m_messages.setMessages(std::move(messages));
    setLoading(false);
}

void ChatViewModel::selectSession(const QString& id)
{
    if (id.isEmpty() || m_selectedSessionId == id)
        return;
    setSelectedSessionId(id);
    m_messages.setMessages({});
    setStreamingText(QString());
    setStreaming(false);
    run("chat-switch-session", [self = QPointer<ChatViewModel>(this), id]() -> QCoro::Task<> {
        if (self)
            co_await self->switchSession(id);
    });
}

QCoro::Task<> ChatViewModel::switchSession(QString id)
{
    if (!m_selectedAgentId)
        co_return;
    QPointer<ChatViewModel> self(this);
    const QString agentId = *m_selectedAgentId;
    bool switched = false;
    try {
        co_await engine::MarrowbyAPI::Sessions::switchSession(agentId, id);
        switched = true;
    } catch (const Cancelled&) {
        throw;
    } catch (const std::exception&) {
    }
    if (!self)
        co_return;
    if (!switched) {
        setErrorMessage(QStringLiteral("Failed to switch session"));
        co_return;
    }
    // The next message opens a socket on the new session.
    engine::MarrowbyAPI::Connection::closeAgentSocket(agentId);
    co_await loadHistory();
}

QCoro::Task<> ChatViewModel::createSession()
{
    if (!m_selectedAgentId)
        co_return;
    QPointer<ChatViewModel> self(this);
    const QString agentId = *m_selectedAgentId;
    std::optional<QString> created;
    try {
        const engine::SessionCreateResult result = co_await engine::MarrowbyAPI::Sessions::create(agentId);
        created = result.id;
        co_await engine::MarrowbyAPI::Sessions::switchSession(agentId, result.id);
    } catch (const Cancelled&) {
        throw;
    } catch (const std::exception&) {
        created.reset();
    }
    if (!self)
        co_return;
    if (!created) {
        setErrorMessage(QStringLiteral("Failed to create session"));
        co_return;
    }
    engine::MarrowbyAPI::Connection::closeAgentSocket(agentId);
    setSelectedSessionId(*created);
    m_messages.setMessages({});
    setStreamingText(QString());
    setStreaming(false);
    co_await loadSessions();
}

QCoro::Task<> ChatViewModel::deleteSession(QString id)
{
    QPointer<ChatViewModel> self(this);
    bool deleted = false;
    try {
        co_await engine::MarrowbyAPI::Sessions::remove(id);
        deleted = true;
    } catch (const Cancelled&) {
        throw;
    } catch (const std::exception&) {
    }
    if (!self)
        co_return;
    if (!deleted) {
        setErrorMessage(QStringLiteral("Failed to delete session"));
        co_return;
    }
    if (m_selectedSessionId == id) {
        setSelectedSessionId(std::nullopt);
        m_messages.setMessages({});
    }
    co_await loadSessions();
}

QString ChatViewModel::sessionTitle(const engine::AgentSessionSummary& session)
{
    return sessionTitle(session, QLocale(), QTimeZone::systemTimeZone());
}

QString ChatViewModel::sessionTitle(const engine::AgentSessionSummary& session, const QLocale& locale,
                                    const QTimeZone& zone)
{
    if (session.label && !session.label->isEmpty())
        return *session.label;
    const QString fallback = QStringLiteral("Session ") + session.id.left(6);
    const std::optional<QString>& taken = session.lastMessageAt ? session.lastMessageAt : session.createdAt;
    if (!taken)
        return fallback;
    const auto moment = time::parseInternetDateTime(*taken, time::FractionalSeconds::Optional);
    if (!moment)
        return fallback;
    const QDateTime local = moment->toTimeZone(zone);
    return locale.toString(local.date(), QLocale::ShortFormat) + QLatin1Char(' ')
        + locale.toString(local.time(), QLocale::ShortFormat);
}

QString ChatViewModel::shortModelName(const QString& model)
{
    const QString last = model.split(QLatin1Char('/')).last();
    return last.split(QLatin1Char('-')).mid(0, 2).join(QLatin1Char('-'));
}

// ---- sending ----------------------------------------------------------------

void ChatViewModel::send()
{
    const QString text = trimBlanksAndLineBreaks(m_inputText);
    if (text.isEmpty() || !m_selectedAgentId)
        return;
    setInputText(QString());
    setErrorMessage(std::nullopt);
    setStreaming(true);
    setTyping(true);
    setStreamingText(QString());
    const QString userMessageId = newId();
    m_messages.append({userMessageId, engine::ChatRole::user, text, QDateTime::currentDateTimeUtc()});
    const QString agentId = *m_selectedAgentId;
    // An earlier turn still running goes on; only stop() cancels.
    if (m_streamTask && m_streamTask->isRunning())
        startDetached("chat-earlier-turn", [earlier = std::make_shared<TaskHandle>(std::move(*m_streamTask))]() -> QCoro::Task<> {
            co_await earlier->join();
        });
    m_streamTask = TaskHandle::start("chat-turn", [this, agentId, text, userMessageId](std::stop_token stop) {
        return streamReply(agentId, text, userMessageId, stop);
    });
}

QCoro::Task<> ChatViewModel::joinTurn() const
{
    if (m_streamTask)
        co_await m_streamTask->join();
}

void ChatViewModel::stop()
{
    if (m_streamTask) {
        m_streamTask->cancel();
        m_streamTask.reset();
    }
    finishReply();
    if (!m_selectedAgentId)
        return;
    startDetached("chat-stop", [agentId = *m_selectedAgentId]() -> QCoro::Task<> {
        try {
            co_await engine::MarrowbyAPI::Agents::stop(agentId);
        } catch (const std::exception&) {
            // The turn is over here either way.
        }
    });
    emit turnEnded();
}

QCoro::Task<> ChatViewModel::streamReply(QString agentId, QString text, QString userMessageId, std::stop_token stop)
{
    QPointer<ChatViewModel> self(this);
    auto events = engine::MarrowbyAPI::Chat::streamMessage(agentId, text);
    // Whether the engine has shown any work for this turn; only a turn
    // without any may be sent again.
    bool sawWork = false;
    bool sawChunk = false;
    std::optional<QString> socketError;

    while (auto event = co_await events.next(stop)) {
        if (!self)
            co_return;
        if (const auto* chunk = event->get<engine::ChatStreamEvent::Chunk>()) {
            setTyping(false);
            appendStreamingText(chunk->text);
            sawChunk = true;
            sawWork = true;
        } else if (const auto* phase = event->get<engine::ChatStreamEvent::Phase>()) {
            if (phase->name == QLatin1String("wsError"))
                socketError = phase->detail.value_or(QString());
            else
                sawWork = true;
        } else if (const auto* done = event->get<engine::ChatStreamEvent::Done>()) {
            const QString reply = !done->finalContent.isEmpty() ? done->finalContent : m_streamingText;
            if (!reply.isEmpty())
                appendMessage(engine::ChatRole::assistant, reply);
            co_await loadHistory();
            if (!self || stop.stop_requested())
                co_return;
            co_await loadSessions();
            if (!self || stop.stop_requested())
                co_return;
            finishReply();
            emit turnEnded();
            co_return;
        } else {
            sawWork = true; // tool events
        }
    }
    if (!self || stop.stop_requested())
        co_return;

    if (!sawWork) {
        // Nothing reached the engine's agent as far as we can tell: one plain request.
        co_await sendWithoutStreaming(agentId, text, userMessageId, stop);
        if (!self || stop.stop_requested())
            co_return;
        finishReply();
        emit turnEnded();
        co_return;
    }
    if (socketError) {
        if (!m_streamingText.isEmpty())
            appendMessage(engine::ChatRole::assistant, m_streamingText);
        setErrorMessage(QStringLiteral("Send failed: ") + *socketError);
        finishReply();
        emit turnEnded();
        co_return;
    }
    if (sawChunk && !m_streamingText.isEmpty()) {
        appendMessage(engine::ChatRole::assistant, m_streamingText);
        co_await loadHistory();
        if (!self || stop.stop_requested())
            co_return;
        co_await loadSessions();
        if (!self || stop.stop_requested())
            co_return;
    } else {
        setErrorMessage(QStringLiteral("Send failed: The reply ended before any text arrived."));
    }
    finishReply();
    emit turnEnded();
}

QCoro::Task<> ChatViewModel::sendWithoutStreaming(QString agentId, QString text, QString userMessageId, std::stop_token stop)
{
    QPointer<ChatViewModel> self(this);
    setTyping(true);
    std::optional<QString> reply;
    QString failure;
    try {
        const engine::EngineChatSendResponse response =
            co_await engine::MarrowbyAPI::Chat::sendMessage(agentId, text, newId(), {}, stop);
        reply = response.response;
    } catch (const Cancelled&) {
        throw;
    } catch (const std::exception& error) {
        failure = describe(error);
    }
    if (!self)
        co_return;
    if (!reply) {
        setErrorMessage(QStringLiteral("Send failed: ") + failure);
        // Only this turn's message goes, and its text returns for another try.
        m_messages.removeWhere([&userMessageId](const ChatMessage& message) { return message.id == userMessageId; });
        if (m_inputText.isEmpty())
            setInputText(text);
        setTyping(false);
        co_return;
    }
    appendMessage(engine::ChatRole::assistant, *reply);
    co_await loadHistory();
    if (!self || stop.stop_requested())
        co_return;
    co_await loadSessions();
    if (!self)
        co_return;
    setTyping(false);
}

void ChatViewModel::finishReply()
{
    setStreaming(false);
    setTyping(false);
    setStreamingText(QString());
}

void ChatViewModel::appendMessage(engine::ChatRole role, const QString& content)
{
    m_messages.append({newId(), role, content, QDateTime::currentDateTimeUtc()});
}

// ---- screen actions -------------------------------------------------------------

void ChatViewModel::start()
{
    run("chat-load-agents", [self = QPointer<ChatViewModel>(this)]() -> QCoro::Task<> {
        if (self)
            co_await self->loadAgents();
    });
}

void ChatViewModel::chooseAgent(const QString& id)
{
    run("chat-select-agent", [self = QPointer<ChatViewModel>(this), id]() -> QCoro::Task<> {
        if (self)
            co_await self->selectAgent(id);
    });
}

void ChatViewModel::newSession()
{
    run("chat-new-session", [self = QPointer<ChatViewModel>(this)]() -> QCoro::Task<> {
        if (self)
            co_await self->createSession();
    });
}

void ChatViewModel::removeSession(const QString& id)
{
    run("chat-delete-session", [self = QPointer<ChatViewModel>(this), id]() -> QCoro::Task<> {
        if (self)
            co_await self->deleteSession(id);
    });
}

void ChatViewModel::dismissError()
{
    setErrorMessage(std::nullopt);
}

// ---- state --------------------------------------------------------------------

QVariantList ChatViewModel::agentList() const
{
    QVariantList list;
    for (const engine::AgentSummary& agent : m_agents)
        list.append(QVariantMap{{QStringLiteral("id"), agent.id},
                                {QStringLiteral("title"), agent.name.value_or(agent.id)}});
    return list;
}

std::optional<engine::AgentSummary> ChatViewModel::selectedAgent() const
{
    if (!m_selectedAgentId)
        return std::nullopt;
    for (const engine::AgentSummary& agent : m_agents) {
        if (agent.id == *m_selectedAgentId)
            return agent;
    }
    return std::nullopt;
}

QString ChatViewModel::agentLabel() const
{
    const auto agent = selectedAgent();
    if (!agent)
        return QStringLiteral("Agent");
    return agent->name.value_or(agent->id);
}

QString ChatViewModel::menuLabel() const
{
    const auto agent = selectedAgent();
    return agent && agent->name ? *agent->name : QStringLiteral("Select Agent");
}

bool ChatViewModel::hasModelBadge() const
{
    const auto agent = selectedAgent();
    return agent && agent->model;
}

QString ChatViewModel::modelBadge() const
{
    const auto agent = selectedAgent();
    return agent && agent->model ? shortModelName(*agent->model) : QString();
}

QVariantList ChatViewModel::sessionList() const
{
    QVariantList list;
    for (const engine::AgentSessionSummary& session : m_sessions)
        list.append(QVariantMap{{QStringLiteral("id"), session.id},
                                {QStringLiteral("title"), sessionTitle(session)},
                                {QStringLiteral("isActive"), session.isActive}});
    return list;
}

void ChatViewModel::setInputText(const QString& text)
{
    if (text == m_inputText)
        return;
    m_inputText = text;
    emit inputTextChanged();
}

bool ChatViewModel::canSend() const
{
    return m_isStreaming || !trimSpacesAndTabs(m_inputText).isEmpty();
}

void ChatViewModel::setAgents(QList<engine::AgentSummary> agents)
{
    m_agents = std::move(agents);
    emit agentsChanged();
}

void ChatViewModel::setSelectedAgentId(std::optional<QString> id)
{
    if (id == m_selectedAgentId)
        return;
    m_selectedAgentId = std::move(id);
    emit selectedAgentIdChanged();
}

void ChatViewModel::setSessions(QList<engine::AgentSessionSummary> sessions)
{
    m_sessions = std::move(sessions);
    emit sessionsChanged();
}

void ChatViewModel::setSelectedSessionId(std::optional<QString> id)
{
    if (id == m_selectedSessionId)
        return;
    m_selectedSessionId = std::move(id);
    emit selectedSessionIdChanged();
}

void ChatViewModel::scheduleRender(bool appended)
{
    m_renderContinues = m_renderContinues && appended;
    // A frame after the last render, not after this chunk: counted from the
    // chunk, renders drift to a frame plus part of a chunk's gap apart.
    if (!m_renderTimer.isActive()) {
        const qint64 since = m_sinceRender.isValid() ? m_sinceRender.elapsed() : kRenderIntervalMs;
        m_renderTimer.start(int(std::clamp<qint64>(kRenderIntervalMs - since, 0, kRenderIntervalMs)));
    }
    emit streamingTextChanged();
    if (hasStreamingText() != m_hadStreamingText) {
        m_hadStreamingText = hasStreamingText();
        emit hasStreamingTextChanged();
    }
}

void ChatViewModel::renderStreamingText()
{
    m_renderTimer.stop();
    m_sinceRender.start();
    const bool continues = std::exchange(m_renderContinues, true);
    if (m_streamingMarkdown.update(m_streamingText, continues)) {
        m_streamingPieceRows.sync(m_streamingMarkdown.finishedPieces(), continues);
        emit streamingPiecesChanged();
    }
    emit streamingRendered();
}

void ChatViewModel::setStreamingText(const QString& text)
{
    if (text == m_streamingText)
        return;
    m_streamingText = text;
    scheduleRender(false);
}

void ChatViewModel::appendStreamingText(const QString& piece)
{
    if (piece.isEmpty())
        return;
    m_streamingText += piece;
    scheduleRender(true);
}

void ChatViewModel::setStreaming(bool streaming)
{
    if (streaming == m_isStreaming)
        return;
    m_isStreaming = streaming;
    emit isStreamingChanged();
}

void ChatViewModel::setTyping(bool typing)
{
    if (typing == m_isTyping)
        return;
    m_isTyping = typing;
    emit isTypingChanged();
}

void ChatViewModel::setErrorMessage(std::optional<QString> message)
{
    if (message == m_errorMessage)
        return;
    m_errorMessage = std::move(message);
    emit errorMessageChanged();
}

void ChatViewModel::setLoading(bool loading)
{
    if (loading == m_isLoading)
        return;
    m_isLoading = loading;
    emit isLoadingChanged();
}

} // namespace pellory::agents
