#include "agents/AgentSessionsViewModel.h"

#include "core/async/TaskHandle.h"
#include "engine/client/MarrowbyAPI.h"

#include <QPointer>

namespace pellory::agents {

namespace API = engine::MarrowbyAPI;

AgentSessionsViewModel::AgentSessionsViewModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

int AgentSessionsViewModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_sessions.size());
}

QVariant AgentSessionsViewModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_sessions.size())
        return {};
    const auto& session = m_sessions[index.row()];
    switch (role) {
    case SessionIdRole: return session.id;
    case TitleRole: return title(session);
    case IsActiveRole: return session.isActive;
    case CountsTextRole: return QVariantList{messagesText(session), tokensText(session)};
    default: return {};
    }
}

QHash<int, QByteArray> AgentSessionsViewModel::roleNames() const
{
    return {{SessionIdRole, "sessionId"}, {TitleRole, "title"}, {IsActiveRole, "isActive"}, {CountsTextRole, "counts"}};
}

void AgentSessionsViewModel::setSessions(QList<engine::AgentSessionSummary> sessions)
{
    beginResetModel();
    m_sessions = std::move(sessions);
    endResetModel();
    emit sessionsChanged();
}

void AgentSessionsViewModel::setLoading(bool loading)
{
    if (loading == m_isLoading)
        return;
    m_isLoading = loading;
    emit isLoadingChanged();
}

void AgentSessionsViewModel::setAgentId(const QString& agentId)
{
    if (agentId == m_agentId)
        return;
    m_agentId = agentId;
    emit agentIdChanged();
}

QString AgentSessionsViewModel::title(const engine::AgentSessionSummary& session)
{
    return session.label.value_or(session.id);
}

QString AgentSessionsViewModel::messagesText(const engine::AgentSessionSummary& session)
{
    return session.messageCount ? QString::number(*session.messageCount) + QStringLiteral(" msgs") : QString();
}

QString AgentSessionsViewModel::tokensText(const engine::AgentSessionSummary& session)
{
    return session.inputTokens ? QString::number(*session.inputTokens) + QChar(0x2191) : QString();
}

QCoro::Task<> AgentSessionsViewModel::load(QString agentId)
{
    QPointer<AgentSessionsViewModel> self(this);
    setAgentId(agentId);
    setLoading(true);
    QList<engine::AgentSessionSummary> loaded;
    try {
        loaded = co_await API::Sessions::list(agentId);
    } catch (const std::exception&) {
        loaded.clear();
    }
    if (!self)
        co_return;
    setSessions(std::move(loaded));
    setLoading(false);
}

QCoro::Task<> AgentSessionsViewModel::createSession()
{
    QPointer<AgentSessionsViewModel> self(this);
    const QString agentId = m_agentId;
    try {
        co_await API::Sessions::create(agentId);
    } catch (const std::exception&) {
        co_return;
    }
    if (self)
        co_await self->load(agentId);
}

QCoro::Task<> AgentSessionsViewModel::switchSession(QString sessionId)
{
    QPointer<AgentSessionsViewModel> self(this);
    const QString agentId = m_agentId;
    try {
        co_await API::Sessions::switchSession(agentId, sessionId);
    } catch (const std::exception&) {
        co_return;
    }
    if (self)
        co_await self->load(agentId);
}

QCoro::Task<> AgentSessionsViewModel::deleteSession(engine::AgentSessionSummary session)
{
    QPointer<AgentSessionsViewModel> self(this);
    try {
        co_await API::Sessions::remove(session.id);
    } catch (const std::exception&) {
        co_return;
    }
    if (!self)
        co_return;
    QList<engine::AgentSessionSummary> kept;
    for (const auto& entry : m_sessions)
        if (entry.id != session.id)
            kept.append(entry);
    setSessions(std::move(kept));
}

QCoro::Task<> AgentSessionsViewModel::compact()
{
    const QString agentId = m_agentId;
    try {
        co_await API::Sessions::compact(agentId);
    } catch (const std::exception&) {
    }
}

void AgentSessionsViewModel::startLoad(const QString& agentId)
{
    startDetached("load sessions", load(agentId));
}

void AgentSessionsViewModel::startCreate()
{
    startDetached("create session", createSession());
}

void AgentSessionsViewModel::startSwitch(const QString& sessionId)
{
    startDetached("switch session", switchSession(sessionId));
}

void AgentSessionsViewModel::startDelete(int row)
{
    if (row < 0 || row >= m_sessions.size())
        return;
    startDetached("delete session", deleteSession(m_sessions[row]));
}

void AgentSessionsViewModel::startCompact()
{
    startDetached("compact session", compact());
}

} // namespace pellory::agents
