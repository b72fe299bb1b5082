#include "tasks/TaskDetailModel.h"

#include "core/async/TaskHandle.h"
#include "data/database/LocalTaskService.h"
#include "tasks/KanbanViewModel.h"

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
    m_titleSave.setSingleShot(true);
    m_titleSave.setTimerType(Qt::PreciseTimer);
    m_titleSave.setInterval(titleSaveDelayMs);
    connect(&m_titleSave, &QTimer::timeout, this, [this] { writeTitle(m_pendingTitle); });
}

QCoro::Task<> TaskDetailModel::load()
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
    m_column = row->columnId;
    m_effort = row->effort;
    m_assignee = row->assignee;
    m_assignedTo = row->assignedTo;
    m_priority = data::taskPriorityFromRaw(row->priority).value_or(TaskPriority::medium);
    m_tags = row->tags;
    m_body = row->body;
    emit changed();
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
    return *m_assignee == u"self" ? QStringLiteral("Myself") : *m_assignee;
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
