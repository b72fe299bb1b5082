#pragma once

#include "engine/protocol/ChatRecords.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace pellory {
template<typename T>
class LatestValueSender;
}

namespace pellory::agents {

// The editable settings of one engine agent in seven groups, fetched in one
// pass and saved group by group. Failures are silent; only the flags show work.
class AgentConfigEditorViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString agentName READ agentName WRITE setAgentName NOTIFY agentNameChanged)
    Q_PROPERTY(QString agentEmoji READ agentEmoji WRITE setAgentEmoji NOTIFY agentEmojiChanged)
    Q_PROPERTY(QString agentDescription READ agentDescription WRITE setAgentDescription NOTIFY agentDescriptionChanged)
    Q_PROPERTY(bool isSavingIdentity READ isSavingIdentity NOTIFY isSavingIdentityChanged)
    Q_PROPERTY(QVariantList modelOptions READ modelOptions NOTIFY availableModelsChanged)
    Q_PROPERTY(int modelCount READ modelCount NOTIFY availableModelsChanged)
    Q_PROPERTY(QString selectedModel READ selectedModel WRITE setSelectedModel NOTIFY selectedModelChanged)
    Q_PROPERTY(bool isLoadingModels READ isLoadingModels NOTIFY isLoadingModelsChanged)
    Q_PROPERTY(bool isSavingModel READ isSavingModel NOTIFY isSavingModelChanged)
    Q_PROPERTY(QString agentMode READ agentMode WRITE setAgentMode NOTIFY agentModeChanged)
    Q_PROPERTY(QStringList allTools READ allTools NOTIFY allToolsChanged)
    Q_PROPERTY(QStringList enabledTools READ enabledToolList NOTIFY enabledToolsChanged)
    Q_PROPERTY(bool isLoadingTools READ isLoadingTools NOTIFY isLoadingToolsChanged)
    Q_PROPERTY(bool isSavingTools READ isSavingTools NOTIFY isSavingToolsChanged)
    Q_PROPERTY(QStringList allSkills READ allSkills NOTIFY allSkillsChanged)
    Q_PROPERTY(QStringList enabledSkills READ enabledSkillList NOTIFY enabledSkillsChanged)
    Q_PROPERTY(bool isLoadingSkills READ isLoadingSkills NOTIFY isLoadingSkillsChanged)
    Q_PROPERTY(bool isSavingSkills READ isSavingSkills NOTIFY isSavingSkillsChanged)
    Q_PROPERTY(QStringList allMCPServers READ allMCPServers NOTIFY allMCPServersChanged)
    Q_PROPERTY(QStringList enabledMCPServers READ enabledMCPList NOTIFY enabledMCPServersChanged)
    Q_PROPERTY(bool isLoadingMCP READ isLoadingMCP NOTIFY isLoadingMCPChanged)
    Q_PROPERTY(bool isSavingMCP READ isSavingMCP NOTIFY isSavingMCPChanged)
    Q_PROPERTY(QString budgetLimitText READ budgetLimitText WRITE setBudgetLimitText NOTIFY budgetLimitTextChanged)
    Q_PROPERTY(QString currentSpentText READ currentSpentText NOTIFY currentSpentChanged)
    Q_PROPERTY(bool isSavingBudget READ isSavingBudget NOTIFY isSavingBudgetChanged)

public:
    enum class Group { Tools, Skills, Mcp };
    Q_ENUM(Group)

    explicit AgentConfigEditorViewModel(QObject* parent = nullptr);
    ~AgentConfigEditorViewModel() override;

    [[nodiscard]] QString agentName() const { return m_agentName; }
    void setAgentName(const QString& value);
    [[nodiscard]] QString agentEmoji() const { return m_agentEmoji; }
    void setAgentEmoji(const QString& value);
    [[nodiscard]] QString agentDescription() const { return m_agentDescription; }
    void setAgentDescription(const QString& value);
    [[nodiscard]] bool isSavingIdentity() const { return m_isSavingIdentity; }
    [[nodiscard]] const QList<engine::EngineModelChoice>& availableModels() const { return m_availableModels; }
    [[nodiscard]] QString selectedModel() const { return m_selectedModel; }
    void setSelectedModel(const QString& value);
    [[nodiscard]] bool isLoadingModels() const { return m_isLoadingModels; }
    [[nodiscard]] bool isSavingModel() const { return m_isSavingModel; }
    [[nodiscard]] QString agentMode() const { return m_agentMode; }
    void setAgentMode(const QString& value);
    [[nodiscard]] QStringList allTools() const { return m_allTools; }
    [[nodiscard]] const QSet<QString>& enabledTools() const { return m_enabledTools; }
    [[nodiscard]] bool isLoadingTools() const { return m_isLoadingTools; }
    [[nodiscard]] bool isSavingTools() const { return m_isSavingTools; }
    [[nodiscard]] QStringList allSkills() const { return m_allSkills; }
    [[nodiscard]] const QSet<QString>& enabledSkills() const { return m_enabledSkills; }
    [[nodiscard]] bool isLoadingSkills() const { return m_isLoadingSkills; }
    [[nodiscard]] bool isSavingSkills() const { return m_isSavingSkills; }
    [[nodiscard]] QStringList allMCPServers() const { return m_allMCPServers; }
    [[nodiscard]] const QSet<QString>& enabledMCPServers() const { return m_enabledMCPServers; }
    [[nodiscard]] bool isLoadingMCP() const { return m_isLoadingMCP; }
    [[nodiscard]] bool isSavingMCP() const { return m_isSavingMCP; }
    [[nodiscard]] QString budgetLimitText() const { return m_budgetLimitText; }
    void setBudgetLimitText(const QString& value);
    [[nodiscard]] std::optional<double> currentSpent() const { return m_currentSpent; }
    [[nodiscard]] bool isSavingBudget() const { return m_isSavingBudget; }

    // Switches one listed name of a group on or off.
    Q_INVOKABLE void setEnabled(Group group, const QString& name, bool on);
    // The daily cap when the text is one finite C-locale number and nothing else.
    [[nodiscard]] static std::optional<double> budgetValue(const QString& text);

    QCoro::Task<> load(QString agentId);
    QCoro::Task<> saveIdentity(QString agentId);
    QCoro::Task<> saveModel(QString agentId);
    QCoro::Task<> saveMode(QString agentId, QString mode);
    QCoro::Task<> saveTools(QString agentId);
    QCoro::Task<> saveSkills(QString agentId);
    QCoro::Task<> saveMCPServers(QString agentId);
    QCoro::Task<> saveBudget(QString agentId);
    // Mode changes go one at a time; while one is under way only the newest waits.
    Q_INVOKABLE void postMode(const QString& agentId, const QString& mode);

    Q_INVOKABLE void startLoad(const QString& agentId);
    Q_INVOKABLE void startSaveIdentity(const QString& agentId);
    Q_INVOKABLE void startSaveModel(const QString& agentId);
    Q_INVOKABLE void startSaveTools(const QString& agentId);
    Q_INVOKABLE void startSaveSkills(const QString& agentId);
    Q_INVOKABLE void startSaveMCPServers(const QString& agentId);
    Q_INVOKABLE void startSaveBudget(const QString& agentId);

    [[nodiscard]] QVariantList modelOptions() const;
    [[nodiscard]] int modelCount() const { return int(m_availableModels.size()); }
    [[nodiscard]] QStringList enabledToolList() const { return m_enabledTools.values(); }
    [[nodiscard]] QStringList enabledSkillList() const { return m_enabledSkills.values(); }
    [[nodiscard]] QStringList enabledMCPList() const { return m_enabledMCPServers.values(); }
    [[nodiscard]] QString currentSpentText() const;

signals:
    void agentNameChanged();
    void agentEmojiChanged();
    void agentDescriptionChanged();
    void isSavingIdentityChanged();
    void availableModelsChanged();
    void selectedModelChanged();
    void isLoadingModelsChanged();
    void isSavingModelChanged();
    void agentModeChanged();
    void allToolsChanged();
    void enabledToolsChanged();
    void isLoadingToolsChanged();
    void isSavingToolsChanged();
    void allSkillsChanged();
    void enabledSkillsChanged();
    void isLoadingSkillsChanged();
    void isSavingSkillsChanged();
    void allMCPServersChanged();
    void enabledMCPServersChanged();
    void isLoadingMCPChanged();
    void isSavingMCPChanged();
    void budgetLimitTextChanged();
    void currentSpentChanged();
    void isSavingBudgetChanged();

private:
    QString m_agentName;
    QString m_agentEmoji;
    QString m_agentDescription;
    bool m_isSavingIdentity = false;
    QList<engine::EngineModelChoice> m_availableModels;
    QString m_selectedModel;
    bool m_isLoadingModels = false;
    bool m_isSavingModel = false;
    QString m_agentMode = QStringLiteral("assist");
    QStringList m_allTools;
    QSet<QString> m_enabledTools;
    bool m_isLoadingTools = false;
    bool m_isSavingTools = false;
    QStringList m_allSkills;
    QSet<QString> m_enabledSkills;
    bool m_isLoadingSkills = false;
    bool m_isSavingSkills = false;
    QStringList m_allMCPServers;
    QSet<QString> m_enabledMCPServers;
    bool m_isLoadingMCP = false;
    bool m_isSavingMCP = false;
    QString m_budgetLimitText;
    std::optional<double> m_currentSpent;
    bool m_isSavingBudget = false;
    std::unique_ptr<LatestValueSender<std::pair<QString, QString>>> m_modeSender;
};

} // namespace pellory::agents
