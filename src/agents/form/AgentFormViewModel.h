#pragma once

#include "engine/protocol/AgentRecords.h"
#include "engine/protocol/ChatRecords.h"

#include <QCoroTask>
#include <QList>
#include <QLoggingCategory>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcAgentForm)

namespace pellory::agents {

struct BundledTemplate;

// A starting point offered by the form: five filled personalities and a blank one.
enum class PersonalityPreset { researcher, coder, writer, analyst, assistant, custom };

[[nodiscard]] const QList<PersonalityPreset>& allPersonalityPresets();
[[nodiscard]] QString presetRawValue(PersonalityPreset preset);
[[nodiscard]] std::optional<PersonalityPreset> presetFromRawValue(const QString& raw);

// The form behind the agent creation sheet: the agent's identity, model,
// limits and capabilities, the soul builder that can compose its prompt, the
// engine's model list, and the manifest written from all of it and deployed.
class AgentFormViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the screens that open it")
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString emoji READ emoji WRITE setEmoji NOTIFY emojiChanged)
    Q_PROPERTY(QString agentDescription READ agentDescription WRITE setAgentDescription NOTIFY agentDescriptionChanged)
    Q_PROPERTY(QString tagsText READ tagsText WRITE setTagsText NOTIFY tagsTextChanged)
    Q_PROPERTY(QString author READ author WRITE setAuthor NOTIFY authorChanged)
    Q_PROPERTY(QString version READ version WRITE setVersion NOTIFY versionChanged)
    Q_PROPERTY(QString modelId READ modelId WRITE setModelId NOTIFY modelIdChanged)
    Q_PROPERTY(qint64 maxTokens READ maxTokens WRITE setMaxTokens NOTIFY maxTokensChanged)
    Q_PROPERTY(QString systemPrompt READ systemPrompt WRITE setSystemPrompt NOTIFY systemPromptChanged)
    Q_PROPERTY(QString recommendedProvider READ recommendedProvider WRITE setRecommendedProvider NOTIFY recommendedProviderChanged)
    Q_PROPERTY(QString recommendedModel READ recommendedModel WRITE setRecommendedModel NOTIFY recommendedModelChanged)
    Q_PROPERTY(QString recommendedApiKeyEnv READ recommendedApiKeyEnv WRITE setRecommendedApiKeyEnv NOTIFY recommendedApiKeyEnvChanged)
    Q_PROPERTY(qint64 maxLLMTokensPerHour READ maxLLMTokensPerHour WRITE setMaxLLMTokensPerHour NOTIFY maxLLMTokensPerHourChanged)
    Q_PROPERTY(qint64 maxConcurrentTools READ maxConcurrentTools WRITE setMaxConcurrentTools NOTIFY maxConcurrentToolsChanged)
    Q_PROPERTY(bool enableTools READ enableTools WRITE setEnableTools NOTIFY enableToolsChanged)
    Q_PROPERTY(bool enableNetwork READ enableNetwork WRITE setEnableNetwork NOTIFY enableNetworkChanged)
    Q_PROPERTY(bool enableMemoryRead READ enableMemoryRead WRITE setEnableMemoryRead NOTIFY enableMemoryReadChanged)
    Q_PROPERTY(bool enableMemoryWrite READ enableMemoryWrite WRITE setEnableMemoryWrite NOTIFY enableMemoryWriteChanged)
    Q_PROPERTY(bool enableAgentMessage READ enableAgentMessage WRITE setEnableAgentMessage NOTIFY enableAgentMessageChanged)
    Q_PROPERTY(bool enableShell READ enableShell WRITE setEnableShell NOTIFY enableShellChanged)
    Q_PROPERTY(QString toolsList READ toolsList WRITE setToolsList NOTIFY toolsListChanged)
    Q_PROPERTY(QString networkPatterns READ networkPatterns WRITE setNetworkPatterns NOTIFY networkPatternsChanged)
    Q_PROPERTY(QString memoryReadPatterns READ memoryReadPatterns WRITE setMemoryReadPatterns NOTIFY memoryReadPatternsChanged)
    Q_PROPERTY(QString memoryWritePatterns READ memoryWritePatterns WRITE setMemoryWritePatterns NOTIFY memoryWritePatternsChanged)
    Q_PROPERTY(QString agentMessagePatterns READ agentMessagePatterns WRITE setAgentMessagePatterns NOTIFY agentMessagePatternsChanged)
    Q_PROPERTY(QString shellPatterns READ shellPatterns WRITE setShellPatterns NOTIFY shellPatternsChanged)
    Q_PROPERTY(QString soulRole READ soulRole WRITE setSoulRole NOTIFY soulRoleChanged)
    Q_PROPERTY(QString soulTone READ soulTone WRITE setSoulTone NOTIFY soulToneChanged)
    Q_PROPERTY(QString soulExpertise READ soulExpertise WRITE setSoulExpertise NOTIFY soulExpertiseChanged)
    Q_PROPERTY(QString soulGoals READ soulGoals WRITE setSoulGoals NOTIFY soulGoalsChanged)
    Q_PROPERTY(QString soulRules READ soulRules WRITE setSoulRules NOTIFY soulRulesChanged)
    Q_PROPERTY(bool useSoulBuilder READ useSoulBuilder WRITE setUseSoulBuilder NOTIFY useSoulBuilderChanged)
    Q_PROPERTY(double temperature READ temperature WRITE setTemperature NOTIFY temperatureChanged)
    Q_PROPERTY(QVariantList fallbackModels READ fallbackModelsList NOTIFY fallbackModelsChanged)
    Q_PROPERTY(int recommendedFallbackCount READ recommendedFallbackCount NOTIFY recommendedFallbacksChanged)
    Q_PROPERTY(bool isLoadingModels READ isLoadingModels NOTIFY isLoadingModelsChanged)
    Q_PROPERTY(bool isDeploying READ isDeploying NOTIFY isDeployingChanged)
    Q_PROPERTY(QString errorMessage READ errorMessageText NOTIFY errorMessageChanged)
    Q_PROPERTY(bool hasErrorMessage READ hasErrorMessage NOTIFY errorMessageChanged)
    Q_PROPERTY(QString prefilledFromTemplate READ prefilledFromTemplateText NOTIFY prefilledFromTemplateChanged)
    Q_PROPERTY(bool isPrefilled READ isPrefilled NOTIFY prefilledFromTemplateChanged)
    Q_PROPERTY(bool canDeploy READ canDeploy NOTIFY nameChanged)
    Q_PROPERTY(QStringList tags READ tags NOTIFY tagsTextChanged)
    Q_PROPERTY(QVariantList selectableModelRows READ selectableModelRows NOTIFY availableModelsChanged)
    Q_PROPERTY(QStringList availableProviders READ availableProviders NOTIFY availableModelsChanged)
    Q_PROPERTY(QString selectedProvider READ selectedProvider NOTIFY selectedProviderChanged)

public:
    struct FallbackModel {
        QString id; // fixed when the row is made
        QString modelId = QStringLiteral("default");
        bool operator==(const FallbackModel&) const = default;
    };
    struct RecommendedFallback {
        QString provider;
        QString model;
        QString apiKeyEnv;
        bool operator==(const RecommendedFallback&) const = default;
    };

    [[nodiscard]] static std::unique_ptr<AgentFormViewModel> init();
    [[nodiscard]] static std::unique_ptr<AgentFormViewModel> initPrefilled(const BundledTemplate& bundled);
    [[nodiscard]] static std::unique_ptr<AgentFormViewModel> initForEditing(const engine::AgentTemplate& engineTemplate);

    [[nodiscard]] QString name() const { return m_name; }
    void setName(const QString& value) { assign(m_name, value, &AgentFormViewModel::nameChanged); }
    [[nodiscard]] QString emoji() const { return m_emoji; }
    void setEmoji(const QString& value) { assign(m_emoji, value, &AgentFormViewModel::emojiChanged); }
    [[nodiscard]] QString agentDescription() const { return m_agentDescription; }
    void setAgentDescription(const QString& value) { assign(m_agentDescription, value, &AgentFormViewModel::agentDescriptionChanged); }
    [[nodiscard]] QString tagsText() const { return m_tagsText; }
    void setTagsText(const QString& value) { assign(m_tagsText, value, &AgentFormViewModel::tagsTextChanged); }
    [[nodiscard]] QString author() const { return m_author; }
    void setAuthor(const QString& value) { assign(m_author, value, &AgentFormViewModel::authorChanged); }
    [[nodiscard]] QString version() const { return m_version; }
    void setVersion(const QString& value) { assign(m_version, value, &AgentFormViewModel::versionChanged); }
    [[nodiscard]] QString modelId() const { return m_modelId; }
    void setModelId(const QString& value) { assign(m_modelId, value, &AgentFormViewModel::modelIdChanged); }
    [[nodiscard]] qint64 maxTokens() const { return m_maxTokens; }
    void setMaxTokens(qint64 value) { assign(m_maxTokens, value, &AgentFormViewModel::maxTokensChanged); }
    [[nodiscard]] QString systemPrompt() const { return m_systemPrompt; }
    void setSystemPrompt(const QString& value) { assign(m_systemPrompt, value, &AgentFormViewModel::systemPromptChanged); }
    [[nodiscard]] QString recommendedProvider() const { return m_recommendedProvider; }
    void setRecommendedProvider(const QString& value) { assign(m_recommendedProvider, value, &AgentFormViewModel::recommendedProviderChanged); }
    [[nodiscard]] QString recommendedModel() const { return m_recommendedModel; }
    void setRecommendedModel(const QString& value) { assign(m_recommendedModel, value, &AgentFormViewModel::recommendedModelChanged); }
    [[nodiscard]] QString recommendedApiKeyEnv() const { return m_recommendedApiKeyEnv; }
    void setRecommendedApiKeyEnv(const QString& value) { assign(m_recommendedApiKeyEnv, value, &AgentFormViewModel::recommendedApiKeyEnvChanged); }
    [[nodiscard]] qint64 maxLLMTokensPerHour() const { return m_maxLLMTokensPerHour; }
    void setMaxLLMTokensPerHour(qint64 value) { assign(m_maxLLMTokensPerHour, value, &AgentFormViewModel::maxLLMTokensPerHourChanged); }
    [[nodiscard]] qint64 maxConcurrentTools() const { return m_maxConcurrentTools; }
    void setMaxConcurrentTools(qint64 value) { assign(m_maxConcurrentTools, value, &AgentFormViewModel::maxConcurrentToolsChanged); }
    [[nodiscard]] bool enableTools() const { return m_enableTools; }
    void setEnableTools(bool value) { assign(m_enableTools, value, &AgentFormViewModel::enableToolsChanged); }
    [[nodiscard]] bool enableNetwork() const { return m_enableNetwork; }
    void setEnableNetwork(bool value) { assign(m_enableNetwork, value, &AgentFormViewModel::enableNetworkChanged); }
    [[nodiscard]] bool enableMemoryRead() const { return m_enableMemoryRead; }
    void setEnableMemoryRead(bool value) { assign(m_enableMemoryRead, value, &AgentFormViewModel::enableMemoryReadChanged); }
    [[nodiscard]] bool enableMemoryWrite() const { return m_enableMemoryWrite; }
    void setEnableMemoryWrite(bool value) { assign(m_enableMemoryWrite, value, &AgentFormViewModel::enableMemoryWriteChanged); }
    [[nodiscard]] bool enableAgentMessage() const { return m_enableAgentMessage; }
    void setEnableAgentMessage(bool value) { assign(m_enableAgentMessage, value, &AgentFormViewModel::enableAgentMessageChanged); }
    [[nodiscard]] bool enableShell() const { return m_enableShell; }
    void setEnableShell(bool value) { assign(m_enableShell, value, &AgentFormViewModel::enableShellChanged); }
    [[nodiscard]] QString toolsList() const { return m_toolsList; }
    void setToolsList(const QString& value) { assign(m_toolsList, value, &AgentFormViewModel::toolsListChanged); }
    [[nodiscard]] QString networkPatterns() const { return m_networkPatterns; }
    void setNetworkPatterns(const QString& value) { assign(m_networkPatterns, value, &AgentFormViewModel::networkPatternsChanged); }
    [[nodiscard]] QString memoryReadPatterns() const { return m_memoryReadPatterns; }
    void setMemoryReadPatterns(const QString& value) { assign(m_memoryReadPatterns, value, &AgentFormViewModel::memoryReadPatternsChanged); }
    [[nodiscard]] QString memoryWritePatterns() const { return m_memoryWritePatterns; }
    void setMemoryWritePatterns(const QString& value) { assign(m_memoryWritePatterns, value, &AgentFormViewModel::memoryWritePatternsChanged); }
    [[nodiscard]] QString agentMessagePatterns() const { return m_agentMessagePatterns; }
    void setAgentMessagePatterns(const QString& value) { assign(m_agentMessagePatterns, value, &AgentFormViewModel::agentMessagePatternsChanged); }
    [[nodiscard]] QString shellPatterns() const { return m_shellPatterns; }
    void setShellPatterns(const QString& value) { assign(m_shellPatterns, value, &AgentFormViewModel::shellPatternsChanged); }
    [[nodiscard]] QString soulRole() const { return m_soulRole; }
    void setSoulRole(const QString& value) { assign(m_soulRole, value, &AgentFormViewModel::soulRoleChanged); }
    [[nodiscard]] QString soulTone() const { return m_soulTone; }
    void setSoulTone(const QString& value) { assign(m_soulTone, value, &AgentFormViewModel::soulToneChanged); }
    [[nodiscard]] QString soulExpertise() const { return m_soulExpertise; }
    void setSoulExpertise(const QString& value) { assign(m_soulExpertise, value, &AgentFormViewModel::soulExpertiseChanged); }
    [[nodiscard]] QString soulGoals() const { return m_soulGoals; }
    void setSoulGoals(const QString& value) { assign(m_soulGoals, value, &AgentFormViewModel::soulGoalsChanged); }
    [[nodiscard]] QString soulRules() const { return m_soulRules; }
    void setSoulRules(const QString& value) { assign(m_soulRules, value, &AgentFormViewModel::soulRulesChanged); }
    [[nodiscard]] bool useSoulBuilder() const { return m_useSoulBuilder; }
    void setUseSoulBuilder(bool value) { assign(m_useSoulBuilder, value, &AgentFormViewModel::useSoulBuilderChanged); }
    [[nodiscard]] double temperature() const { return m_temperature; }
    void setTemperature(double value);

    [[nodiscard]] const QList<FallbackModel>& fallbackModels() const { return m_fallbackModels; }
    void setFallbackModels(QList<FallbackModel> rows);
    [[nodiscard]] QVariantList fallbackModelsList() const;
    Q_INVOKABLE void addFallbackModel();
    Q_INVOKABLE void removeFallbackModel(int index);
    Q_INVOKABLE void setFallbackModelId(int index, const QString& modelId);
    [[nodiscard]] const QList<RecommendedFallback>& recommendedFallbacks() const { return m_recommendedFallbacks; }
    void setRecommendedFallbacks(QList<RecommendedFallback> fallbacks);
    [[nodiscard]] int recommendedFallbackCount() const { return int(m_recommendedFallbacks.size()); }
    // The recommendation shown beside fallback row `index`, as {provider, model}; empty past the list.
    Q_INVOKABLE QVariantMap recommendedFallbackAt(int index) const;

    [[nodiscard]] const QList<engine::EngineModelChoice>& availableModels() const { return m_availableModels; }
    void setAvailableModels(QList<engine::EngineModelChoice> models);
    [[nodiscard]] bool isLoadingModels() const { return m_isLoadingModels; }
    [[nodiscard]] bool isDeploying() const { return m_isDeploying; }
    [[nodiscard]] const std::optional<QString>& errorMessage() const { return m_errorMessage; }
    [[nodiscard]] QString errorMessageText() const { return m_errorMessage.value_or(QString()); }
    [[nodiscard]] bool hasErrorMessage() const { return m_errorMessage.has_value(); }
    [[nodiscard]] const std::optional<QString>& prefilledFromTemplate() const { return m_prefilledFromTemplate; }
    [[nodiscard]] QString prefilledFromTemplateText() const { return m_prefilledFromTemplate.value_or(QString()); }
    [[nodiscard]] bool isPrefilled() const { return m_prefilledFromTemplate.has_value(); }

    void applyPreset(PersonalityPreset preset);
    // The preset named by its raw value; an unknown name does nothing.
    Q_INVOKABLE void applyPresetNamed(const QString& raw);
    Q_INVOKABLE void composeSoulPrompt();
    [[nodiscard]] QStringList tags() const;

    // Model list and model choice.
    QCoro::Task<> loadModels();
    Q_INVOKABLE void startLoadModels();
    [[nodiscard]] QList<engine::EngineModelChoice> selectableModels() const;
    [[nodiscard]] QVariantList selectableModelRows() const;
    [[nodiscard]] QStringList availableProviders() const;
    [[nodiscard]] QString selectedProvider() const;
    [[nodiscard]] static QString resolveRecommendedModel(const QString& name, const QList<engine::EngineModelChoice>& models);

    // Each word's first letter upper case, the rest lower case.
    Q_INVOKABLE static QString capitalized(const QString& text);
    // Columns of the preset grid for a width: as many of at least 100 as fit, 8 apart.
    Q_INVOKABLE static int presetColumns(double width);
    // Context window as whole thousands: 128000 gives "128K", 999 gives "0K".
    Q_INVOKABLE static QString contextWindowText(qint64 tokens);

    // Manifest and deploy.
    [[nodiscard]] QString buildManifest() const;
    [[nodiscard]] static QString manifestStringList(const QString& text);
    [[nodiscard]] static QString manifestFloat(double value);
    [[nodiscard]] bool canDeploy() const;
    QCoro::Task<> deploy();
    Q_INVOKABLE void startDeploy();

    // Run once after a successful deployment, while isDeploying is still true.
    std::function<void()> onDeployed;

signals:
    void nameChanged();
    void emojiChanged();
    void agentDescriptionChanged();
    void tagsTextChanged();
    void authorChanged();
    void versionChanged();
    void modelIdChanged();
    void maxTokensChanged();
    void systemPromptChanged();
    void recommendedProviderChanged();
    void recommendedModelChanged();
    void recommendedApiKeyEnvChanged();
    void maxLLMTokensPerHourChanged();
    void maxConcurrentToolsChanged();
    void enableToolsChanged();
    void enableNetworkChanged();
    void enableMemoryReadChanged();
    void enableMemoryWriteChanged();
    void enableAgentMessageChanged();
    void enableShellChanged();
    void toolsListChanged();
    void networkPatternsChanged();
    void memoryReadPatternsChanged();
    void memoryWritePatternsChanged();
    void agentMessagePatternsChanged();
    void shellPatternsChanged();
    void soulRoleChanged();
    void soulToneChanged();
    void soulExpertiseChanged();
    void soulGoalsChanged();
    void soulRulesChanged();
    void useSoulBuilderChanged();
    void temperatureChanged();
    void fallbackModelsChanged();
    void recommendedFallbacksChanged();
    void availableModelsChanged();
    void isLoadingModelsChanged();
    void isDeployingChanged();
    void errorMessageChanged();
    void prefilledFromTemplateChanged();
    void selectedProviderChanged();
    // A deploy finished well; the sheet closes on it.
    void deployed();

private:
    AgentFormViewModel();

    template <class T>
    void assign(T& field, const T& value, void (AgentFormViewModel::*changed)())
    {
        if (field == value)
            return;
        field = value;
        emit(this->*changed)();
    }
    void setLoadingModels(bool loading);
    void setDeploying(bool deploying);
    void setErrorMessage(std::optional<QString> message);
    void setPrefilledFromTemplate(std::optional<QString> origin);
    [[nodiscard]] QString providerOf(const QString& modelId) const;

    QString m_name;
    QString m_emoji;
    QString m_agentDescription;
    QString m_tagsText;
    QString m_author = QStringLiteral("You");
    QString m_version = QStringLiteral("0.1.0");
    QString m_modelId = QStringLiteral("default");
    qint64 m_maxTokens = 4096;
    QString m_systemPrompt;
    QString m_recommendedProvider;
    QString m_recommendedModel;
    QString m_recommendedApiKeyEnv;
    qint64 m_maxLLMTokensPerHour = 100000;
    qint64 m_maxConcurrentTools = 5;
    bool m_enableTools = true;
    bool m_enableNetwork = true;
    bool m_enableMemoryRead = true;
    bool m_enableMemoryWrite = true;
    bool m_enableAgentMessage = false;
    bool m_enableShell = false;
    QString m_toolsList = QStringLiteral("file_read, file_write, file_list, shell_exec, web_search, web_fetch, memory_store, memory_recall");
    QString m_networkPatterns = QStringLiteral("*");
    QString m_memoryReadPatterns = QStringLiteral("*");
    QString m_memoryWritePatterns = QStringLiteral("self.*");
    QString m_agentMessagePatterns = QStringLiteral("*");
    QString m_shellPatterns;
    QString m_soulRole;
    QString m_soulTone = QStringLiteral("Professional");
    QString m_soulExpertise;
    QString m_soulGoals;
    QString m_soulRules;
    bool m_useSoulBuilder = true;
    double m_temperature = 0.5;
    QList<RecommendedFallback> m_recommendedFallbacks;
    QList<FallbackModel> m_fallbackModels;
    QList<engine::EngineModelChoice> m_availableModels;
    bool m_isLoadingModels = false;
    bool m_isDeploying = false;
    std::optional<QString> m_errorMessage;
    std::optional<QString> m_prefilledFromTemplate;
};

} // namespace pellory::agents
