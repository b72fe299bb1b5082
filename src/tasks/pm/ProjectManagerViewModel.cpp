#include "tasks/pm/ProjectManagerViewModel.h"

#include "core/time/Clock.h"
#include "data/database/LocalTaskService.h"
#include "data/projects/ProjectStore.h"
#include "engine/client/MarrowbyAPI.h"
#include "engine/supervisor/Attempt.h"
#include "state/AppState.h"

namespace pellory::tasks::pm {

ProjectManagerViewModel::ProjectManagerViewModel(QObject* parent) : QObject(parent) { }

ProjectManagerViewModel::ProjectManagerViewModel(Dependencies deps, QObject* parent)
    : QObject(parent)
    , m_deps(deps)
{
}

ProjectManagerViewModel::~ProjectManagerViewModel() = default;

void ProjectManagerViewModel::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    emit isLoadingChanged();
}

QCoro::Task<> ProjectManagerViewModel::load()
{
    const std::weak_ptr<int> alive = m_alive;
    setLoading(true);
    projects::ProjectStore& store = m_deps.projects ? *m_deps.projects : projects::ProjectStore::shared();
    m_projects = store.projects();
    emit changed();

    // Both engine requests run while the tasks are read.
    auto usage = attempt(engine::MarrowbyAPI::Usage::summary());
    auto budgets = attempt(engine::MarrowbyAPI::Usage::agentBudgets());
    data::LocalTaskService& taskService = m_deps.tasks ? *m_deps.tasks : data::LocalTaskService::shared();
    QList<data::HVTask> tasks;
    try {
        tasks = co_await taskService.fetchAllTasksOrNone();
    } catch (const std::exception&) {
        tasks.clear();
    }
    std::optional<engine::UsageSummary> summary = co_await std::move(usage);
    std::optional<QList<engine::AgentBudgetItem>> budgetItems = co_await std::move(budgets);
    if (alive.expired())
        co_return;

    m_allTasks = std::move(tasks);
    m_usageSummary = std::move(summary);
    m_agentBudgetItems = budgetItems.value_or(QList<engine::AgentBudgetItem>());
    SprintService& sprints = m_deps.sprints ? *m_deps.sprints : SprintService::shared();
    m_allMilestones = sprints.milestones;
    m_allSprints = sprints.sprints;
    recompute();
    setLoading(false);
}

void ProjectManagerViewModel::setSelectedProjectId(const std::optional<QString>& id)
{
    m_selectedProjectId = id;
    recompute();
}

void ProjectManagerViewModel::recompute()
{
    const QDateTime now = time::now();
    const bool hasSelection = m_selectedProjectId.has_value();
    const QList<data::HVTask> tasks = filteredTasks(m_allTasks, m_selectedProjectId);
    m_taskStats = computeTaskStats(tasks);
    m_milestones = computeMilestones(tasks, m_allMilestones, hasSelection);
    m_activeSprint = computeActiveSprint(tasks, m_allSprints, hasSelection);
    m_resourceWorkload = computeResourceWorkload(tasks);
    m_budgetOverview = computeBudgetOverview(tasks, m_usageSummary, m_agentBudgetItems);
    m_risks = computeRisks(tasks, m_milestones, now);
    ShellState* state = m_deps.appState ? m_deps.appState : AppState::shared();
    m_actionItems = computeActionItems(tasks, state ? state->pendingApprovalCount() : 0, now);
    const RAGStatus health = computeHealthStatus(m_milestones, m_taskStats, m_budgetOverview, now);
    emit changed();
    if (health != m_healthStatus) {
        m_healthStatus = health;
        emit healthStatusChanged();
    }
}

} // namespace pellory::tasks::pm
