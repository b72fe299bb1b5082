#include "tasks/pm/ProjectManagerDashboardModel.h"

#include "core/async/TaskHandle.h"
#include "data/projects/ProjectStore.h"
#include "projects/edit/ProjectEditSources.h"
#include "state/AppSection.h"
#include "state/AppState.h"
#include "tasks/MilestoneSheetModel.h"
#include "tasks/SprintService.h"
#include "tasks/pm/ProjectManagerViewModel.h"

using namespace Qt::StringLiterals;

namespace pellory::tasks::pm {

namespace {

QString kindText(ActionItem::Kind kind)
{
    switch (kind) {
    case ActionItem::Kind::overdueTask: return u"overdueTask"_s;
    case ActionItem::Kind::blockedTask: return u"blockedTask"_s;
    case ActionItem::Kind::pendingApproval: return u"pendingApproval"_s;
    case ActionItem::Kind::overdueGoal: return u"overdueGoal"_s;
    }
    return {};
}

QVariant optionalText(const std::optional<QString>& value)
{
    return value ? QVariant(*value) : QVariant();
}

} // namespace

ProjectManagerDashboardModel::ProjectManagerDashboardModel(QObject* parent)
    : ProjectManagerDashboardModel(Dependencies{}, parent)
{
}

ProjectManagerDashboardModel::ProjectManagerDashboardModel(Dependencies deps, QObject* parent)
    : QObject(parent)
    , m_deps(deps)
    , m_viewModel(std::make_unique<ProjectManagerViewModel>(
          ProjectManagerViewModel::Dependencies{deps.projects, deps.tasks, deps.sprints, deps.appState}))
{
    connect(m_viewModel.get(), &ProjectManagerViewModel::changed, this, &ProjectManagerDashboardModel::figuresChanged);
    connect(m_viewModel.get(), &ProjectManagerViewModel::isLoadingChanged, this,
            &ProjectManagerDashboardModel::figuresChanged);
}

ProjectManagerDashboardModel::~ProjectManagerDashboardModel() = default;

AppState& ProjectManagerDashboardModel::appState() const
{
    return m_deps.appState ? *m_deps.appState : *AppState::shared();
}

SprintService& ProjectManagerDashboardModel::sprints() const
{
    return m_deps.sprints ? *m_deps.sprints : SprintService::shared();
}

projects::ProjectStore& ProjectManagerDashboardModel::store() const
{
    return m_deps.projects ? *m_deps.projects : projects::ProjectStore::shared();
}

bool ProjectManagerDashboardModel::isLoading() const
{
    return m_viewModel->isLoading();
}

QString ProjectManagerDashboardModel::selectedProjectId() const
{
    return m_viewModel->selectedProjectId().value_or(QString());
}

void ProjectManagerDashboardModel::setSelectedProjectId(const QString& id)
{
    m_viewModel->setSelectedProjectId(id.isEmpty() ? std::nullopt : std::optional<QString>(id));
}

QVariantList ProjectManagerDashboardModel::projects() const
{
    QVariantList list;
    for (const data::HVProject& project : m_viewModel->projects())
        list.append(QVariantMap{{u"id"_s, project.id}, {u"name"_s, project.name}, {u"colorHex"_s, project.colorHex}});
    return list;
}

bool ProjectManagerDashboardModel::canEditProject() const
{
    return !editToolTip().isEmpty();
}

QString ProjectManagerDashboardModel::editToolTip() const
{
    const std::optional<QString>& selected = m_viewModel->selectedProjectId();
    if (!selected)
        return {};
    for (const data::HVProject& project : m_viewModel->projects()) {
        if (project.id == *selected)
            return u"Edit \""_s + project.name + u'"';
    }
    return {};
}

bool ProjectManagerDashboardModel::showPlaceholder() const
{
    return m_viewModel->isLoading() && m_viewModel->taskStats().total == 0;
}

QString ProjectManagerDashboardModel::healthStatus() const
{
    return m_viewModel->healthStatusText();
}

QVariantMap ProjectManagerDashboardModel::taskStats() const
{
    const TaskProgressStats& s = m_viewModel->taskStats();
    return {{u"total"_s, s.total}, {u"done"_s, s.done}, {u"inProgress"_s, s.inProgress},
            {u"inReview"_s, s.inReview}, {u"blocked"_s, s.blocked}, {u"backlog"_s, s.backlog}};
}

QVariantList ProjectManagerDashboardModel::milestones() const
{
    QVariantList list;
    for (const SprintMilestone& m : m_viewModel->milestones())
        list.append(QVariantMap{{u"id"_s, m.id}, {u"title"_s, m.title}, {u"dueDate"_s, m.dueDate},
                                {u"isCompleted"_s, m.isCompleted}});
    return list;
}

QVariant ProjectManagerDashboardModel::activeSprint() const
{
    const std::optional<Sprint>& sprint = m_viewModel->activeSprint();
    if (!sprint)
        return {};
    QVariantMap map{{u"daysRemaining"_s, sprint->daysRemaining()}, {u"completedPoints"_s, sprint->completedPoints}};
    if (sprint->velocityPoints)
        map.insert(u"velocityPoints"_s, *sprint->velocityPoints);
    return map;
}

QVariantList ProjectManagerDashboardModel::resourceWorkload() const
{
    QVariantList list;
    for (const ResourceEntry& r : m_viewModel->resourceWorkload())
        list.append(QVariantMap{{u"id"_s, r.id}, {u"name"_s, r.name}, {u"isAgent"_s, r.isAgent},
                                {u"taskCount"_s, r.taskCount}, {u"completedCount"_s, r.completedCount}});
    return list;
}

QVariantMap ProjectManagerDashboardModel::budgetOverview() const
{
    const BudgetOverview& b = m_viewModel->budgetOverview();
    return {{u"plannedPoints"_s, b.plannedPoints}, {u"completedPoints"_s, b.completedPoints},
            {u"agentSpentUSD"_s, b.agentSpentUSD}, {u"agentBudgetUSD"_s, b.agentBudgetUSD}};
}

QVariantList ProjectManagerDashboardModel::risks() const
{
    QVariantList list;
    for (const RiskItem& r : m_viewModel->risks())
        list.append(QVariantMap{{u"id"_s, r.id}, {u"title"_s, r.title}, {u"severity"_s, rawValue(r.severity)},
                                {u"detail"_s, r.detail}, {u"taskId"_s, optionalText(r.taskId)}});
    return list;
}

QVariantList ProjectManagerDashboardModel::actionItems() const
{
    QVariantList list;
    for (const ActionItem& a : m_viewModel->actionItems()) {
        QVariantMap map{{u"id"_s, a.id}, {u"title"_s, a.title}, {u"kind"_s, kindText(a.kind)},
                        {u"projectId"_s, optionalText(a.projectId)}, {u"taskId"_s, optionalText(a.taskId)}};
        if (a.dueDate)
            map.insert(u"dueDate"_s, *a.dueDate);
        list.append(map);
    }
    return list;
}

void ProjectManagerDashboardModel::load()
{
    startDetached("pm-dashboard-load", m_viewModel->load());
}

void ProjectManagerDashboardModel::showBoardForSelectedProject()
{
    if (const std::optional<QString>& selected = m_viewModel->selectedProjectId())
        appState().setPendingProjectFilter(*selected);
    emit navigate(u"board"_s);
}

void ProjectManagerDashboardModel::selectRisk(const QVariantMap& risk)
{
    const QVariant taskId = risk.value(u"taskId"_s);
    if (!taskId.isValid() || taskId.isNull())
        return;
    showBoardForSelectedProject();
}

void ProjectManagerDashboardModel::selectActionItem(const QVariantMap& item)
{
    const QVariant projectId = item.value(u"projectId"_s);
    if (projectId.isValid() && !projectId.isNull() && !projectId.toString().isEmpty())
        m_viewModel->setSelectedProjectId(projectId.toString());
    showBoardForSelectedProject();
}

void ProjectManagerDashboardModel::openAgentHub()
{
    appState().setSelectedSection(AppSection::vuvuzeriHub);
}

void ProjectManagerDashboardModel::showSprintPlanner()
{
    emit navigate(u"sprint"_s);
}

void ProjectManagerDashboardModel::toggleMilestone(const QString& id)
{
    sprints().toggleMilestoneCompleted(id);
}

void ProjectManagerDashboardModel::deleteMilestone(const QString& id)
{
    sprints().deleteMilestone(id);
}

projects::ProjectEditSheetModel* ProjectManagerDashboardModel::makeEditSheet(QObject* owner)
{
    const std::optional<QString>& selected = m_viewModel->selectedProjectId();
    if (!selected)
        return nullptr;
    for (const data::HVProject& project : m_viewModel->projects()) {
        if (project.id != *selected)
            continue;
        projects::ProjectEditSheetModel* sheet = projects::makeAppEditSheet(project, owner);
        const QPointer<ProjectManagerDashboardModel> self(this);
        sheet->onSave = [self](const data::HVProject& edited) {
            if (!self)
                return;
            self->store().updateProject(edited);
            self->load();
        };
        return sheet;
    }
    return nullptr;
}

QObject* ProjectManagerDashboardModel::makeMilestoneSheet(QObject* owner)
{
    return new MilestoneSheetModel(sprints(), &store(), m_viewModel->selectedProjectId(), owner);
}

} // namespace pellory::tasks::pm
