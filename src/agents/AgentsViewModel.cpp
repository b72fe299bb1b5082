#include "agents/AgentsViewModel.h"

#include "agents/AgentRecordText.h"
#include "core/async/TaskHandle.h"
#include "core/paths/StateDirectory.h"
#include "engine/client/MarrowbyAPI.h"

#include <QDir>
#include <QPointer>

namespace pellory::agents {

AgentsViewModel::AgentsViewModel(QObject* parent)
    : QObject(parent)
{
}

void AgentsViewModel::setAgents(QList<engine::AgentSummary> agents)
{
    m_agents = std::move(agents);
    emit agentsChanged();
}

void AgentsViewModel::setSelectedAgent(std::optional<engine::AgentSummary> agent)
{
    m_selectedAgent = std::move(agent);
    emit selectedAgentChanged();
}

void AgentsViewModel::setDefaultAgentId(const QString& id)
{
    if (id == m_defaultAgentId)
        return;
    m_defaultAgentId = id;
    emit defaultAgentIdChanged();
}

void AgentsViewModel::setLoading(bool loading)
{
    if (loading == m_isLoading)
        return;
    m_isLoading = loading;
    emit isLoadingChanged();
}

void AgentsViewModel::setErrorMessage(std::optional<QString> message)
{
    if (message == m_errorMessage)
        return;
    m_errorMessage = std::move(message);
    emit errorMessageChanged();
}

QCoro::Task<> AgentsViewModel::loadAgents()
{
    if (m_isLoading)
        co_return;
    QPointer<AgentsViewModel> self(this);
    setLoading(true);
    setErrorMessage(std::nullopt);
    std::optional<QList<engine::AgentSummary>> loaded;
    QString failure;
    try {
        auto result = co_await engine::MarrowbyAPI::Agents::list();
        loaded = std::move(result.agents);
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!self)
        co_return;
    if (loaded) {
        setDefaultAgentId(loaded->isEmpty() ? QString() : loaded->first().id);
        setAgents(std::move(*loaded));
    } else {
        setErrorMessage(failure);
    }
    setLoading(false);
}

QVariantList AgentsViewModel::choices() const
{
    QVariantList list;
    for (const engine::AgentSummary& agent : m_agents)
        list.append(QVariantMap{{QStringLiteral("id"), agent.id}, {QStringLiteral("name"), agent.name.value_or(agent.id)}});
    return list;
}

void AgentsViewModel::startLoad()
{
    startDetached("load agents", loadAgents());
}

QUrl AgentsViewModel::workspaceURL(const engine::AgentSummary& agent)
{
    if (const auto workspace = metadataString(agent, QStringLiteral("workspace")); workspace && !workspace->isEmpty()) {
        QString path = *workspace;
        if (path == QLatin1String("~") || path.startsWith(QLatin1String("~/")))
            path = QDir::homePath() + path.mid(1);
        return QUrl::fromLocalFile(path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/'));
    }
    const QString folder = agent.name.value_or(agent.id).toLower().replace(QLatin1Char(' '), QLatin1Char('-'));
    const QString path = QDir(marrowbyStateDirectory()).filePath(QStringLiteral("workspaces/") + folder);
    return QUrl::fromLocalFile(path + QLatin1Char('/'));
}

} // namespace pellory::agents
