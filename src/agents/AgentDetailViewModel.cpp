#include "agents/AgentDetailViewModel.h"

#include "agents/AgentRecordText.h"
#include "agents/AgentsViewModel.h"
#include "core/async/TaskHandle.h"
#include "core/json/Json.h"
#include "engine/client/MarrowbyAPI.h"
#include "ui/design/DesignHelpers.h"
#include "ui/design/UrlOpener.h"

#include <QJsonObject>
#include <QTimer>

namespace pellory::agents {

namespace API = engine::MarrowbyAPI;

namespace agentdetailtab {

namespace {
struct Info {
    AgentDetailTab tab;
    const char* raw;
    const char* title;
    const char* symbol;
};
constexpr Info infos[] = {
    {AgentDetailTab::overview, "overview", "Overview", "person.text.rectangle"},
    {AgentDetailTab::memory, "memory", "Memory", "brain"},
    {AgentDetailTab::files, "files", "Files", "folder"},
    {AgentDetailTab::sessions, "sessions", "Sessions", "bubble.left.and.bubble.right"},
    {AgentDetailTab::config, "config", "Config", "gearshape"},
};
} // namespace

const QList<AgentDetailTab>& allCases()
{
    static const QList<AgentDetailTab> cases{AgentDetailTab::overview, AgentDetailTab::memory, AgentDetailTab::files,
                                             AgentDetailTab::sessions, AgentDetailTab::config};
    return cases;
}

QString rawValue(AgentDetailTab tab) { return QString::fromLatin1(infos[int(tab)].raw); }
QString title(AgentDetailTab tab) { return QString::fromLatin1(infos[int(tab)].title); }
QString symbol(AgentDetailTab tab) { return QString::fromLatin1(infos[int(tab)].symbol); }

std::optional<AgentDetailTab> initRawValue(const QString& raw)
{
    for (const Info& info : infos)
        if (raw == QLatin1String(info.raw))
            return info.tab;
    return std::nullopt;
}

} // namespace agentdetailtab

AgentDetailViewModel::AgentDetailViewModel(QObject* parent)
    : QObject(parent)
{
}

void AgentDetailViewModel::setAgent(engine::AgentSummary agent)
{
    m_agent = std::move(agent);
    emit agentChanged();
}

QVariantMap AgentDetailViewModel::agentJson() const
{
    return m_agent.toJson().toVariantMap();
}

void AgentDetailViewModel::setAgentJson(const QVariantMap& json)
{
    try {
        setAgent(json::decode<engine::AgentSummary>(QJsonValue(QJsonObject::fromVariantMap(json))));
    } catch (const std::exception& error) {
        qWarning("agent detail: unreadable agent record: %s", error.what());
    }
}

void AgentDetailViewModel::setViewModel(AgentsViewModel* viewModel)
{
    if (viewModel == m_viewModel)
        return;
    m_viewModel = viewModel;
    emit viewModelChanged();
}

QString AgentDetailViewModel::displayName() const { return agents::displayName(m_agent); }
QUrl AgentDetailViewModel::avatarUrl() const { return avatarURL(m_agent); }
QString AgentDetailViewModel::emoji() const { return metadataString(m_agent, QStringLiteral("emoji")).value_or(QString()); }
QString AgentDetailViewModel::model() const { return metadataString(m_agent, QStringLiteral("model")).value_or(QString()); }

QString AgentDetailViewModel::agentDescription() const
{
    return metadataString(m_agent, QStringLiteral("description")).value_or(QString());
}

QString AgentDetailViewModel::workspacePath() const
{
    QString path = AgentsViewModel::workspaceURL(m_agent).toLocalFile();
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

QString AgentDetailViewModel::deleteMessage() const
{
    return DesignHelpers::deleteConfirmation(displayName());
}

QVariantList AgentDetailViewModel::tabs() const
{
    QVariantList list;
    for (AgentDetailTab tab : agentdetailtab::allCases())
        list.append(QVariantMap{{QStringLiteral("raw"), agentdetailtab::rawValue(tab)},
                                {QStringLiteral("title"), agentdetailtab::title(tab)},
                                {QStringLiteral("symbol"), agentdetailtab::symbol(tab)}});
    return list;
}

void AgentDetailViewModel::selectTab(const QString& raw)
{
    const auto tab = agentdetailtab::initRawValue(raw);
    if (!tab || *tab == m_activeTab)
        return;
    m_activeTab = *tab;
    emit activeTabChanged();
}

void AgentDetailViewModel::setShowDeleteConfirm(bool show)
{
    if (show == m_showDeleteConfirm)
        return;
    m_showDeleteConfirm = show;
    emit showDeleteConfirmChanged();
}

void AgentDetailViewModel::setStopping(bool value)
{
    if (value == m_isStopping)
        return;
    m_isStopping = value;
    emit busyChanged();
}

void AgentDetailViewModel::setCloning(bool value)
{
    if (value == m_isCloning)
        return;
    m_isCloning = value;
    emit busyChanged();
}

void AgentDetailViewModel::setDeleting(bool value)
{
    if (value == m_isDeleting)
        return;
    m_isDeleting = value;
    emit busyChanged();
}

void AgentDetailViewModel::setActionMessage(std::optional<QString> message)
{
    if (message == m_actionMessage)
        return;
    m_actionMessage = std::move(message);
    emit actionMessageChanged();
}

void AgentDetailViewModel::showActionMessage(const QString& text)
{
    setActionMessage(text);
    // Its own timer: an earlier message's timer may clear this one sooner.
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    connect(timer, &QTimer::timeout, this, [this, timer] {
        setActionMessage(std::nullopt);
        timer->deleteLater();
    });
    timer->start(2000);
}

QCoro::Task<> AgentDetailViewModel::stopAgent()
{
    QPointer<AgentDetailViewModel> self(this);
    const QString id = m_agent.id;
    setStopping(true);
    bool ok = true;
    try {
        co_await API::Agents::stop(id);
    } catch (const std::exception&) {
        ok = false;
    }
    if (!self)
        co_return;
    showActionMessage(ok ? QStringLiteral("Stopped") : QStringLiteral("Stop failed"));
    setStopping(false);
}

QCoro::Task<> AgentDetailViewModel::cloneAgent()
{
    QPointer<AgentDetailViewModel> self(this);
    const QString id = m_agent.id;
    setCloning(true);
    bool ok = true;
    try {
        co_await API::Agents::clone(id);
    } catch (const std::exception&) {
        ok = false;
    }
    if (!self)
        co_return;
    if (!ok) {
        showActionMessage(QStringLiteral("Clone failed"));
        setCloning(false);
        co_return;
    }
    showActionMessage(QStringLiteral("Cloned"));
    if (QPointer<AgentsViewModel> list = m_viewModel)
        co_await list->loadAgents();
    if (self)
        self->setCloning(false);
}

QCoro::Task<> AgentDetailViewModel::deleteAgent()
{
    QPointer<AgentDetailViewModel> self(this);
    const QString id = m_agent.id;
    setDeleting(true);
    bool ok = true;
    try {
        co_await API::Agents::remove(id);
    } catch (const std::exception&) {
        ok = false;
    }
    if (!self)
        co_return;
    if (!ok) {
        showActionMessage(QStringLiteral("Delete failed"));
        setDeleting(false);
        co_return;
    }
    if (QPointer<AgentsViewModel> list = m_viewModel)
        co_await list->loadAgents();
    if (!self)
        co_return;
    emit self->backRequested();
    if (self)
        self->setDeleting(false);
}

void AgentDetailViewModel::startStop()
{
    startDetached("stop agent", stopAgent());
}

void AgentDetailViewModel::startClone()
{
    startDetached("clone agent", cloneAgent());
}

void AgentDetailViewModel::startDelete()
{
    setShowDeleteConfirm(false);
    startDetached("delete agent", deleteAgent());
}

void AgentDetailViewModel::copyAgentId() const
{
    DesignHelpers::copyText(m_agent.id);
}

void AgentDetailViewModel::copyWorkspacePath() const
{
    DesignHelpers::copyText(workspacePath());
}

bool AgentDetailViewModel::revealWorkspace() const
{
    return UrlOpener::shared().revealFolder(workspacePath());
}

} // namespace pellory::agents
