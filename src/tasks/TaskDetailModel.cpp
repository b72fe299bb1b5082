#include "tasks/TaskDetailModel.h"

#include "agents/AgentsViewModel.h"
#include "agents/batch/BatchDispatchService.h"
#include "core/async/TaskHandle.h"
#include "core/time/Clock.h"
#include "core/time/RelativeTime.h"
#include "data/database/LocalTaskService.h"
#include "data/projects/ProjectStore.h"
#include "tasks/KanbanViewModel.h"
#include "tasks/SprintService.h"
#include "tasks/TaskDetailSections.h"
#include "integrations/github/GitHubRecords.h"
#include "ui/design/ToastManager.h"
#include "ui/design/UrlOpener.h"

#include <algorithm>

namespace pellory::tasks {

TaskDetailModel::TaskDetailModel(UnifiedIssue issue, KanbanViewModel* board, data::LocalTaskService* tasks, QObject* parent)
    : QObject(parent), m_issue(std::move(issue)), m_board(board), m_tasks(tasks)
{
    if (m_issue.source == IssueSource::local && m_issue.id.startsWith(QStringLiteral("local-")))
        m_localTaskId = taskIdOf(m_issue.id);
    m_title = m_issue.title;
    m_body = m_issue.body;
    m_priority = m_issue.priority;
    m_column = m_issue.column;
    m_agents = new agents::AgentsViewModel(this);
    connect(m_agents, &agents::AgentsViewModel::agentsChanged, this, &TaskDetailModel::changed);
    m_titleSave.setSingleShot(true);
    m_titleSave.setTimerType(Qt::PreciseTimer);
    m_titleSave.setInterval(titleSaveDelayMs);
    connect(&m_titleSave, &QTimer::timeout, this, [this] { writeTitle(m_pendingTitle); });
}

QCoro::Task<> TaskDetailModel::load()
{
    QPointer<TaskDetailModel> self(this);
    co_await loadRow();
    if (self && m_services.loadsAgents)
        co_await m_agents->loadAgents();
}

QCoro::Task<> TaskDetailModel::loadRow()
{
    if (!m_localTaskId || !m_tasks)
        co_return;
    QPointer<TaskDetailModel> self(this);
    std::optional<data::HVTask> row;
    try {
        row = co_await m_tasks->fetchTask(*m_localTaskId);
    } catch (const std::exception&) {
        row.reset(); // counts as no row
    }
    if (!self || !row)
        co_return;
    m_projectId = row->projectId;
    m_assignee = row->assignee;
    m_column = row->columnId;
    m_effort = row->effort;
    m_assignedTo = row->assignedTo;
    m_priority = data::taskPriorityFromRaw(row->priority).value_or(TaskPriority::medium);
    m_dueDate = row->dueDate;
    m_hasDueDate = row->dueDate.has_value();
    m_tags = row->tags;
    m_aiContext = row->aiContext.value_or(QString());
    m_reviewStatus = row->reviewStatus;
    m_body = row->body;
    m_milestoneId.reset();
    if (m_services.sprints) {
        for (const SprintMilestone& milestone : m_services.sprints->milestones) {
            if (milestone.issueIds.contains(*m_localTaskId)) {
                m_milestoneId = milestone.id;
                break;
            }
        }
    }
    emit changed();
}

void TaskDetailModel::attach(const Services& services)
{
    m_services = services;
    if (m_services.sprints)
        connect(m_services.sprints, &SprintService::changed, this, &TaskDetailModel::changed);
    if (!m_localTaskId)
        return;
    if (m_services.checklist)
        m_checklist = new ChecklistSectionModel(*m_localTaskId, *m_services.checklist, this);
    if (m_services.comments)
        m_comments = new CommentsSectionModel(*m_localTaskId, *m_services.comments, this);
    if (m_services.database)
        m_customFields = new CustomFieldsSectionModel(*m_localTaskId, *m_services.database, this);
}

QObject* TaskDetailModel::checklist() const { return m_checklist; }
QObject* TaskDetailModel::comments() const { return m_comments; }
QObject* TaskDetailModel::customFields() const { return m_customFields; }

void TaskDetailModel::setHasDueDate(bool has)
{
    if (has == m_hasDueDate)
        return;
    m_hasDueDate = has;
    if (has) {
        // Shown in the picker; stored only once a day is picked.
        if (!m_dueDate)
            m_dueDate = time::now();
    } else {
        m_dueDate.reset();
        if (m_localTaskId && m_tasks)
            m_tasks->updateDueDate(*m_localTaskId, std::nullopt);
    }
    emit changed();
}

QDateTime TaskDetailModel::dueDateShown() const { return m_dueDate.value_or(time::now()); }

void TaskDetailModel::pickDueDate(const QDateTime& date)
{
    m_dueDate = date;
    m_hasDueDate = true;
    emit changed();
    if (m_localTaskId && m_tasks)
        m_tasks->updateDueDate(*m_localTaskId, date);
}

QString TaskDetailModel::milestoneTitle() const
{
    if (m_milestoneId && m_services.sprints)
        for (const SprintMilestone& milestone : m_services.sprints->milestones)
            if (milestone.id == *m_milestoneId)
                return milestone.title;
    return QStringLiteral("None");
}

QVariantList TaskDetailModel::milestoneOptions() const
{
    QVariantList options;
    if (!m_services.sprints)
        return options;
    QList<SprintMilestone> sorted = m_services.sprints->milestones;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const SprintMilestone& a, const SprintMilestone& b) { return a.dueDate < b.dueDate; });
    const QDateTime now = time::now();
    for (const SprintMilestone& milestone : sorted) {
        const QString status = milestone.isCompleted     ? QStringLiteral("completed")
                               : milestone.dueDate < now ? QStringLiteral("overdue")
                                                         : QStringLiteral("open");
        options.append(QVariantMap{{QStringLiteral("id"), milestone.id},
                                   {QStringLiteral("title"), milestone.title},
                                   {QStringLiteral("dueText"), time::monthDayYearText(milestone.dueDate)},
                                   {QStringLiteral("status"), status}});
    }
    return options;
}

void TaskDetailModel::selectMilestone(const QString& milestoneId)
{
    if (!m_localTaskId || !m_services.sprints)
        return;
    SprintService& sprints = *m_services.sprints;
    if (m_milestoneId && *m_milestoneId == milestoneId) {
        sprints.removeIssueFromMilestone(milestoneId, *m_localTaskId);
        m_milestoneId.reset();
    } else {
        if (m_milestoneId)
            sprints.removeIssueFromMilestone(*m_milestoneId, *m_localTaskId);
        sprints.addIssueToMilestone(milestoneId, *m_localTaskId);
        m_milestoneId = milestoneId;
    }
    emit changed();
}

void TaskDetailModel::clearMilestone()
{
    if (!m_milestoneId)
        return;
    if (m_localTaskId && m_services.sprints)
        m_services.sprints->removeIssueFromMilestone(*m_milestoneId, *m_localTaskId);
    m_milestoneId.reset();
    emit changed();
}

void TaskDetailModel::setCurrentAIContext(const QString& text)
{
    if (text == m_aiContext)
        return;
    m_aiContext = text;
    emit changed();
}

void TaskDetailModel::saveAIContext()
{
    if (m_localTaskId && m_tasks)
        m_tasks->updateAIContext(*m_localTaskId, m_aiContext.isEmpty() ? std::nullopt : std::optional<QString>(m_aiContext));
}

QString TaskDetailModel::currentReviewStatusText() const
{
    return m_reviewStatus ? data::rawValue(*m_reviewStatus) : QString();
}

void TaskDetailModel::toggleReview(const QString& status)
{
    const auto chosen = data::reviewStatusFromRaw(status);
    if (!chosen)
        return;
    if (m_reviewStatus == chosen)
        m_reviewStatus.reset();
    else
        m_reviewStatus = chosen;
    emit changed();
    if (m_localTaskId && m_tasks)
        m_tasks->updateReviewStatus(*m_localTaskId, m_reviewStatus);
}

std::optional<data::HVProject> TaskDetailModel::projectWithId(const QString& id) const
{
    if (m_services.projects)
        for (const data::HVProject& project : m_services.projects->projects())
            if (project.id == id)
                return project;
    return std::nullopt;
}

QString TaskDetailModel::currentProjectName() const
{
    if (m_projectId)
        if (const auto project = projectWithId(*m_projectId))
            return project->name;
    return QStringLiteral("None");
}

QVariantList TaskDetailModel::projectOptions() const
{
    QVariantList options;
    if (m_services.projects)
        for (const data::HVProject& project : m_services.projects->projects())
            options.append(QVariantMap{{QStringLiteral("id"), project.id}, {QStringLiteral("name"), project.name}});
    return options;
}

void TaskDetailModel::selectProject(const QString& projectId)
{
    m_projectId = projectId;
    emit changed();
    if (m_localTaskId && m_tasks)
        m_tasks->updateProject(*m_localTaskId, projectId);
    // The board promotes to the project it holds for the task.
    if (m_localTaskId && m_board)
        m_board->taskProjectMap.insert(*m_localTaskId, projectId);
}

void TaskDetailModel::clearProject()
{
    m_projectId.reset();
    emit changed();
    if (m_localTaskId && m_tasks)
        m_tasks->updateProject(*m_localTaskId, std::nullopt);
    if (m_localTaskId && m_board)
        m_board->taskProjectMap.remove(*m_localTaskId);
}

QString TaskDetailModel::promotion() const
{
    if (m_issue.source != IssueSource::local)
        return {};
    const std::optional<data::HVProject> project = m_projectId ? projectWithId(*m_projectId) : std::nullopt;
    if (m_services.githubConnected && project && project->githubFullName())
        return QStringLiteral("enabled");
    if (!m_services.githubConnected)
        return QStringLiteral("noToken");
    if (m_projectId)
        return QStringLiteral("noRemote");
    return {};
}

void TaskDetailModel::sendToBatchDispatcher()
{
    std::optional<QString> projectName;
    if (m_projectId)
        if (const auto project = projectWithId(*m_projectId))
            projectName = project->name;
    batch::BatchDispatchService::shared().addTask(batch::ParallelTask::fromBoard(
        m_localTaskId.value_or(QString()), m_issue.title, m_issue.body, m_projectId, projectName));
    m_showBatchConfirmation = true;
    emit batchConfirmationChanged();
    // The first timer to end hides the line, as a second press does not restart it.
    QTimer::singleShot(batchConfirmationMs, this, [this] {
        m_showBatchConfirmation = false;
        emit batchConfirmationChanged();
    });
}

void TaskDetailModel::startLoad() { startDetached("taskDetail.load", load()); }

QVariantMap TaskDetailModel::issueVariant() const { return KanbanViewModel::issueVariant(m_issue); }

void TaskDetailModel::setCurrentTitle(const QString& title)
{
    // Bindings that hand back the held title are no edit.
    if (title == m_title)
        return;
    m_title = title;
    emit changed();
    m_titleSave.stop();
    if (!m_localTaskId)
        return;
    m_pendingTitle = title;
    m_titleSave.start();
}

void TaskDetailModel::saveTitleNow()
{
    m_titleSave.stop();
    if (m_localTaskId)
        writeTitle(m_title);
}

void TaskDetailModel::writeTitle(const QString& title)
{
    if (m_localTaskId && m_tasks)
        m_tasks->updateTitle(*m_localTaskId, title);
}

void TaskDetailModel::setCurrentBody(const QString& body)
{
    if (body == m_body)
        return;
    m_body = body;
    emit changed();
}

void TaskDetailModel::saveBody()
{
    if (!m_localTaskId || !m_tasks)
        return;
    const QString body = m_body;
    m_tasks->updateBody(*m_localTaskId, body);
}

void TaskDetailModel::selectPriority(int priority)
{
    const auto chosen = data::taskPriorityFromRaw(priority);
    if (!chosen)
        return;
    m_priority = *chosen;
    emit changed();
    if (m_localTaskId && m_tasks)
        m_tasks->updatePriority(*m_localTaskId, *chosen);
}

void TaskDetailModel::selectColumn(const QString& columnId)
{
    if (columnId == m_column)
        return;
    m_column = columnId;
    emit changed();
    if (m_board) {
        UnifiedIssue moved = m_issue;
        startDetached("taskDetail.move", m_board->moveIssue(moved, columnId));
    }
}

void TaskDetailModel::selectEffort(const QString& effort)
{
    m_effort = data::taskEffortFromRaw(effort);
    emit changed();
    if (m_localTaskId && m_tasks)
        m_tasks->updateEffort(*m_localTaskId, m_effort);
}

void TaskDetailModel::selectAssignee(const QString& assignee)
{
    if (assignee.isEmpty()) {
        m_assignee.reset();
        m_assignedTo.reset();
    } else {
        m_assignee = assignee;
        m_assignedTo = assignee == u"self" ? TaskAssignee::human : TaskAssignee::ai;
    }
    emit changed();
    if (m_localTaskId && m_tasks) {
        m_tasks->updateAssignee(*m_localTaskId, m_assignee);
        m_tasks->updateAssignedTo(*m_localTaskId, m_assignedTo);
    }
}

QString TaskDetailModel::assigneeDisplayName() const
{
    if (!m_assignee)
        return QStringLiteral("None");
    if (*m_assignee == u"self")
        return QStringLiteral("Myself");
    for (const engine::AgentSummary& agent : m_agents->agents())
        if (agent.id == *m_assignee)
            return agent.name.value_or(agent.id);
    return *m_assignee;
}

QVariantList TaskDetailModel::agentOptions() const { return m_agents->choices(); }

void TaskDetailModel::promote()
{
    if (m_promoting || !m_board || !m_projectId)
        return;
    const std::optional<data::HVProject> project = projectWithId(*m_projectId);
    const auto repo = project ? project->githubFullName() : std::nullopt;
    if (!repo)
        return;
    m_promoting = true;
    emit changed();
    std::optional<QString> columnLabel;
    for (const KanbanColumnData& column : m_board->columns())
        if (column.config.id == m_column)
            columnLabel = column.config.githubLabel;
    QPointer<TaskDetailModel> self(this);
    QPointer<KanbanViewModel> board(m_board);
    startDetached("taskDetail.promote", [self, board, issue = m_issue, repo = *repo, columnLabel]() -> QCoro::Task<> {
        if (!board)
            co_return;
        try {
            auto request = board->promoteToGitHub(issue, repo.first, repo.second, columnLabel);
            const github::GitHubIssue created = co_await std::move(request);
            ToastManager::shared().post(QStringLiteral("Created GitHub issue #%1").arg(created.number), QStringLiteral("success"));
            if (created.htmlURL)
                UrlOpener::shared().open(*created.htmlURL);
            // The board now shows the GitHub issue; this panel stays promoting until it goes.
        } catch (const std::exception& error) {
            ToastManager::shared().post(QStringLiteral("Failed: ") + QString::fromUtf8(error.what()), QStringLiteral("error"));
            if (self) {
                self->m_promoting = false;
                emit self->changed();
            }
        }
    });
}

QString TaskDetailModel::normalizedTag(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (begin < end && blank(text.at(begin)))
        ++begin;
    while (end > begin && blank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin).toLower().replace(u' ', u'-');
}

bool TaskDetailModel::addTag(const QString& text)
{
    const QString tag = normalizedTag(text);
    if (tag.isEmpty() || m_tags.contains(tag))
        return false;
    m_tags.append(tag);
    emit changed();
    if (m_localTaskId && m_tasks)
        m_tasks->updateTags(*m_localTaskId, m_tags);
    return true;
}

void TaskDetailModel::removeTag(const QString& tag)
{
    m_tags.removeAll(tag);
    emit changed();
    if (m_localTaskId && m_tasks)
        m_tasks->updateTags(*m_localTaskId, m_tags);
}

QVariantList TaskDetailModel::columnOptions() const
{
    QVariantList options;
    if (!m_board)
        return options;
    for (const KanbanColumnData& column : m_board->columns())
        options.append(QVariantMap{{QStringLiteral("id"), column.id},
                                   {QStringLiteral("title"), column.title},
                                   {QStringLiteral("colorHex"), column.config.colorHex}});
    return options;
}

} // namespace pellory::tasks
