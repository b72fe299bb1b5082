#include "AgentConfigEditorViewModel.h"

#include "agents/AgentRecordText.h"
#include "agents/workshop/BundledTemplate.h"
#include "core/async/LatestValueSender.h"
#include "core/async/SetIfChanged.h"
#include "core/async/TaskHandle.h"
#include "engine/client/MarrowbyAPI.h"

#include <QPointer>

#include <cmath>

namespace pellory::agents {

namespace API = engine::MarrowbyAPI;

#define PELLORY_SETTER(Name, member, signal)                         \
    void AgentConfigEditorViewModel::Name(const QString& value)       \
    {                                                                 \
        if (setIfChanged(member, value))                              \
            emit signal();                                            \
    }

PELLORY_SETTER(setAgentName, m_agentName, agentNameChanged)
PELLORY_SETTER(setAgentEmoji, m_agentEmoji, agentEmojiChanged)
PELLORY_SETTER(setAgentDescription, m_agentDescription, agentDescriptionChanged)
PELLORY_SETTER(setSelectedModel, m_selectedModel, selectedModelChanged)
PELLORY_SETTER(setAgentMode, m_agentMode, agentModeChanged)
PELLORY_SETTER(setBudgetLimitText, m_budgetLimitText, budgetLimitTextChanged)
#undef PELLORY_SETTER

namespace {

// Sets a flag and tells observers only on a change.
template<typename Signal>
void setFlag(AgentConfigEditorViewModel* model, bool& flag, bool value, Signal signal)
{
    if (setIfChanged(flag, value))
        emit(model->*signal)();
}

QSet<QString> setOf(const QStringList& names) { return QSet<QString>(names.cbegin(), names.cend()); }

} // namespace

AgentConfigEditorViewModel::AgentConfigEditorViewModel(QObject* parent)
    : QObject(parent)
{
    m_modeSender = std::make_unique<LatestValueSender<std::pair<QString, QString>>>(
        "agent mode", [](std::pair<QString, QString> change, std::stop_token stop) -> QCoro::Task<> {
            co_await API::Agents::setMode(change.first, change.second, stop);
        });
}

AgentConfigEditorViewModel::~AgentConfigEditorViewModel() = default;

void AgentConfigEditorViewModel::setEnabled(Group group, const QString& name, bool on)
{
    QSet<QString>& set = group == Group::Tools ? m_enabledTools : group == Group::Skills ? m_enabledSkills : m_enabledMCPServers;
    if (set.contains(name) == on)
        return;
    if (on)
        set.insert(name);
    else
        set.remove(name);
    if (group == Group::Tools)
        emit enabledToolsChanged();
    else if (group == Group::Skills)
        emit enabledSkillsChanged();
    else
        emit enabledMCPServersChanged();
}

std::optional<double> AgentConfigEditorViewModel::budgetValue(const QString& text)
{
    const auto value = manifestNumber(text);
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}

QCoro::Task<> AgentConfigEditorViewModel::load(QString agentId)
{
    QPointer<AgentConfigEditorViewModel> self(this);
    // All six go out at once; their results apply in a fixed order.
    auto agentCall = API::Agents::get(agentId);
    auto modelsCall = API::Models::list();
    auto toolsCall = API::Agents::tools(agentId);
    auto skillsCall = API::Agents::skills(agentId);
    auto mcpCall = API::Agents::mcpServers(agentId);
    auto budgetCall = API::Usage::agentBudgetDetail(agentId);
    setFlag(this, m_isLoadingModels, true, &AgentConfigEditorViewModel::isLoadingModelsChanged);
    setFlag(this, m_isLoadingTools, true, &AgentConfigEditorViewModel::isLoadingToolsChanged);
    setFlag(this, m_isLoadingSkills, true, &AgentConfigEditorViewModel::isLoadingSkillsChanged);
    setFlag(this, m_isLoadingMCP, true, &AgentConfigEditorViewModel::isLoadingMCPChanged);

    try {
        const auto agent = co_await std::move(agentCall);
        if (!self)
            co_return;
        setAgentName(agent.name.value_or(QString()));
        setAgentEmoji(metadataString(agent, QStringLiteral("emoji")).value_or(QString()));
        setAgentDescription(metadataString(agent, QStringLiteral("description")).value_or(QString()));
        setAgentMode(agent.mode.value_or(QStringLiteral("assist")));
        setSelectedModel(agent.model.value_or(QString()));
    } catch (const std::exception&) {
    }
    if (!self)
        co_return;
    try {
        auto models = co_await std::move(modelsCall);
        if (!self)
            co_return;
        m_availableModels = std::move(models);
        emit availableModelsChanged();
    } catch (const std::exception&) {
    }
    if (!self)
        co_return;
    setFlag(this, m_isLoadingModels, false, &AgentConfigEditorViewModel::isLoadingModelsChanged);
    try {
        const auto tools = co_await std::move(toolsCall);
        if (!self)
            co_return;
        m_allTools = tools.tools;
        m_enabledTools = setOf(tools.tools);
        emit allToolsChanged();
        emit enabledToolsChanged();
    } catch (const std::exception&) {
    }
    if (!self)
        co_return;
    setFlag(this, m_isLoadingTools, false, &AgentConfigEditorViewModel::isLoadingToolsChanged);
    try {
        const auto skills = co_await std::move(skillsCall);
        if (!self)
            co_return;
        m_allSkills = skills.skills;
        m_enabledSkills = setOf(skills.skills);
        emit allSkillsChanged();
        emit enabledSkillsChanged();
    } catch (const std::exception&) {
    }
    if (!self)
        co_return;
    setFlag(this, m_isLoadingSkills, false, &AgentConfigEditorViewModel::isLoadingSkillsChanged);
    try {
        const auto servers = co_await std::move(mcpCall);
        if (!self)
            co_return;
        m_allMCPServers = servers.servers;
        m_enabledMCPServers = setOf(servers.servers);
        emit allMCPServersChanged();
        emit enabledMCPServersChanged();
    } catch (const std::exception&) {
    }
    if (!self)
        co_return;
    setFlag(this, m_isLoadingMCP, false, &AgentConfigEditorViewModel::isLoadingMCPChanged);
    try {
        const auto budget = co_await std::move(budgetCall);
        if (!self)
            co_return;
        setBudgetLimitText(QString::asprintf("%.2f", budget.daily.limit));
        if (m_currentSpent != budget.daily.spend) {
            m_currentSpent = budget.daily.spend;
            emit currentSpentChanged();
        }
    } catch (const std::exception&) {
    }
}

QCoro::Task<> AgentConfigEditorViewModel::saveIdentity(QString agentId)
{
    QPointer<AgentConfigEditorViewModel> self(this);
    const auto orNone = [](const QString& text) { return text.isEmpty() ? std::nullopt : std::optional<QString>(text); };
    setFlag(this, m_isSavingIdentity, true, &AgentConfigEditorViewModel::isSavingIdentityChanged);
    try {
        co_await API::Agents::updateIdentity(agentId, orNone(m_agentName), orNone(m_agentEmoji), orNone(m_agentDescription));
    } catch (const std::exception&) {
    }
    if (self)
        setFlag(this, m_isSavingIdentity, false, &AgentConfigEditorViewModel::isSavingIdentityChanged);
}

QCoro::Task<> AgentConfigEditorViewModel::saveModel(QString agentId)
{
    if (m_selectedModel.isEmpty())
        co_return;
    QPointer<AgentConfigEditorViewModel> self(this);
    setFlag(this, m_isSavingModel, true, &AgentConfigEditorViewModel::isSavingModelChanged);
    try {
        co_await API::Agents::setModel(agentId, m_selectedModel);
    } catch (const std::exception&) {
    }
    if (self)
        setFlag(this, m_isSavingModel, false, &AgentConfigEditorViewModel::isSavingModelChanged);
}

QCoro::Task<> AgentConfigEditorViewModel::saveMode(QString agentId, QString mode)
{
    try {
        co_await API::Agents::setMode(agentId, mode);
    } catch (const std::exception&) {
    }
}

void AgentConfigEditorViewModel::postMode(const QString& agentId, const QString& mode)
{
    m_modeSender->post({agentId, mode});
}

QCoro::Task<> AgentConfigEditorViewModel::saveTools(QString agentId)
{
    QPointer<AgentConfigEditorViewModel> self(this);
    setFlag(this, m_isSavingTools, true, &AgentConfigEditorViewModel::isSavingToolsChanged);
    try {
        co_await API::Agents::setTools(agentId, m_enabledTools.values());
    } catch (const std::exception&) {
    }
    if (self)
        setFlag(this, m_isSavingTools, false, &AgentConfigEditorViewModel::isSavingToolsChanged);
}

QCoro::Task<> AgentConfigEditorViewModel::saveSkills(QString agentId)
{
    QPointer<AgentConfigEditorViewModel> self(this);
    setFlag(this, m_isSavingSkills, true, &AgentConfigEditorViewModel::isSavingSkillsChanged);
    try {
        co_await API::Agents::setSkills(agentId, m_enabledSkills.values());
    } catch (const std::exception&) {
    }
    if (self)
        setFlag(this, m_isSavingSkills, false, &AgentConfigEditorViewModel::isSavingSkillsChanged);
}

QCoro::Task<> AgentConfigEditorViewModel::saveMCPServers(QString agentId)
{
    QPointer<AgentConfigEditorViewModel> self(this);
    setFlag(this, m_isSavingMCP, true, &AgentConfigEditorViewModel::isSavingMCPChanged);
    try {
        co_await API::Agents::setMCPServers(agentId, m_enabledMCPServers.values());
    } catch (const std::exception&) {
    }
    if (self)
        setFlag(this, m_isSavingMCP, false, &AgentConfigEditorViewModel::isSavingMCPChanged);
}

QCoro::Task<> AgentConfigEditorViewModel::saveBudget(QString agentId)
{
    const auto value = budgetValue(m_budgetLimitText);
    if (!value)
        co_return;
    QPointer<AgentConfigEditorViewModel> self(this);
    setFlag(this, m_isSavingBudget, true, &AgentConfigEditorViewModel::isSavingBudgetChanged);
    try {
        co_await API::Usage::setAgentBudget(agentId, *value);
    } catch (const std::exception&) {
    }
    if (self)
        setFlag(this, m_isSavingBudget, false, &AgentConfigEditorViewModel::isSavingBudgetChanged);
}

void AgentConfigEditorViewModel::startLoad(const QString& agentId) { startDetached("editor load", load(agentId)); }
void AgentConfigEditorViewModel::startSaveIdentity(const QString& agentId) { startDetached("editor identity", saveIdentity(agentId)); }
void AgentConfigEditorViewModel::startSaveModel(const QString& agentId) { startDetached("editor model", saveModel(agentId)); }
void AgentConfigEditorViewModel::startSaveTools(const QString& agentId) { startDetached("editor tools", saveTools(agentId)); }
void AgentConfigEditorViewModel::startSaveSkills(const QString& agentId) { startDetached("editor skills", saveSkills(agentId)); }
void AgentConfigEditorViewModel::startSaveMCPServers(const QString& agentId) { startDetached("editor mcp", saveMCPServers(agentId)); }
void AgentConfigEditorViewModel::startSaveBudget(const QString& agentId) { startDetached("editor budget", saveBudget(agentId)); }

QVariantList AgentConfigEditorViewModel::modelOptions() const
{
    QVariantList options{QVariantMap{{QStringLiteral("label"), QStringLiteral("(unchanged)")}, {QStringLiteral("value"), QString()}}};
    for (const auto& model : m_availableModels)
        options.append(QVariantMap{{QStringLiteral("label"), model.name}, {QStringLiteral("value"), model.id}});
    return options;
}

QString AgentConfigEditorViewModel::currentSpentText() const
{
    return m_currentSpent ? QStringLiteral("Current spend: $") + QString::asprintf("%.4f", *m_currentSpent) : QString();
}

} // namespace pellory::agents
