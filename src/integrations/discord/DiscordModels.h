#pragma once

// The Discord configuration screen: its frame with the agent list, the
// General tab (engine-described settings, test, save), the Channel Routing
// tab with its form, and the Bindings tab with its form. The engine is the
// only store: every change is written at once and the tab's list reloaded.

#include "core/async/TaskHandle.h"
#include "engine/protocol/AgentRecords.h"
#include "engine/protocol/BindingRecords.h"
#include "engine/protocol/ChannelRecords.h"
#include "engine/protocol/DiscordRecords.h"
#include "integrations/discord/wizard/DiscordSetupWizardModel.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace pellory::discord {

// The text an agent is offered and stored under in the Discord pickers.
[[nodiscard]] QString agentOptionText(const engine::AgentSummary& agent);
[[nodiscard]] QStringList agentOptions(const QList<engine::AgentSummary>& agents);
// Split at commas, pieces trimmed of spaces and tabs, empty pieces dropped.
[[nodiscard]] QList<QString> splitIds(const QString& text);

// ---- General -------------------------------------------------------------

class DiscordGeneralTabModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the Discord configuration screen")
    Q_PROPERTY(QVariantList fieldRows READ fieldRows NOTIFY fieldsChanged)
    Q_PROPERTY(QVariantMap fieldValues READ fieldValueMap NOTIFY valuesChanged)
    Q_PROPERTY(bool hasAdvancedFields READ hasAdvancedFields NOTIFY changed)
    Q_PROPERTY(bool showAdvanced READ showAdvanced WRITE setShowAdvanced NOTIFY changed)
    Q_PROPERTY(QStringList agentOptions READ agentOptionList NOTIFY changed)
    Q_PROPERTY(bool isSaving READ isSaving NOTIFY changed)
    Q_PROPERTY(bool hasSaveStatus READ hasSaveStatus NOTIFY changed)
    Q_PROPERTY(bool saveSucceeded READ saveSucceeded NOTIFY changed)
    Q_PROPERTY(QString saveMessage READ saveMessage NOTIFY changed)

public:
    static inline const QString channelName = QStringLiteral("discord");

    DiscordGeneralTabModel(engine::EngineChannelStatus channel, QList<engine::AgentSummary> agents, QObject* parent = nullptr);

    [[nodiscard]] QList<engine::ChannelAPIField> basicFields() const;
    [[nodiscard]] QList<engine::ChannelAPIField> advancedFields() const;
    // Basic fields, then the advanced ones while they are shown:
    // [{key, label, required, control ("secret", "agent" or "text"), prompt, showSetBadge}];
    // typing changes the values, never the rows.
    [[nodiscard]] QVariantList fieldRows() const;
    [[nodiscard]] bool hasAdvancedFields() const { return !advancedFields().isEmpty(); }
    [[nodiscard]] bool showAdvanced() const { return m_showAdvanced; }
    void setShowAdvanced(bool show);
    void setAvailableAgents(QList<engine::AgentSummary> agents);
    [[nodiscard]] QStringList agentOptionList() const { return agentOptions(m_agents); }
    [[nodiscard]] Q_INVOKABLE QString fieldValue(const QString& key) const { return m_fieldValues.value(key); }
    // The engine holds a value and nothing is typed for the key.
    [[nodiscard]] Q_INVOKABLE bool showSetBadge(const QString& key) const;
    [[nodiscard]] QVariantMap fieldValueMap() const;
    Q_INVOKABLE void setFieldValue(const QString& key, const QString& text);
    [[nodiscard]] const QMap<QString, QString>& fieldValues() const { return m_fieldValues; }
    // The typed values that are not blank, as typed.
    [[nodiscard]] QMap<QString, QString> valuesToSave() const;
    [[nodiscard]] bool isSaving() const { return m_isSaving; }
    [[nodiscard]] bool hasSaveStatus() const { return m_saveStatus.has_value(); }
    [[nodiscard]] bool saveSucceeded() const { return m_saveStatus && m_saveStatus->first; }
    [[nodiscard]] QString saveMessage() const { return m_saveStatus ? m_saveStatus->second : QString(); }

    QCoro::Task<> testConnection();
    QCoro::Task<> saveConfiguration();
    Q_INVOKABLE void startTest();
    Q_INVOKABLE void startSave();

signals:
    void changed();
    void fieldsChanged();
    void valuesChanged();

private:
    engine::EngineChannelStatus m_channel;
    QList<engine::AgentSummary> m_agents;
    QMap<QString, QString> m_fieldValues;
    bool m_isSaving = false;
    std::optional<std::pair<bool, QString>> m_saveStatus;
    bool m_showAdvanced = false;
};

// ---- Bindings ------------------------------------------------------------

// The add form of a binding: an agent and four optional texts.
class BindingFormModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the bindings tab")
    Q_PROPERTY(QStringList agentOptions READ agentOptions CONSTANT)
    Q_PROPERTY(QString agent MEMBER m_agent NOTIFY changed)
    Q_PROPERTY(QString guildId MEMBER m_guildId NOTIFY changed)
    Q_PROPERTY(QString platformChannelId MEMBER m_platformChannelId NOTIFY changed)
    Q_PROPERTY(QString peerId MEMBER m_peerId NOTIFY changed)
    Q_PROPERTY(QString roles MEMBER m_roles NOTIFY changed)
    Q_PROPERTY(bool canSave READ canSave NOTIFY changed)

public:
    explicit BindingFormModel(QStringList agentOptions, QObject* parent = nullptr);

    [[nodiscard]] QStringList agentOptions() const { return m_agentOptions; }
    [[nodiscard]] bool canSave() const { return !m_agent.isEmpty(); }
    // channel "discord"; ids as typed when not empty; roles split; no account.
    [[nodiscard]] engine::BindingMatchRule rule() const;
    Q_INVOKABLE void save();
    Q_INVOKABLE void cancel() { emit cancelled(); }

signals:
    void changed();
    void saved(const QString& agent, const pellory::engine::BindingMatchRule& rule);
    void cancelled();

private:
    QStringList m_agentOptions;
    QString m_agent;
    QString m_guildId;
    QString m_platformChannelId;
    QString m_peerId;
    QString m_roles;
};

class DiscordBindingsTabModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the Discord configuration screen")
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool isMutating READ isMutating NOTIFY changed)
    Q_PROPERTY(bool showAddForm READ showAddForm WRITE setShowAddForm NOTIFY changed)
    Q_PROPERTY(BindingFormModel* form READ form NOTIFY formChanged)

public:
    explicit DiscordBindingsTabModel(QList<engine::AgentSummary> agents, QObject* parent = nullptr);

    // "discord · guild:123 · roles:2"; "(any)" when the rule names nothing shown.
    [[nodiscard]] static QString matchDescription(const engine::BindingMatchRule& rule);

    [[nodiscard]] const QList<engine::IndexedBinding>& bindings() const { return m_bindings; }
    // The bindings whose channel is absent or exactly "discord".
    [[nodiscard]] QList<engine::IndexedBinding> discordBindings() const;
    // [{index, agent, matchDescription}]
    [[nodiscard]] QVariantList rows() const;
    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    [[nodiscard]] bool isMutating() const { return m_mutations > 0; }
    [[nodiscard]] bool showAddForm() const { return m_showAddForm; }
    void setShowAddForm(bool show);
    [[nodiscard]] BindingFormModel* form() const { return m_form; }
    void setAvailableAgents(QList<engine::AgentSummary> agents);

    QCoro::Task<> loadBindings();
    QCoro::Task<> addBinding(QString agent, engine::BindingMatchRule rule);
    QCoro::Task<> deleteBinding(qint64 index);
    Q_INVOKABLE void appear();
    Q_INVOKABLE void startDelete(qint64 index);

signals:
    void changed();
    void formChanged();

private:
    void renewForm();
    void setIsLoading(bool loading);

    QList<engine::AgentSummary> m_agents;
    QList<engine::IndexedBinding> m_bindings;
    bool m_isLoading = false;
    int m_mutations = 0;
    bool m_showAddForm = false;
    BindingFormModel* m_form = nullptr;
    TaskHandle m_loadTask;
};

// ---- Channel routing -----------------------------------------------------

// The add or edit form of one channel's routing configuration.
class ChannelConfigFormModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the channel routing tab")
    Q_PROPERTY(bool isNew READ isNew CONSTANT)
    Q_PROPERTY(QStringList agentOptions READ agentOptions CONSTANT)
    Q_PROPERTY(QStringList groupPolicies READ groupPolicies CONSTANT)
    Q_PROPERTY(QString formChannelId MEMBER m_formChannelId NOTIFY changed)
    Q_PROPERTY(QString agent MEMBER m_agent NOTIFY changed)
    Q_PROPERTY(QString systemPrompt MEMBER m_systemPrompt NOTIFY changed)
    Q_PROPERTY(QString groupPolicy MEMBER m_groupPolicy NOTIFY changed)
    Q_PROPERTY(bool requireMention MEMBER m_requireMention NOTIFY changed)
    Q_PROPERTY(bool autoThread MEMBER m_autoThread NOTIFY changed)
    Q_PROPERTY(QString allowedUsers MEMBER m_allowedUsers NOTIFY changed)
    Q_PROPERTY(QString allowedRoles MEMBER m_allowedRoles NOTIFY changed)
    Q_PROPERTY(bool canSave READ canSave NOTIFY changed)

public:
    static inline const QString defaultPolicy = QStringLiteral("(default)");

    ChannelConfigFormModel(QString channelId, const engine::DiscordChannelConfig& config, bool isNew,
                           QStringList agentOptions, QObject* parent = nullptr);

    [[nodiscard]] bool isNew() const { return m_isNew; }
    [[nodiscard]] QStringList agentOptions() const { return m_agentOptions; }
    [[nodiscard]] static QStringList groupPolicies();
    [[nodiscard]] bool canSave() const;
    [[nodiscard]] QString channelId() const;
    [[nodiscard]] engine::DiscordChannelConfig config() const;
    Q_INVOKABLE void save();
    Q_INVOKABLE void cancel() { emit cancelled(); }

signals:
    void changed();
    void saved(const QString& channelId, const pellory::engine::DiscordChannelConfig& config);
    void cancelled();

private:
    bool m_isNew;
    QStringList m_agentOptions;
    QString m_formChannelId;
    QString m_agent;
    QString m_systemPrompt;
    QString m_groupPolicy;
    bool m_requireMention = false;
    bool m_autoThread = false;
    QString m_allowedUsers;
    QString m_allowedRoles;
};

class DiscordChannelRoutingTabModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the Discord configuration screen")
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool isMutating READ isMutating NOTIFY changed)
    Q_PROPERTY(bool showAddForm READ showAddForm WRITE setShowAddForm NOTIFY changed)
    Q_PROPERTY(QString editingId READ editingIdText NOTIFY changed)
    Q_PROPERTY(ChannelConfigFormModel* addForm READ addForm NOTIFY formsChanged)
    Q_PROPERTY(ChannelConfigFormModel* editForm READ editForm NOTIFY formsChanged)

public:
    explicit DiscordChannelRoutingTabModel(QList<engine::AgentSummary> agents, QObject* parent = nullptr);

    // By channel id, plain text order, stable.
    [[nodiscard]] static QList<std::pair<QString, engine::DiscordChannelConfig>>
    sortConfigs(QList<std::pair<QString, engine::DiscordChannelConfig>> configs);

    [[nodiscard]] const QList<std::pair<QString, engine::DiscordChannelConfig>>& channelConfigs() const { return m_configs; }
    // [{id, agent (or ""), hasAgent, groupPolicy (or ""), isEditing}]
    [[nodiscard]] QVariantList rows() const;
    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    [[nodiscard]] bool isMutating() const { return m_mutations > 0; }
    [[nodiscard]] bool showAddForm() const { return m_showAddForm; }
    void setShowAddForm(bool show);
    [[nodiscard]] const std::optional<QString>& editingId() const { return m_editingId; }
    [[nodiscard]] QString editingIdText() const { return m_editingId.value_or(QString()); }
    [[nodiscard]] ChannelConfigFormModel* addForm() const { return m_addForm; }
    [[nodiscard]] ChannelConfigFormModel* editForm() const { return m_editForm; }
    void setAvailableAgents(QList<engine::AgentSummary> agents);

    QCoro::Task<> loadConfigs();
    QCoro::Task<> saveConfig(QString channelId, engine::DiscordChannelConfig config);
    QCoro::Task<> addConfig(QString channelId, engine::DiscordChannelConfig config);
    QCoro::Task<> deleteConfig(QString channelId);
    Q_INVOKABLE void appear();
    Q_INVOKABLE void edit(const QString& channelId);
    Q_INVOKABLE void cancelEdit();
    Q_INVOKABLE void startDelete(const QString& channelId);

signals:
    void changed();
    void formsChanged();

private:
    void renewForms();
    void setIsLoading(bool loading);

    QList<engine::AgentSummary> m_agents;
    QList<std::pair<QString, engine::DiscordChannelConfig>> m_configs;
    bool m_isLoading = false;
    int m_mutations = 0;
    bool m_showAddForm = false;
    std::optional<QString> m_editingId;
    ChannelConfigFormModel* m_addForm = nullptr;
    ChannelConfigFormModel* m_editForm = nullptr;
    TaskHandle m_loadTask;
};

// ---- The screen ----------------------------------------------------------

class DiscordChannelDetailModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QJsonObject channel READ channelJson WRITE setChannelJson NOTIFY channelChanged)
    Q_PROPERTY(QString badgeText READ badgeText NOTIFY channelChanged)
    Q_PROPERTY(QString description READ description NOTIFY channelChanged)
    Q_PROPERTY(int selectedTab READ selectedTab WRITE setSelectedTab NOTIFY selectedTabChanged)
    Q_PROPERTY(bool showWizard READ showWizard WRITE setShowWizard NOTIFY showWizardChanged)
    Q_PROPERTY(QObject* currentTab READ currentTab NOTIFY selectedTabChanged)
    Q_PROPERTY(pellory::discord::DiscordSetupWizardModel* wizard READ wizard NOTIFY showWizardChanged)

public:
    explicit DiscordChannelDetailModel(QObject* parent = nullptr);

    [[nodiscard]] const engine::EngineChannelStatus& channel() const { return m_channel; }
    void setChannel(engine::EngineChannelStatus channel);
    [[nodiscard]] QJsonObject channelJson() const { return m_channel.toJson(); }
    void setChannelJson(const QJsonObject& json);
    [[nodiscard]] QString badgeText() const { return m_channel.icon.value_or(QStringLiteral("DC")); }
    [[nodiscard]] QString description() const { return m_channel.description.value_or(QString()); }
    [[nodiscard]] int selectedTab() const { return m_selectedTab; }
    void setSelectedTab(int tab);
    [[nodiscard]] bool showWizard() const { return m_showWizard; }
    // Showing makes a fresh wizard whose "Done" awaits wizardCompleted.
    void setShowWizard(bool show);
    [[nodiscard]] DiscordSetupWizardModel* wizard() const { return m_wizard; }
    [[nodiscard]] const QList<engine::AgentSummary>& availableAgents() const { return m_agents; }
    // A fresh tab for the selection: 0 General, 1 Channel Routing, anything else Bindings.
    [[nodiscard]] QObject* currentTab() const { return m_tab; }

    // What the presenter runs when the re-run wizard completes.
    void setOnUpdate(std::function<QCoro::Task<>()> onUpdate) { m_onUpdate = std::move(onUpdate); }

    QCoro::Task<> loadAgents();
    Q_INVOKABLE void appear();
    QCoro::Task<> wizardCompleted();

signals:
    void channelChanged();
    void selectedTabChanged();
    void showWizardChanged();
    // Asked of a presenter that gave no update action.
    void updateRequested();

private:
    void renewTab();

    engine::EngineChannelStatus m_channel;
    int m_selectedTab = 0;
    bool m_showWizard = false;
    QList<engine::AgentSummary> m_agents;
    QObject* m_tab = nullptr;
    DiscordSetupWizardModel* m_wizard = nullptr;
    std::function<QCoro::Task<>()> m_onUpdate;
    TaskHandle m_agentsTask;
};

} // namespace pellory::discord
