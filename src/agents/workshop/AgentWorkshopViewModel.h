#pragma once

#include "BundledTemplate.h"
#include "WorkshopTemplate.h"
#include "agents/form/AgentFormViewModel.h"
#include "engine/protocol/AgentRecords.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace pellory::agents {

enum class WorkshopTab { myAgents, gallery };

// The agent workshop: the engine's agents with search and bulk actions, and the
// gallery that joins the app's own templates with the engine's.
class AgentWorkshopViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString selectedTab READ selectedTabText WRITE setSelectedTabText NOTIFY selectedTabChanged)
    Q_PROPERTY(QVariantList agentList READ agentList NOTIFY agentsChanged)
    Q_PROPERTY(int agentCount READ agentCount NOTIFY agentsChanged)
    Q_PROPERTY(QVariantList filteredAgentList READ filteredAgentList NOTIFY filteredAgentsChanged)
    Q_PROPERTY(QVariant selectedAgentJson READ selectedAgentJson NOTIFY selectedAgentChanged)
    Q_PROPERTY(QString defaultAgentId READ defaultAgentId NOTIFY defaultAgentIdChanged)
    Q_PROPERTY(bool isLoadingAgents READ isLoadingAgents NOTIFY isLoadingAgentsChanged)
    Q_PROPERTY(QString agentSearchText READ agentSearchText WRITE setAgentSearchText NOTIFY agentSearchTextChanged)
    Q_PROPERTY(bool hasAgentError READ hasAgentError NOTIFY agentErrorMessageChanged)
    Q_PROPERTY(QString agentErrorMessage READ agentErrorText NOTIFY agentErrorMessageChanged)
    Q_PROPERTY(bool isLoadingTemplates READ isLoadingTemplates NOTIFY isLoadingTemplatesChanged)
    Q_PROPERTY(QString gallerySearchText READ gallerySearchText WRITE setGallerySearchText NOTIFY gallerySearchTextChanged)
    Q_PROPERTY(QString tierFilter READ tierFilterText WRITE setTierFilterText NOTIFY tierFilterChanged)
    Q_PROPERTY(int galleryCount READ galleryCount NOTIFY templatesChanged)
    Q_PROPERTY(QVariantList filteredGalleryList READ filteredGalleryList NOTIFY filteredGalleryChanged)
    Q_PROPERTY(AgentFormViewModel* activeFormVM READ activeFormVM NOTIFY activeFormVMChanged)
    Q_PROPERTY(QString killAllMessage READ killAllMessage NOTIFY agentsChanged)
    // The live status stream's state by agent id (the first entry of an id wins).
    Q_PROPERTY(QVariantMap liveStates READ liveStates NOTIFY liveStatesChanged)

public:
    explicit AgentWorkshopViewModel(QObject* parent = nullptr);
    ~AgentWorkshopViewModel() override;

    [[nodiscard]] WorkshopTab selectedTab() const { return m_selectedTab; }
    void setSelectedTab(WorkshopTab tab);
    [[nodiscard]] const QList<engine::AgentSummary>& agents() const { return m_agents; }
    [[nodiscard]] const std::optional<engine::AgentSummary>& selectedAgent() const { return m_selectedAgent; }
    void setSelectedAgent(std::optional<engine::AgentSummary> agent);
    [[nodiscard]] QString defaultAgentId() const { return m_defaultAgentId; }
    [[nodiscard]] bool isLoadingAgents() const { return m_isLoadingAgents; }
    [[nodiscard]] QString agentSearchText() const { return m_agentSearchText; }
    void setAgentSearchText(const QString& text);
    [[nodiscard]] const std::optional<QString>& agentErrorMessage() const { return m_agentErrorMessage; }
    [[nodiscard]] const QList<BundledTemplate>& bundledTemplates() const { return m_bundledTemplates; }
    [[nodiscard]] const QList<engine::AgentTemplate>& engineTemplates() const { return m_engineTemplates; }
    [[nodiscard]] bool isLoadingTemplates() const { return m_isLoadingTemplates; }
    [[nodiscard]] QString gallerySearchText() const { return m_gallerySearchText; }
    void setGallerySearchText(const QString& text);
    [[nodiscard]] std::optional<WorkshopTemplateTier> tierFilter() const { return m_tierFilter; }
    void setTierFilter(std::optional<WorkshopTemplateTier> tier);
    [[nodiscard]] AgentFormViewModel* activeFormVM() const { return m_activeFormVM.get(); }

    [[nodiscard]] QList<engine::AgentSummary> filteredAgents() const;
    [[nodiscard]] QList<WorkshopTemplate> galleryTemplates() const;
    [[nodiscard]] QList<WorkshopTemplate> filteredGalleryTemplates() const;
    // "Stop all <n> running agents? This cannot be undone." for every listed agent.
    [[nodiscard]] QString killAllMessage() const;

    QCoro::Task<> loadAll();
    QCoro::Task<> loadAgents();
    QCoro::Task<> loadTemplates();
    QCoro::Task<> stopAll();
    QCoro::Task<> deleteAgent(QString agentId);
    // The card menu's stop and clone: the engine's answer is ignored, the list reloads.
    QCoro::Task<> stopAgent(QString agentId);
    QCoro::Task<> cloneAgent(QString agentId);

    Q_INVOKABLE void newAgent();
    void deployTemplate(const std::optional<WorkshopTemplate>& entry);
    // By gallery id; an empty id opens a blank form.
    Q_INVOKABLE void deployTemplateWithId(const QString& id);
    Q_INVOKABLE void dismissForm();
    Q_INVOKABLE void clearFilters();
    Q_INVOKABLE void selectAgentWithId(const QString& id);
    Q_INVOKABLE void clearSelectedAgent();

    // Starts the app-wide live status stream; it runs on once started.
    Q_INVOKABLE void startStatusStream();
    [[nodiscard]] QVariantMap liveStates() const;

    Q_INVOKABLE void startLoadAll();
    Q_INVOKABLE void startLoadAgents();
    Q_INVOKABLE void startStopAll();
    Q_INVOKABLE void startDeleteAgent(const QString& agentId);
    Q_INVOKABLE void startStopAgent(const QString& agentId);
    Q_INVOKABLE void startCloneAgent(const QString& agentId);

    // Where the app's templates are read from (tests point it at a folder).
    void setTemplateRoot(const QString& root) { m_templateRoot = root; }

    [[nodiscard]] QString selectedTabText() const;
    void setSelectedTabText(const QString& raw);
    [[nodiscard]] QVariantList agentList() const;
    [[nodiscard]] int agentCount() const { return int(m_agents.size()); }
    [[nodiscard]] QVariantList filteredAgentList() const;
    [[nodiscard]] QVariant selectedAgentJson() const;
    [[nodiscard]] bool hasAgentError() const { return m_agentErrorMessage.has_value(); }
    [[nodiscard]] QString agentErrorText() const { return m_agentErrorMessage.value_or(QString()); }
    [[nodiscard]] QString tierFilterText() const;
    void setTierFilterText(const QString& raw);
    [[nodiscard]] int galleryCount() const { return int(m_bundledTemplates.size() + m_engineTemplates.size()); }
    [[nodiscard]] QVariantList filteredGalleryList() const;

signals:
    void selectedTabChanged();
    void agentsChanged();
    void filteredAgentsChanged();
    void selectedAgentChanged();
    void defaultAgentIdChanged();
    void isLoadingAgentsChanged();
    void agentSearchTextChanged();
    void agentErrorMessageChanged();
    void isLoadingTemplatesChanged();
    void gallerySearchTextChanged();
    void tierFilterChanged();
    void templatesChanged();
    void filteredGalleryChanged();
    void activeFormVMChanged();
    void liveStatesChanged();
    // A stop-all has asked every agent and reloaded the list.
    void stopAllFinished();

private:
    void setAgents(QList<engine::AgentSummary> agents);
    void setLoadingAgents(bool loading);
    void setLoadingTemplates(bool loading);
    void setAgentErrorMessage(std::optional<QString> message);
    void setDefaultAgentId(const QString& id);
    void openForm(std::unique_ptr<AgentFormViewModel> form, bool switchToAgents);

    WorkshopTab m_selectedTab = WorkshopTab::myAgents;
    QList<engine::AgentSummary> m_agents;
    std::optional<engine::AgentSummary> m_selectedAgent;
    QString m_defaultAgentId;
    bool m_isLoadingAgents = false;
    QString m_agentSearchText;
    std::optional<QString> m_agentErrorMessage;
    QList<BundledTemplate> m_bundledTemplates;
    QList<engine::AgentTemplate> m_engineTemplates;
    bool m_isLoadingTemplates = false;
    QString m_gallerySearchText;
    std::optional<WorkshopTemplateTier> m_tierFilter;
    std::unique_ptr<AgentFormViewModel> m_activeFormVM;
    QString m_templateRoot = QStringLiteral(":/Agents");
};

} // namespace pellory::agents
