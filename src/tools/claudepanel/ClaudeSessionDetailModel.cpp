#include "tools/claudepanel/ClaudeSessionDetailModel.h"

#include "core/format/CFormat.h"
#include "tools/claudepanel/ClaudeHomeDashboardModel.h"
#include "tools/claudepanel/ClaudeSessionDetail.h"

#include <QFutureWatcher>
#include <QLocale>
#include <QtConcurrent/QtConcurrentRun>

using namespace Qt::StringLiterals;

namespace pellory::claude {

MessageLook messageLook(ClaudeMessage::MessageType type)
{
    switch (type) {
    case ClaudeMessage::MessageType::user: return {u"User"_s, u"person.fill"_s, u"hvPrimary"_s, 5};
    case ClaudeMessage::MessageType::assistant: return {u"Claude"_s, u"sparkles"_s, u"hvSecondary"_s, 3};
    case ClaudeMessage::MessageType::toolUse: return {u"Tool"_s, u"wrench.fill"_s, u"hvWarning"_s, 3};
    case ClaudeMessage::MessageType::system:
        return {u"System"_s, u"exclamationmark.triangle.fill"_s, u"hvDanger"_s, 3};
    }
    return {};
}

QString sessionTitle(const ClaudeSessionSummary& session)
{
    return session.slug.value_or("Session "_L1 + session.sessionId.left(8));
}

ClaudeSessionDetailModel::ClaudeSessionDetailModel(QObject* parent)
    : QObject(parent)
{
}

ClaudeSessionDetailModel::~ClaudeSessionDetailModel()
{
    // The worker ends at its next read; its result goes nowhere.
    m_stop.request_stop();
}

void ClaudeSessionDetailModel::setService(ClaudePanelService* service)
{
    m_service = service;
    findSession();
}

void ClaudeSessionDetailModel::setFolderName(const QString& folderName)
{
    m_folderName = folderName;
    findSession();
}

void ClaudeSessionDetailModel::setSessionId(const QString& sessionId)
{
    m_sessionId = sessionId;
    findSession();
}

void ClaudeSessionDetailModel::findSession()
{
    m_session = ClaudeSessionSummary{};
    m_session.sessionId = m_sessionId;
    if (const auto project = m_service ? m_service->project(m_folderName) : std::nullopt) {
        for (const ClaudeSessionSummary& s : project->sessions) {
            if (s.sessionId == m_sessionId) {
                m_session = s;
                break;
            }
        }
    }
    emit headerChanged();
}

QString ClaudeSessionDetailModel::title() const
{
    return sessionTitle(m_session);
}

QString ClaudeSessionDetailModel::branch() const
{
    return m_session.gitBranch.value_or(QString());
}

QString ClaudeSessionDetailModel::startText() const
{
    if (!m_session.timestamp)
        return {};
    return QLocale().toString(m_session.timestamp->toLocalTime(), u"MMM d, yyyy 'at' h:mm AP"_s);
}

QString ClaudeSessionDetailModel::versionText() const
{
    return m_session.version ? "v"_L1 + *m_session.version : QString();
}

QString ClaudeSessionDetailModel::messagesText() const
{
    return format::integerText(m_session.messageCount) + " messages"_L1;
}

QString ClaudeSessionDetailModel::tokensText() const
{
    return ClaudeHomeDashboardModel::formatTokens(m_session.inputTokens + m_session.outputTokens) + " tokens"_L1;
}

void ClaudeSessionDetailModel::load()
{
    if (m_started || !m_service)
        return;
    m_started = true;
    const QString folder = m_service->projectsRoot() + u'/' + m_session.sourceFolder.value_or(m_folderName) + u'/';
    m_watcher = new QFutureWatcher<std::optional<ClaudeSessionDetail>>(this);
    connect(m_watcher, &QFutureWatcherBase::finished, this, [this] {
        m_detail = m_watcher->result();
        m_isLoading = false;
        emit loadedChanged();
    });
    m_watcher->setFuture(QtConcurrent::run(
        [log = folder + m_sessionId + ".jsonl"_L1, agents = folder + m_sessionId + "/subagents"_L1, id = m_sessionId,
         stop = m_stop.get_token()] { return readSessionDetail(log, agents, id, stop); }));
}

QVariantList ClaudeSessionDetailModel::agents() const
{
    QVariantList list;
    if (!m_detail)
        return list;
    for (const ClaudeSubagentInfo& agent : m_detail->agents)
        list.append(QVariantMap{{u"agentType"_s, agent.agentType},
                                {u"description"_s, agent.description.value_or(QString())}});
    return list;
}

QVariantList ClaudeSessionDetailModel::messages() const
{
    QVariantList list;
    if (!m_detail)
        return list;
    const QLocale locale;
    for (const ClaudeMessage& message : m_detail->messages) {
        const MessageLook look = messageLook(message.type);
        const bool hasTokens = message.inputTokens > 0 || message.outputTokens > 0;
        list.append(QVariantMap{
            {u"kind"_s, rawValue(message.type)},
            {u"label"_s, look.label},
            {u"symbol"_s, look.symbol},
            {u"color"_s, look.color},
            {u"lineLimit"_s, look.lineLimit},
            {u"toolName"_s, message.toolName.value_or(QString())},
            {u"timeText"_s, message.timestamp ? locale.toString(message.timestamp->toLocalTime().time(), u"h:mm:ss AP"_s)
                                              : QString()},
            {u"text"_s, message.textContent},
            {u"tokensLine"_s, hasTokens ? u"in: %1 / out: %2"_s.arg(message.inputTokens).arg(message.outputTokens)
                                        : QString()}});
    }
    return list;
}

} // namespace pellory::claude
