#include "integrations/discord/DiscordModels.h"

#include "core/json/Json.h"
#include "core/text/TextTrim.h"
#include "engine/client/MarrowbyAPI.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace pellory::discord {

namespace api = engine::MarrowbyAPI;

QString agentOptionText(const engine::AgentSummary& agent)
{
    return agent.name.value_or(agent.id);
}

QStringList agentOptions(const QList<engine::AgentSummary>& agents)
{
    QStringList options;
    for (const auto& agent : agents)
        options.append(agentOptionText(agent));
    return options;
}

QList<QString> splitIds(const QString& text)
{
    QList<QString> ids;
    for (const QString& piece : text.split(u',', Qt::SkipEmptyParts)) {
        const QString id = trimBlanks(piece);
        if (!id.isEmpty())
            ids.append(id);
    }
    return ids;
}

// ---- General -------------------------------------------------------------

DiscordGeneralTabModel::DiscordGeneralTabModel(engine::EngineChannelStatus channel, QList<engine::AgentSummary> agents,
                                               QObject* parent)
    : QObject(parent), m_channel(std::move(channel)), m_agents(std::move(agents))
{
}

QList<engine::ChannelAPIField> DiscordGeneralTabModel::basicFields() const
{
    QList<engine::ChannelAPIField> fields;
    for (const auto& field : m_channel.fields.value_or(QList<engine::ChannelAPIField>{})) {
        if (!field.advanced)
            fields.append(field);
    }
    return fields;
}

QList<engine::ChannelAPIField> DiscordGeneralTabModel::advancedFields() const
{
    QList<engine::ChannelAPIField> fields;
    for (const auto& field : m_channel.fields.value_or(QList<engine::ChannelAPIField>{})) {
        if (field.advanced)
            fields.append(field);
    }
    return fields;
}

QVariantList DiscordGeneralTabModel::fieldRows() const
{
    QList<engine::ChannelAPIField> visible = basicFields();
    if (m_showAdvanced)
        visible += advancedFields();
    QVariantList rows;
    for (const auto& field : visible) {
        QString control = u"text"_s;
        QString prompt = field.placeholder.value_or(QString());
        if (field.isSecret()) {
            control = u"secret"_s;
            if (field.hasValue)
                prompt = u"••••••••  (already set — leave blank to keep)"_s;
        } else if (field.key == u"default_agent"_s) {
            control = u"agent"_s;
        }
        rows.append(QVariantMap{{u"key"_s, field.key},
                                {u"label"_s, field.label},
                                {u"required"_s, field.required},
                                {u"control"_s, control},
                                {u"prompt"_s, prompt},
                                {u"showSetBadge"_s, showSetBadge(field.key)}});
    }
    return rows;
}

void DiscordGeneralTabModel::setShowAdvanced(bool show)
{
    if (show == m_showAdvanced)
        return;
    m_showAdvanced = show;
    emit changed();
    emit fieldsChanged();
}

void DiscordGeneralTabModel::setAvailableAgents(QList<engine::AgentSummary> agents)
{
    m_agents = std::move(agents);
    emit changed();
}

void DiscordGeneralTabModel::setFieldValue(const QString& key, const QString& text)
{
    if (m_fieldValues.contains(key) && m_fieldValues.value(key) == text)
        return;
    m_fieldValues.insert(key, text);
    emit valuesChanged();
}

bool DiscordGeneralTabModel::showSetBadge(const QString& key) const
{
    for (const auto& field : m_channel.fields.value_or(QList<engine::ChannelAPIField>{})) {
        if (field.key == key)
            return field.hasValue && m_fieldValues.value(key).isEmpty();
    }
    return false;
}

QVariantMap DiscordGeneralTabModel::fieldValueMap() const
{
    QVariantMap values;
    for (auto it = m_fieldValues.cbegin(); it != m_fieldValues.cend(); ++it)
        values.insert(it.key(), it.value());
    return values;
}

QMap<QString, QString> DiscordGeneralTabModel::valuesToSave() const
{
    QMap<QString, QString> values;
    for (auto it = m_fieldValues.cbegin(); it != m_fieldValues.cend(); ++it) {
        if (!trimBlanks(it.value()).isEmpty())
            values.insert(it.key(), it.value());
    }
    return values;
}

QCoro::Task<> DiscordGeneralTabModel::testConnection()
{
    QPointer<DiscordGeneralTabModel> self(this);
    m_isSaving = true;
    emit changed();
    std::pair<bool, QString> status;
    try {
        const engine::ChannelTestResult reply = co_await api::Channels::test(channelName);
        if (reply.status == u"ok"_s)
            status = {true, reply.message.value_or(u"Connected successfully."_s)};
        else
            status = {false, reply.error.value_or(reply.message.value_or(u"Test failed."_s))};
    } catch (const std::exception& failure) {
        status = {false, QString::fromUtf8(failure.what())};
    }
    if (!self)
        co_return;
    m_saveStatus = status;
    m_isSaving = false;
    emit changed();
}

QCoro::Task<> DiscordGeneralTabModel::saveConfiguration()
{
    QPointer<DiscordGeneralTabModel> self(this);
    m_isSaving = true;
    emit changed();
    std::pair<bool, QString> status{true, u"Configuration saved."_s};
    try {
        co_await api::Channels::configure(channelName, valuesToSave());
    } catch (const std::exception& failure) {
        status = {false, QString::fromUtf8(failure.what())};
    }
    if (!self)
        co_return;
    m_saveStatus = status;
    m_isSaving = false;
    emit changed();
}

void DiscordGeneralTabModel::startTest()
{
    if (!m_isSaving)
        startDetached("discord test", testConnection());
}

void DiscordGeneralTabModel::startSave()
{
    if (!m_isSaving)
        startDetached("discord save", saveConfiguration());
}

// ---- Bindings ------------------------------------------------------------

BindingFormModel::BindingFormModel(QStringList agentOptions, QObject* parent)
    : QObject(parent), m_agentOptions(std::move(agentOptions))
{
}

engine::BindingMatchRule BindingFormModel::rule() const
{
    engine::BindingMatchRule rule;
    rule.channel = u"discord"_s;
    if (!m_guildId.isEmpty())
        rule.guildId = m_guildId;
    if (!m_platformChannelId.isEmpty())
        rule.platformChannelId = m_platformChannelId;
    if (!m_peerId.isEmpty())
        rule.peerId = m_peerId;
    const QList<QString> roles = splitIds(m_roles);
    if (!roles.isEmpty())
        rule.roles = roles;
    return rule;
}

void BindingFormModel::save()
{
    if (canSave())
        emit saved(m_agent, rule());
}

DiscordBindingsTabModel::DiscordBindingsTabModel(QList<engine::AgentSummary> agents, QObject* parent)
    : QObject(parent), m_agents(std::move(agents))
{
}

QString DiscordBindingsTabModel::matchDescription(const engine::BindingMatchRule& rule)
{
    QStringList parts;
    if (rule.channel)
        parts.append(*rule.channel);
    if (rule.guildId)
        parts.append(u"guild:"_s + *rule.guildId);
    if (rule.platformChannelId)
        parts.append(u"ch:"_s + *rule.platformChannelId);
    if (rule.peerId)
        parts.append(u"user:"_s + *rule.peerId);
    if (rule.roles && !rule.roles->isEmpty())
        parts.append(u"roles:"_s + QString::number(rule.roles->size()));
    return parts.isEmpty() ? u"(any)"_s : parts.join(u" · "_s);
}

QList<engine::IndexedBinding> DiscordBindingsTabModel::discordBindings() const
{
    QList<engine::IndexedBinding> shown;
    for (const auto& entry : m_bindings) {
        const auto& channel = entry.binding.matchRule.channel;
        if (!channel || *channel == u"discord"_s)
            shown.append(entry);
    }
    return shown;
}

QVariantList DiscordBindingsTabModel::rows() const
{
    QVariantList rows;
    for (const auto& entry : discordBindings()) {
        rows.append(QVariantMap{{u"index"_s, entry.index},
                                {u"agent"_s, entry.binding.agent},
                                {u"matchDescription"_s, matchDescription(entry.binding.matchRule)}});
    }
    return rows;
}

void DiscordBindingsTabModel::setShowAddForm(bool show)
{
    if (show == m_showAddForm)
        return;
    m_showAddForm = show;
    renewForm();
    emit changed();
}

void DiscordBindingsTabModel::setAvailableAgents(QList<engine::AgentSummary> agents)
{
    m_agents = std::move(agents);
    renewForm();
}

void DiscordBindingsTabModel::renewForm()
{
    // A closed form stays in place, hidden, so views never see it vanish.
    if (!m_showAddForm)
        return;
    BindingFormModel* old = m_form;
    {
        m_form = new BindingFormModel(agentOptions(m_agents), this);
        connect(m_form, &BindingFormModel::saved, this, [this](const QString& agent, const engine::BindingMatchRule& rule) {
            startDetached("discord binding add", addBinding(agent, rule));
        });
        connect(m_form, &BindingFormModel::cancelled, this, [this] { setShowAddForm(false); });
    }
    emit formChanged();
    if (old)
        old->deleteLater();
}

void DiscordBindingsTabModel::setIsLoading(bool loading)
{
    m_isLoading = loading;
    // An open form starts again from its empty fields after a load.
    if (!loading && m_showAddForm)
        renewForm();
    emit changed();
}

QCoro::Task<> DiscordBindingsTabModel::loadBindings()
{
    QPointer<DiscordBindingsTabModel> self(this);
    setIsLoading(true);
    std::optional<QList<engine::AgentBinding>> loaded;
    try {
        loaded = co_await api::Bindings::list();
    } catch (const std::exception&) {
        // The tab shows no failures; the list stays as it was.
    }
    if (!self)
        co_return;
    if (loaded) {
        m_bindings.clear();
        for (qsizetype i = 0; i < loaded->size(); ++i)
            m_bindings.append({qint64(i), loaded->at(i)});
    }
    setIsLoading(false);
}

QCoro::Task<> DiscordBindingsTabModel::addBinding(QString agent, engine::BindingMatchRule rule)
{
    QPointer<DiscordBindingsTabModel> self(this);
    ++m_mutations;
    emit changed();
    try {
        co_await api::Bindings::create(agent, rule);
    } catch (const std::exception&) {
        // The reload shows what the engine holds.
    }
    if (!self)
        co_return;
    co_await loadBindings();
    if (!self)
        co_return;
    --m_mutations;
    m_showAddForm = false;
    renewForm();
    emit changed();
}

QCoro::Task<> DiscordBindingsTabModel::deleteBinding(qint64 index)
{
    QPointer<DiscordBindingsTabModel> self(this);
    ++m_mutations;
    emit changed();
    try {
        co_await api::Bindings::remove(index);
    } catch (const std::exception&) {
        // The reload shows what the engine holds.
    }
    if (!self)
        co_return;
    co_await loadBindings();
    if (!self)
        co_return;
    --m_mutations;
    emit changed();
}

void DiscordBindingsTabModel::appear()
{
    QPointer<DiscordBindingsTabModel> self(this);
    m_loadTask = TaskHandle::start("discord bindings", [self](std::stop_token) -> QCoro::Task<> {
        if (self)
            co_await self->loadBindings();
    });
}

void DiscordBindingsTabModel::startDelete(qint64 index)
{
    // Positions shift after a change: no delete until the list is current again.
    if (isMutating() || m_isLoading)
        return;
    startDetached("discord binding delete", deleteBinding(index));
}

// ---- Channel routing -----------------------------------------------------

ChannelConfigFormModel::ChannelConfigFormModel(QString channelId, const engine::DiscordChannelConfig& config, bool isNew,
                                               QStringList agentOptions, QObject* parent)
    : QObject(parent)
    , m_isNew(isNew)
    , m_agentOptions(std::move(agentOptions))
    , m_formChannelId(std::move(channelId))
    , m_agent(config.agent.value_or(QString()))
    , m_systemPrompt(config.systemPrompt.value_or(QString()))
    , m_groupPolicy(config.groupPolicy.value_or(defaultPolicy))
    , m_requireMention(config.requireMention.value_or(false))
    , m_autoThread(config.autoThread.value_or(false))
    , m_allowedUsers(QStringList(config.allowedUsers).join(u", "_s))
    , m_allowedRoles(QStringList(config.allowedRoles).join(u", "_s))
{
}

QStringList ChannelConfigFormModel::groupPolicies()
{
    return {defaultPolicy, u"all"_s, u"mention_only"_s, u"commands_only"_s, u"ignore"_s};
}

bool ChannelConfigFormModel::canSave() const
{
    return !m_isNew || !trimBlanks(m_formChannelId).isEmpty();
}

QString ChannelConfigFormModel::channelId() const
{
    return trimBlanks(m_formChannelId);
}

engine::DiscordChannelConfig ChannelConfigFormModel::config() const
{
    engine::DiscordChannelConfig config;
    config.allowedUsers = splitIds(m_allowedUsers);
    config.allowedRoles = splitIds(m_allowedRoles);
    if (!m_agent.isEmpty())
        config.agent = m_agent;
    if (!m_systemPrompt.isEmpty())
        config.systemPrompt = m_systemPrompt;
    if (m_groupPolicy != defaultPolicy && !m_groupPolicy.isEmpty())
        config.groupPolicy = m_groupPolicy;
    if (m_requireMention)
        config.requireMention = true;
    if (m_autoThread)
        config.autoThread = true;
    return config;
}

void ChannelConfigFormModel::save()
{
    if (canSave())
        emit saved(channelId(), config());
}

DiscordChannelRoutingTabModel::DiscordChannelRoutingTabModel(QList<engine::AgentSummary> agents, QObject* parent)
    : QObject(parent), m_agents(std::move(agents))
{
}

QList<std::pair<QString, engine::DiscordChannelConfig>>
DiscordChannelRoutingTabModel::sortConfigs(QList<std::pair<QString, engine::DiscordChannelConfig>> configs)
{
    std::stable_sort(configs.begin(), configs.end(), [](const auto& a, const auto& b) {
        return QStringView(a.first).compare(QStringView(b.first), Qt::CaseSensitive) < 0;
    });
    return configs;
}

QVariantList DiscordChannelRoutingTabModel::rows() const
{
    QVariantList rows;
    for (const auto& [id, config] : m_configs) {
        rows.append(QVariantMap{{u"id"_s, id},
                                {u"hasAgent"_s, config.agent.has_value()},
                                {u"agent"_s, config.agent.value_or(QString())},
                                {u"groupPolicy"_s, config.groupPolicy.value_or(QString())},
                                {u"hasGroupPolicy"_s, config.groupPolicy.has_value()},
                                {u"isEditing"_s, m_editingId && *m_editingId == id}});
    }
    return rows;
}

void DiscordChannelRoutingTabModel::setShowAddForm(bool show)
{
    if (show == m_showAddForm)
        return;
    m_showAddForm = show;
    renewForms();
    emit changed();
}

void DiscordChannelRoutingTabModel::setAvailableAgents(QList<engine::AgentSummary> agents)
{
    m_agents = std::move(agents);
    renewForms();
}

void DiscordChannelRoutingTabModel::edit(const QString& channelId)
{
    m_editingId = channelId;
    renewForms();
    emit changed();
}

void DiscordChannelRoutingTabModel::cancelEdit()
{
    m_editingId.reset();
    renewForms();
    emit changed();
}

void DiscordChannelRoutingTabModel::renewForms()
{
    // Closed forms stay in place, hidden, so views never see them vanish.
    QObject* oldAdd = nullptr;
    QObject* oldEdit = nullptr;
    if (m_showAddForm) {
        oldAdd = m_addForm;
        m_addForm = new ChannelConfigFormModel(QString(), engine::DiscordChannelConfig{}, true, agentOptions(m_agents), this);
        connect(m_addForm, &ChannelConfigFormModel::saved, this,
                [this](const QString& id, const engine::DiscordChannelConfig& config) {
                    startDetached("discord routing add", addConfig(id, config));
                });
        connect(m_addForm, &ChannelConfigFormModel::cancelled, this, [this] { setShowAddForm(false); });
    }
    if (m_editingId) {
        const auto found = std::find_if(m_configs.cbegin(), m_configs.cend(),
                                        [this](const auto& pair) { return pair.first == *m_editingId; });
        if (found != m_configs.cend()) {
            oldEdit = m_editForm;
            const QString id = found->first;
            m_editForm = new ChannelConfigFormModel(id, found->second, false, agentOptions(m_agents), this);
            // The row's own id goes to the engine, whatever the form holds.
            connect(m_editForm, &ChannelConfigFormModel::saved, this,
                    [this, id](const QString&, const engine::DiscordChannelConfig& config) {
                        startDetached("discord routing save", saveConfig(id, config));
                    });
            connect(m_editForm, &ChannelConfigFormModel::cancelled, this, &DiscordChannelRoutingTabModel::cancelEdit);
        }
    }
    emit formsChanged();
    if (oldAdd)
        oldAdd->deleteLater();
    if (oldEdit)
        oldEdit->deleteLater();
}

void DiscordChannelRoutingTabModel::setIsLoading(bool loading)
{
    m_isLoading = loading;
    // Open forms start again from their configuration after a load.
    if (!loading)
        renewForms();
    emit changed();
}

QCoro::Task<> DiscordChannelRoutingTabModel::loadConfigs()
{
    QPointer<DiscordChannelRoutingTabModel> self(this);
    setIsLoading(true);
    std::optional<engine::DiscordChannelConfigsResult> loaded;
    try {
        loaded = co_await api::Discord::channels();
    } catch (const std::exception&) {
        // The tab shows no failures; the list stays as it was.
    }
    if (!self)
        co_return;
    if (loaded) {
        QList<std::pair<QString, engine::DiscordChannelConfig>> pairs;
        for (auto it = loaded->channelConfigs.cbegin(); it != loaded->channelConfigs.cend(); ++it)
            pairs.append({it.key(), it.value()});
        m_configs = sortConfigs(std::move(pairs));
    }
    setIsLoading(false);
}

QCoro::Task<> DiscordChannelRoutingTabModel::saveConfig(QString channelId, engine::DiscordChannelConfig config)
{
    QPointer<DiscordChannelRoutingTabModel> self(this);
    ++m_mutations;
    emit changed();
    try {
        co_await api::Discord::updateChannel(channelId, config);
    } catch (const std::exception&) {
        // The reload shows what the engine holds.
    }
    if (!self)
        co_return;
    m_editingId.reset();
    co_await loadConfigs();
    if (!self)
        co_return;
    --m_mutations;
    emit changed();
}

QCoro::Task<> DiscordChannelRoutingTabModel::addConfig(QString channelId, engine::DiscordChannelConfig config)
{
    QPointer<DiscordChannelRoutingTabModel> self(this);
    co_await saveConfig(channelId, config);
    if (!self)
        co_return;
    m_showAddForm = false;
    renewForms();
    emit changed();
}

QCoro::Task<> DiscordChannelRoutingTabModel::deleteConfig(QString channelId)
{
    QPointer<DiscordChannelRoutingTabModel> self(this);
    ++m_mutations;
    emit changed();
    try {
        co_await api::Discord::deleteChannel(channelId);
    } catch (const std::exception&) {
        // The reload shows what the engine holds.
    }
    if (!self)
        co_return;
    co_await loadConfigs();
    if (!self)
        co_return;
    --m_mutations;
    emit changed();
}

void DiscordChannelRoutingTabModel::appear()
{
    QPointer<DiscordChannelRoutingTabModel> self(this);
    m_loadTask = TaskHandle::start("discord routing", [self](std::stop_token) -> QCoro::Task<> {
        if (self)
            co_await self->loadConfigs();
    });
}

void DiscordChannelRoutingTabModel::startDelete(const QString& channelId)
{
    if (isMutating() || m_isLoading)
        return;
    startDetached("discord routing delete", deleteConfig(channelId));
}

// ---- The screen ----------------------------------------------------------

DiscordChannelDetailModel::DiscordChannelDetailModel(QObject* parent)
    : QObject(parent)
{
    m_channel.name = u"discord"_s;
    m_channel.displayName = u"Discord"_s;
    renewTab();
}

void DiscordChannelDetailModel::setChannel(engine::EngineChannelStatus channel)
{
    m_channel = std::move(channel);
    emit channelChanged();
    renewTab();
}

void DiscordChannelDetailModel::setChannelJson(const QJsonObject& json)
{
    try {
        setChannel(json::decode<engine::EngineChannelStatus>(QJsonValue(json)));
    } catch (const std::exception&) {
        // A record that does not decode leaves the screen as it was.
    }
}

void DiscordChannelDetailModel::setSelectedTab(int tab)
{
    if (tab == m_selectedTab)
        return;
    m_selectedTab = tab;
    renewTab();
}

void DiscordChannelDetailModel::setShowWizard(bool show)
{
    if (show == m_showWizard)
        return;
    m_showWizard = show;
    if (m_wizard)
        m_wizard->deleteLater();
    m_wizard = nullptr;
    if (show) {
        m_wizard = new DiscordSetupWizardModel(this);
        QPointer<DiscordChannelDetailModel> self(this);
        m_wizard->setOnComplete([self]() -> QCoro::Task<> {
            if (self)
                co_await self->wizardCompleted();
        });
    }
    emit showWizardChanged();
}

void DiscordChannelDetailModel::renewTab()
{
    // Each tab starts afresh whenever it is chosen.
    QObject* old = m_tab;
    if (m_selectedTab == 0)
        m_tab = new DiscordGeneralTabModel(m_channel, m_agents, this);
    else if (m_selectedTab == 1)
        m_tab = new DiscordChannelRoutingTabModel(m_agents, this);
    else
        m_tab = new DiscordBindingsTabModel(m_agents, this);
    emit selectedTabChanged();
    if (old)
        old->deleteLater();
}

QCoro::Task<> DiscordChannelDetailModel::loadAgents()
{
    QPointer<DiscordChannelDetailModel> self(this);
    std::optional<engine::AgentsListResult> loaded;
    try {
        loaded = co_await api::Agents::list();
    } catch (const std::exception&) {
        // Without agents the pickers offer only their empty choice.
    }
    if (!self || !loaded)
        co_return;
    m_agents = loaded->agents;
    if (auto* general = qobject_cast<DiscordGeneralTabModel*>(m_tab))
        general->setAvailableAgents(m_agents);
    else if (auto* routing = qobject_cast<DiscordChannelRoutingTabModel*>(m_tab))
        routing->setAvailableAgents(m_agents);
    else if (auto* bindings = qobject_cast<DiscordBindingsTabModel*>(m_tab))
        bindings->setAvailableAgents(m_agents);
}

void DiscordChannelDetailModel::appear()
{
    QPointer<DiscordChannelDetailModel> self(this);
    m_agentsTask = TaskHandle::start("discord agents", [self](std::stop_token) -> QCoro::Task<> {
        if (self)
            co_await self->loadAgents();
    });
}

QCoro::Task<> DiscordChannelDetailModel::wizardCompleted()
{
    if (m_onUpdate) {
        auto update = m_onUpdate;
        co_await update();
    } else {
        emit updateRequested();
    }
}

} // namespace pellory::discord
