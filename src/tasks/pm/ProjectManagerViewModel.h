#pragma once

// Everything the project-management dashboard shows for one project or for
// all: read once per load, every figure derived again after each load and
// each change of the selection.

#include "tasks/pm/ProjectManagerFigures.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>

namespace pellory {
class ShellState;
}
namespace pellory::data {
class LocalTaskService;
}
namespace pellory::projects {
class ProjectStore;
}

namespace pellory::tasks::pm {

class ProjectManagerViewModel final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(QString healthStatus READ healthStatusText NOTIFY healthStatusChanged)

public:
    // Null members: the shared instances.
    struct Dependencies {
        projects::ProjectStore* projects = nullptr;
        data::LocalTaskService* tasks = nullptr;
        SprintService* sprints = nullptr;
        ShellState* appState = nullptr;
    };

    explicit ProjectManagerViewModel(QObject* parent = nullptr);
    explicit ProjectManagerViewModel(Dependencies deps, QObject* parent = nullptr);
    ~ProjectManagerViewModel() override;

    // Never fails: an engine or database failure leaves that input empty.
    QCoro::Task<> load();

    [[nodiscard]] const std::optional<QString>& selectedProjectId() const { return m_selectedProjectId; }
    // Every assignment recomputes, also of the value already held.
    void setSelectedProjectId(const std::optional<QString>& id);

    [[nodiscard]] const QList<data::HVProject>& projects() const { return m_projects; }
    [[nodiscard]] RAGStatus healthStatus() const { return m_healthStatus; }
    [[nodiscard]] QString healthStatusText() const { return rawValue(m_healthStatus); }
    [[nodiscard]] const TaskProgressStats& taskStats() const { return m_taskStats; }
    [[nodiscard]] const QList<SprintMilestone>& milestones() const { return m_milestones; }
    [[nodiscard]] const std::optional<Sprint>& activeSprint() const { return m_activeSprint; }
    [[nodiscard]] const QList<ResourceEntry>& resourceWorkload() const { return m_resourceWorkload; }
    [[nodiscard]] const BudgetOverview& budgetOverview() const { return m_budgetOverview; }
    [[nodiscard]] const QList<RiskItem>& risks() const { return m_risks; }
    [[nodiscard]] const QList<ActionItem>& actionItems() const { return m_actionItems; }
    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] const QList<data::HVTask>& allTasks() const { return m_allTasks; }
    [[nodiscard]] const std::optional<engine::UsageSummary>& usageSummary() const { return m_usageSummary; }
    [[nodiscard]] const QList<engine::AgentBudgetItem>& agentBudgetItems() const { return m_agentBudgetItems; }

signals:
    void isLoadingChanged();
    void healthStatusChanged();
    // Any figure or input changed.
    void changed();

private:
    void recompute();
    void setLoading(bool loading);

    Dependencies m_deps;
    std::optional<QString> m_selectedProjectId;
    QList<data::HVProject> m_projects;
    RAGStatus m_healthStatus = RAGStatus::green;
    TaskProgressStats m_taskStats;
    QList<SprintMilestone> m_milestones;
    std::optional<Sprint> m_activeSprint;
    QList<ResourceEntry> m_resourceWorkload;
    BudgetOverview m_budgetOverview;
    QList<RiskItem> m_risks;
    QList<ActionItem> m_actionItems;
    bool m_loading = false;
    QList<data::HVTask> m_allTasks;
    QList<SprintMilestone> m_allMilestones;
    QList<Sprint> m_allSprints;
    QList<engine::AgentBudgetItem> m_agentBudgetItems;
    std::optional<engine::UsageSummary> m_usageSummary;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace pellory::tasks::pm
