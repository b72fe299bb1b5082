#include "agents/A2AViewModel.h"

#include "core/async/TaskHandle.h"
#include "engine/client/MarrowbyAPI.h"

#include <QPointer>

namespace pellory::agents {

namespace API = engine::MarrowbyAPI;

namespace {

// The status symbol and its colour, by exact status text.
std::pair<QString, QString> statusLook(const std::optional<QString>& status)
{
    if (status == QStringLiteral("completed"))
        return {QStringLiteral("checkmark.circle.fill"), QStringLiteral("hvSuccess")};
    if (status == QStringLiteral("failed"))
        return {QStringLiteral("xmark.circle.fill"), QStringLiteral("hvDanger")};
    if (status == QStringLiteral("working"))
        return {QStringLiteral("bolt.fill"), QStringLiteral("hvWarning")};
    return {QStringLiteral("clock"), QStringLiteral("secondary")};
}

} // namespace

int A2AAgentListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_agents.size());
}

QVariant A2AAgentListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_agents.size())
        return {};
    const auto& agent = m_agents[index.row()];
    switch (role) {
    case AgentIdRole: return agent.id;
    case DisplayNameRole: return A2AViewModel::displayName(agent);
    case UrlRole: return agent.url.value_or(QString());
    case HasUrlRole: return agent.url.has_value();
    case CapabilitiesRole: return QStringList(agent.capabilities.value_or(QList<QString>()).mid(0, 3));
    default: return {};
    }
}

QHash<int, QByteArray> A2AAgentListModel::roleNames() const
{
    return {{AgentIdRole, "agentId"}, {DisplayNameRole, "displayName"}, {UrlRole, "url"}, {HasUrlRole, "hasUrl"},
            {CapabilitiesRole, "capabilities"}};
}

void A2AAgentListModel::reset(const QList<engine::A2AAgent>& agents)
{
    beginResetModel();
    m_agents = agents;
    endResetModel();
}

int A2ATaskListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_tasks.size());
}

QVariant A2ATaskListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_tasks.size())
        return {};
    const auto& task = m_tasks[index.row()];
    switch (role) {
    case TaskIdRole: return task.id;
    case StatusTextRole: return task.status.value_or(QStringLiteral("unknown"));
    case ResultRole: return task.result.value_or(QString());
    case HasResultRole: return task.result.has_value();
    case SymbolRole: return statusLook(task.status).first;
    case ToneRole: return statusLook(task.status).second;
    default: return {};
    }
}

QHash<int, QByteArray> A2ATaskListModel::roleNames() const
{
    return {{TaskIdRole, "taskId"}, {StatusTextRole, "statusText"}, {ResultRole, "result"}, {HasResultRole, "hasResult"},
            {SymbolRole, "symbol"}, {ToneRole, "tone"}};
}

void A2ATaskListModel::reset(const QList<engine::A2ATaskStatus>& tasks)
{
    beginResetModel();
    m_tasks = tasks;
    endResetModel();
}

A2AViewModel::A2AViewModel(QObject* parent)
    : QObject(parent)
{
}

QString A2AViewModel::displayName(const engine::A2AAgent& agent)
{
    return agent.name.value_or(agent.id);
}

bool A2AViewModel::isErrorText(const QString& text)
{
    return text.contains(QLatin1String("Error"));
}

void A2AViewModel::setExternalAgents(QList<engine::A2AAgent> agents)
{
    m_externalAgents = std::move(agents);
    m_agentsModel.reset(m_externalAgents);
    emit externalAgentsChanged();
    // The picker's position depends on the list.
    emit selectedAgentForTaskChanged();
}

void A2AViewModel::setTaskHistory(QList<engine::A2ATaskStatus> tasks)
{
    m_taskHistory = std::move(tasks);
    m_historyModel.reset(m_taskHistory);
    emit taskHistoryChanged();
}

void A2AViewModel::setLoadingAgents(bool value)
{
    if (value == m_isLoadingAgents)
        return;
    m_isLoadingAgents = value;
    emit isLoadingAgentsChanged();
}

void A2AViewModel::setDiscoverURL(const QString& url)
{
    if (url == m_discoverURL)
        return;
    m_discoverURL = url;
    emit discoverURLChanged();
}

void A2AViewModel::setDiscovering(bool value)
{
    if (value == m_isDiscovering)
        return;
    m_isDiscovering = value;
    emit isDiscoveringChanged();
}

void A2AViewModel::setDiscoverResult(std::optional<QString> text)
{
    if (text == m_discoverResult)
        return;
    m_discoverResult = std::move(text);
    emit discoverResultChanged();
}

void A2AViewModel::setSelectedAgentForTask(std::optional<engine::A2AAgent> agent)
{
    m_selectedAgentForTask = std::move(agent);
    emit selectedAgentForTaskChanged();
}

QString A2AViewModel::selectedAgentId() const
{
    return m_selectedAgentForTask ? m_selectedAgentForTask->id : QString();
}

QString A2AViewModel::selectedAgentName() const
{
    return m_selectedAgentForTask ? displayName(*m_selectedAgentForTask) : QString();
}

QString A2AViewModel::selectedAgentUrl() const
{
    return m_selectedAgentForTask ? m_selectedAgentForTask->url.value_or(QString()) : QString();
}

void A2AViewModel::setTaskMessage(const QString& message)
{
    if (message == m_taskMessage)
        return;
    m_taskMessage = message;
    emit taskMessageChanged();
}

void A2AViewModel::setSending(bool value)
{
    if (value == m_isSending)
        return;
    m_isSending = value;
    emit isSendingChanged();
}

void A2AViewModel::setSendResult(std::optional<QString> text)
{
    if (text == m_sendResult)
        return;
    m_sendResult = std::move(text);
    emit sendResultChanged();
}

QStringList A2AViewModel::pickerTitles() const
{
    QStringList titles{QStringLiteral("Select agent\u2026")};
    for (const auto& agent : m_externalAgents)
        titles.append(displayName(agent));
    return titles;
}

int A2AViewModel::pickerIndex() const
{
    if (!m_selectedAgentForTask)
        return 0;
    for (qsizetype i = 0; i < m_externalAgents.size(); ++i)
        if (m_externalAgents[i].id == m_selectedAgentForTask->id)
            return int(i) + 1;
    return 0;
}

QCoro::Task<> A2AViewModel::loadAgents()
{
    QPointer<A2AViewModel> self(this);
    setLoadingAgents(true);
    QList<engine::A2AAgent> loaded;
    try {
        loaded = co_await API::A2A::listAgents();
    } catch (const std::exception&) {
        loaded.clear();
    }
    if (!self)
        co_return;
    setExternalAgents(std::move(loaded));
    setLoadingAgents(false);
}

QCoro::Task<> A2AViewModel::discover()
{
    QPointer<A2AViewModel> self(this);
    setDiscovering(true);
    setDiscoverResult(std::nullopt);
    const QString url = m_discoverURL;
    std::optional<engine::A2AAgent> found;
    QString failure;
    try {
        found = co_await API::A2A::discover(url);
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!self)
        co_return;
    if (found) {
        setDiscoverResult(QStringLiteral("Discovered: ") + displayName(*found));
        QList<engine::A2AAgent> agents = m_externalAgents;
        agents.append(*found);
        setExternalAgents(std::move(agents));
        setDiscoverURL(QString());
    } else {
        setDiscoverResult(QStringLiteral("Error: ") + failure);
    }
    setDiscovering(false);
}

QCoro::Task<> A2AViewModel::sendTask()
{
    if (!m_selectedAgentForTask || !m_selectedAgentForTask->url)
        co_return;
    QPointer<A2AViewModel> self(this);
    setSending(true);
    setSendResult(std::nullopt);
    const QString url = *m_selectedAgentForTask->url;
    const QString message = m_taskMessage;
    std::optional<engine::A2ATaskStatus> task;
    QString failure;
    try {
        task = co_await API::A2A::send(url, message);
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!self)
        co_return;
    if (task) {
        setSendResult(QStringLiteral("Task sent: ") + task->id);
        QList<engine::A2ATaskStatus> history = m_taskHistory;
        history.prepend(*task);
        setTaskHistory(std::move(history));
        setTaskMessage(QString());
    } else {
        setSendResult(QStringLiteral("Error: ") + failure);
    }
    setSending(false);
}

void A2AViewModel::startLoadAgents()
{
    startDetached("load external agents", loadAgents());
}

void A2AViewModel::startDiscover()
{
    startDetached("discover agent", discover());
}

void A2AViewModel::startSendTask()
{
    startDetached("send task", sendTask());
}

void A2AViewModel::selectAgentAt(int row)
{
    if (row >= 0 && row < m_externalAgents.size())
        setSelectedAgentForTask(m_externalAgents[row]);
}

void A2AViewModel::selectPickerChoice(int choice)
{
    if (choice <= 0 || choice > m_externalAgents.size())
        selectAgentById(QString());
    else
        selectAgentById(m_externalAgents[choice - 1].id);
}

void A2AViewModel::selectAgentById(const QString& id)
{
    for (const auto& agent : m_externalAgents) {
        if (agent.id == id) {
            setSelectedAgentForTask(agent);
            return;
        }
    }
    setSelectedAgentForTask(std::nullopt);
}

} // namespace pellory::agents
