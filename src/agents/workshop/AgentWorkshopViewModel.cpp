#include "AgentWorkshopViewModel.h"

#include "agents/AgentStatusStream.h"
#include "core/async/TaskHandle.h"
#include "engine/client/MarrowbyAPI.h"

#include <QLoggingCategory>
#include <QPointer>

namespace pellory::agents {

Q_LOGGING_CATEGORY(lcAgentWorkshop, "pellory.AgentWorkshop")

namespace {

QVariantMap agentVariant(const engine::AgentSummary& agent) { return agent.toJson().toVariantMap(); }

} // namespace

AgentWorkshopViewModel::AgentWorkshopViewModel(QObject* parent)
    : QObject(parent)
{
    connect(this, &AgentWorkshopViewModel::agentsChanged, this, &AgentWorkshopViewModel::filteredAgentsChanged);
    connect(this, &AgentWorkshopViewModel::agentSearchTextChanged, this, &AgentWorkshopViewModel::filteredAgentsChanged);
    connect(this, &AgentWorkshopViewModel::templatesChanged, this, &AgentWorkshopViewModel::filteredGalleryChanged);
    connect(this, &AgentWorkshopViewModel::gallerySearchTextChanged, this, &AgentWorkshopViewModel::filteredGalleryChanged);
    connect(this, &AgentWorkshopViewModel::tierFilterChanged, this, &AgentWorkshopViewModel::filteredGalleryChanged);
    connect(AgentStatusStream::shared(), &AgentStatusStream::changed, this, &AgentWorkshopViewModel::liveStatesChanged);
}

void AgentWorkshopViewModel::startStatusStream()
{
    AgentStatusStream::shared()->start();
}

QVariantMap AgentWorkshopViewModel::liveStates() const
{
    QVariantMap states;
    for (const AgentStatusInfo& info : AgentStatusStream::shared()->agentStates())
        if (!states.contains(info.id))
            states.insert(info.id, info.state);
    return states;
}

AgentWorkshopViewModel::~AgentWorkshopViewModel()
{
    // A form that the screen still shows goes with the workshop, after the
    // current event, so the sheet never reads a deleted object.
    if (m_activeFormVM)
        m_activeFormVM.release()->deleteLater();
}

void AgentWorkshopViewModel::setSelectedTab(WorkshopTab tab)
{
    if (tab == m_selectedTab)
        return;
    m_selectedTab = tab;
    emit selectedTabChanged();
}

QString AgentWorkshopViewModel::selectedTabText() const
{
    return m_selectedTab == WorkshopTab::gallery ? QStringLiteral("gallery") : QStringLiteral("myAgents");
}

void AgentWorkshopViewModel::setSelectedTabText(const QString& raw)
{
    if (raw == QLatin1String("gallery"))
        setSelectedTab(WorkshopTab::gallery);
    else if (raw == QLatin1String("myAgents"))
        setSelectedTab(WorkshopTab::myAgents);
}

void AgentWorkshopViewModel::setAgents(QList<engine::AgentSummary> agents)
{
    m_agents = std::move(agents);
    emit agentsChanged();
}

void AgentWorkshopViewModel::setSelectedAgent(std::optional<engine::AgentSummary> agent)
{
    m_selectedAgent = std::move(agent);
    emit selectedAgentChanged();
}

void AgentWorkshopViewModel::setDefaultAgentId(const QString& id)
{
    if (id == m_defaultAgentId)
        return;
    m_defaultAgentId = id;
    emit defaultAgentIdChanged();
}

void AgentWorkshopViewModel::setLoadingAgents(bool loading)
{
    if (loading == m_isLoadingAgents)
        return;
    m_isLoadingAgents = loading;
    emit isLoadingAgentsChanged();
}

void AgentWorkshopViewModel::setLoadingTemplates(bool loading)
{
    if (loading == m_isLoadingTemplates)
        return;
    m_isLoadingTemplates = loading;
    emit isLoadingTemplatesChanged();
}

void AgentWorkshopViewModel::setAgentErrorMessage(std::optional<QString> message)
{
    if (message == m_agentErrorMessage)
        return;
    m_agentErrorMessage = std::move(message);
    emit agentErrorMessageChanged();
}

void AgentWorkshopViewModel::setAgentSearchText(const QString& text)
{
    if (text == m_agentSearchText)
        return;
    m_agentSearchText = text;
    emit agentSearchTextChanged();
}

void AgentWorkshopViewModel::setGallerySearchText(const QString& text)
{
    if (text == m_gallerySearchText)
        return;
    m_gallerySearchText = text;
    emit gallerySearchTextChanged();
}

void AgentWorkshopViewModel::setTierFilter(std::optional<WorkshopTemplateTier> tier)
{
    if (tier == m_tierFilter)
        return;
    m_tierFilter = tier;
    emit tierFilterChanged();
}

QString AgentWorkshopViewModel::tierFilterText() const
{
    return m_tierFilter ? WorkshopTemplateTiers::rawValue(*m_tierFilter) : QString();
}

void AgentWorkshopViewModel::setTierFilterText(const QString& raw)
{
    setTierFilter(WorkshopTemplateTiers::initRawValue(raw));
}

QList<engine::AgentSummary> AgentWorkshopViewModel::filteredAgents() const
{
    if (m_agentSearchText.isEmpty())
        return m_agents;
    QList<engine::AgentSummary> found;
    for (const auto& agent : m_agents)
        if (agent.name.value_or(agent.id).contains(m_agentSearchText, Qt::CaseInsensitive))
            found.append(agent);
    return found;
}

QList<WorkshopTemplate> AgentWorkshopViewModel::galleryTemplates() const
{
    QList<WorkshopTemplate> entries;
    entries.reserve(m_bundledTemplates.size() + m_engineTemplates.size());
    for (const auto& bundled : m_bundledTemplates)
        entries.append(WorkshopTemplate::fromBundled(bundled));
    for (const auto& engineTemplate : m_engineTemplates)
        entries.append(WorkshopTemplate::fromEngineTemplate(engineTemplate));
    return entries;
}

QList<WorkshopTemplate> AgentWorkshopViewModel::filteredGalleryTemplates() const
{
    QList<WorkshopTemplate> kept;
    const QString search = m_gallerySearchText.toLower();
    for (auto& entry : galleryTemplates()) {
        if (m_tierFilter && entry.tier != *m_tierFilter)
            continue;
        if (!search.isEmpty()) {
            bool match = entry.name.toLower().contains(search) || entry.description.toLower().contains(search);
            for (qsizetype i = 0; !match && i < entry.tags.size(); ++i)
                match = entry.tags.at(i).toLower().contains(search);
            if (!match)
                continue;
        }
        kept.append(std::move(entry));
    }
    return kept;
}

QString AgentWorkshopViewModel::killAllMessage() const
{
    return QStringLiteral("Stop all %1 running agents? This cannot be undone.").arg(m_agents.size());
}

QVariantList AgentWorkshopViewModel::agentList() const
{
    QVariantList list;
    for (const auto& agent : m_agents)
        list.append(agentVariant(agent));
    return list;
}

QVariantList AgentWorkshopViewModel::filteredAgentList() const
{
    QVariantList list;
    for (const auto& agent : filteredAgents())
        list.append(agentVariant(agent));
    return list;
}

QVariant AgentWorkshopViewModel::selectedAgentJson() const
{
    return m_selectedAgent ? QVariant(agentVariant(*m_selectedAgent)) : QVariant();
}

QVariantList AgentWorkshopViewModel::filteredGalleryList() const
{
    QVariantList list;
    for (const auto& entry : filteredGalleryTemplates())
        list.append(entry.toVariant());
    return list;
}

QCoro::Task<> AgentWorkshopViewModel::loadAll()
{
    // Both start at once; each awaits the engine on its own.
    auto agents = loadAgents();
    auto templates = loadTemplates();
    co_await std::move(agents);
    co_await std::move(templates);
}

QCoro::Task<> AgentWorkshopViewModel::loadAgents()
{
    if (m_isLoadingAgents)
        co_return;
    QPointer<AgentWorkshopViewModel> self(this);
    setLoadingAgents(true);
    setAgentErrorMessage(std::nullopt);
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
        setAgentErrorMessage(failure);
    }
    setLoadingAgents(false);
}

QCoro::Task<> AgentWorkshopViewModel::loadTemplates()
{
    if (m_isLoadingTemplates)
        co_return;
    QPointer<AgentWorkshopViewModel> self(this);
    setLoadingTemplates(true);
    m_bundledTemplates = BundledTemplate::loadAll(m_templateRoot);
    emit templatesChanged();
    try {
        auto loaded = co_await engine::MarrowbyAPI::Templates::list();
        if (!self)
            co_return;
        m_engineTemplates = std::move(loaded);
        emit templatesChanged();
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        qCCritical(lcAgentWorkshop).noquote() << "[AgentWorkshop] Failed to load engine templates:" << error.what();
    }
    setLoadingTemplates(false);
}

QCoro::Task<> AgentWorkshopViewModel::stopAll()
{
    QPointer<AgentWorkshopViewModel> self(this);
    const QList<engine::AgentSummary> targets = m_agents;
    for (const auto& agent : targets) {
        try {
            co_await engine::MarrowbyAPI::Agents::stop(agent.id);
        } catch (const std::exception&) {
            // The reload below shows what the engine really did.
        }
        if (!self)
            co_return;
    }
    co_await loadAgents();
    if (self)
        emit stopAllFinished();
}

QCoro::Task<> AgentWorkshopViewModel::deleteAgent(QString agentId)
{
    QPointer<AgentWorkshopViewModel> self(this);
    try {
        co_await engine::MarrowbyAPI::Agents::remove(agentId);
    } catch (const std::exception&) {
        // The card goes all the same; the next load brings it back if it stayed.
    }
    if (!self)
        co_return;
    QList<engine::AgentSummary> kept;
    for (const auto& agent : m_agents)
        if (agent.id != agentId)
            kept.append(agent);
    if (kept.size() != m_agents.size())
        setAgents(std::move(kept));
    if (m_selectedAgent && m_selectedAgent->id == agentId)
        setSelectedAgent(std::nullopt);
}

QCoro::Task<> AgentWorkshopViewModel::stopAgent(QString agentId)
{
    QPointer<AgentWorkshopViewModel> self(this);
    try {
        co_await engine::MarrowbyAPI::Agents::stop(agentId);
    } catch (const std::exception&) {
    }
    if (self)
        co_await loadAgents();
}

QCoro::Task<> AgentWorkshopViewModel::cloneAgent(QString agentId)
{
    QPointer<AgentWorkshopViewModel> self(this);
    try {
        co_await engine::MarrowbyAPI::Agents::clone(agentId);
    } catch (const std::exception&) {
    }
    if (self)
        co_await loadAgents();
}

void AgentWorkshopViewModel::openForm(std::unique_ptr<AgentFormViewModel> form, bool switchToAgents)
{
    QPointer<AgentWorkshopViewModel> self(this);
    form->onDeployed = [self, switchToAgents] {
        if (!self)
            return;
        if (switchToAgents)
            self->setSelectedTab(WorkshopTab::myAgents);
        self->startLoadAgents();
    };
    if (m_activeFormVM)
        m_activeFormVM.release()->deleteLater();
    m_activeFormVM = std::move(form);
    emit activeFormVMChanged();
}

void AgentWorkshopViewModel::newAgent()
{
    openForm(AgentFormViewModel::init(), false);
}

void AgentWorkshopViewModel::deployTemplate(const std::optional<WorkshopTemplate>& entry)
{
    if (!entry) {
        openForm(AgentFormViewModel::init(), true);
        return;
    }
    if (const auto* bundled = std::get_if<BundledTemplate>(&entry->source)) {
        openForm(AgentFormViewModel::initPrefilled(*bundled), true);
        return;
    }
    const QString name = std::get<WorkshopTemplate::EngineSource>(entry->source).name;
    for (const auto& engineTemplate : m_engineTemplates) {
        if (engineTemplate.name == name) {
            openForm(AgentFormViewModel::initForEditing(engineTemplate), true);
            return;
        }
    }
    auto form = AgentFormViewModel::init();
    form->setName(entry->name);
    openForm(std::move(form), true);
}

void AgentWorkshopViewModel::deployTemplateWithId(const QString& id)
{
    if (id.isEmpty()) {
        deployTemplate(std::nullopt);
        return;
    }
    for (const auto& entry : galleryTemplates()) {
        if (entry.id == id) {
            deployTemplate(entry);
            return;
        }
    }
}

void AgentWorkshopViewModel::dismissForm()
{
    if (!m_activeFormVM)
        return;
    m_activeFormVM.release()->deleteLater();
    emit activeFormVMChanged();
}

void AgentWorkshopViewModel::clearFilters()
{
    setGallerySearchText(QString());
    setTierFilter(std::nullopt);
}

void AgentWorkshopViewModel::selectAgentWithId(const QString& id)
{
    for (const auto& agent : m_agents) {
        if (agent.id == id) {
            setSelectedAgent(agent);
            return;
        }
    }
}

void AgentWorkshopViewModel::clearSelectedAgent()
{
    if (m_selectedAgent)
        setSelectedAgent(std::nullopt);
}

void AgentWorkshopViewModel::startLoadAll() { startDetached("workshop load", loadAll()); }
void AgentWorkshopViewModel::startLoadAgents() { startDetached("workshop agents", loadAgents()); }
void AgentWorkshopViewModel::startStopAll() { startDetached("workshop stop all", stopAll()); }
void AgentWorkshopViewModel::startDeleteAgent(const QString& agentId) { startDetached("workshop delete", deleteAgent(agentId)); }
void AgentWorkshopViewModel::startStopAgent(const QString& agentId) { startDetached("workshop stop", stopAgent(agentId)); }
void AgentWorkshopViewModel::startCloneAgent(const QString& agentId) { startDetached("workshop clone", cloneAgent(agentId)); }

} // namespace pellory::agents
