#include "data/database/LocalTaskService.h"

#include "core/async/TaskHandle.h"
#include "data/database/CustomFieldService.h"
#include "data/database/HVDatabase.h"
#include "data/database/RecordStore.h"

#include "core/settings/Settings.h"

namespace pellory::data {

LocalTaskService& LocalTaskService::shared()
{
    static LocalTaskService instance(HVDatabase::shared(), &Settings::app());
    return instance;
}

LocalTaskService::LocalTaskService(HVDatabase& database, Settings* defaults)
    : m_database(database), m_defaults(defaults)
{
}

QString LocalTaskService::movedFlagKey() { return QStringLiteral("localTasks.movedToSharedDatabase.v1"); }

void LocalTaskService::migrateIfNeeded()
{
    if (m_defaults && m_defaults->value(movedFlagKey(), false))
        return;
    QList<HVTask> tasks;
    if (modelContext) {
        if (const auto legacy = modelContext->fetchAllNewestFirst()) {
            for (const LocalTask& task : *legacy)
                tasks.append(convertLegacyTask(task));
        }
    }
    if (!tasks.isEmpty()) {
        m_database.writeAsync(
            [tasks](DatabaseConnection& connection) { insertMigratedTasks(connection, tasks); });
    }
    // Set at once: a failed move is not tried again.
    if (m_defaults)
        m_defaults->setValue(movedFlagKey(), true);
}

HVTask LocalTaskService::convertLegacyTask(const LocalTask& task)
{
    HVTask converted;
    converted.id = task.id.toString(QUuid::WithoutBraces).toUpper();
    converted.projectId = task.projectId;
    converted.title = task.title;
    converted.body = task.body;
    converted.columnId = task.column;
    converted.priority = task.priority;
    converted.labels = task.labels;
    converted.assignee = task.assignee;
    converted.source = QStringLiteral("local");
    converted.createdAt = task.createdAt;
    converted.updatedAt = task.updatedAt;
    return converted;
}

void LocalTaskService::insertMigratedTasks(DatabaseConnection& connection, const QList<HVTask>& tasks)
{
    for (const HVTask& task : tasks)
        insertRecord(connection, task, ConflictResolution::ignore);
}

void LocalTaskService::createTask(const HVTask& task)
{
    const QString taskId = task.id;
    m_database.writeAsync([task](DatabaseConnection& connection) { insertRecord(connection, task); },
                          [this, taskId, alive = std::weak_ptr<bool>(m_alive)] {
                              if (alive.lock())
                                  startDetached("applyFieldDefaults", applyFieldDefaults(taskId));
                          });
}

QCoro::Task<> LocalTaskService::createTask(const HVTask& task, Awaited)
{
    // Copied before the first suspension: the caller's row need not outlive the insert.
    const HVTask row = task;
    const std::weak_ptr<bool> alive = m_alive;
    const QString taskId = row.id;
    // The block only points at the row: GCC 12 destroys a coroutine's by-value
    // argument twice when the awaited insert throws, so it must own nothing.
    const HVTask* stored = &row;
    co_await m_database.dbQueue().writeAsync([stored](DatabaseConnection& connection) { insertRecord(connection, *stored); });
    if (alive.lock())
        startDetached("applyFieldDefaults", applyFieldDefaults(taskId));
}

QCoro::Task<> LocalTaskService::applyFieldDefaults(QString taskId)
{
    const std::weak_ptr<bool> alive = m_alive;
    const QList<HVCustomField> fields = co_await CustomFieldService::fetchFields(m_database);
    if (!alive.lock())
        co_return;
    for (const HVCustomField& field : fields) {
        if (!field.defaultValue || field.defaultValue->isEmpty())
            continue;
        m_database.writeAsync([taskId, fieldId = field.id, value = *field.defaultValue](DatabaseConnection& connection) {
            CustomFieldService::setValue(connection, taskId, fieldId, value);
        });
    }
}

void LocalTaskService::update(const QString& id, std::function<void(HVTask&)> change)
{
    m_database.writeAsync([id, change = std::move(change)](DatabaseConnection& connection) {
        auto task = fetchRecord<HVTask>(connection, id);
        if (!task)
            return;
        change(*task);
        task->updatedAt = QDateTime::currentDateTimeUtc();
        updateWithExistingColumns(connection, *task);
    });
}

void LocalTaskService::updateColumn(const QString& id, const QString& columnId)
{
    update(id, [columnId](HVTask& task) { task.columnId = columnId; });
}

void LocalTaskService::updateProject(const QString& id, const std::optional<QString>& projectId)
{
    update(id, [projectId](HVTask& task) { task.projectId = projectId; });
}

void LocalTaskService::updateAssignee(const QString& id, const std::optional<QString>& assignee)
{
    update(id, [assignee](HVTask& task) { task.assignee = assignee; });
}

void LocalTaskService::updateEffort(const QString& id, std::optional<TaskEffort> effort)
{
    update(id, [effort](HVTask& task) { task.effort = effort; });
}

void LocalTaskService::updateDueDate(const QString& id, const std::optional<QDateTime>& dueDate)
{
    update(id, [dueDate](HVTask& task) { task.dueDate = dueDate; });
}

void LocalTaskService::updateTags(const QString& id, const QStringList& tags)
{
    update(id, [tags](HVTask& task) { task.tags = tags; });
}

void LocalTaskService::updateAIContext(const QString& id, const std::optional<QString>& aiContext)
{
    update(id, [aiContext](HVTask& task) { task.aiContext = aiContext; });
}

void LocalTaskService::updateReviewStatus(const QString& id, std::optional<ReviewStatus> reviewStatus)
{
    update(id, [reviewStatus](HVTask& task) { task.reviewStatus = reviewStatus; });
}

void LocalTaskService::updateAssignedTo(const QString& id, std::optional<TaskAssignee> assignedTo)
{
    update(id, [assignedTo](HVTask& task) { task.assignedTo = assignedTo; });
}

void LocalTaskService::updateBody(const QString& id, const QString& body)
{
    update(id, [body](HVTask& task) { task.body = body; });
}

void LocalTaskService::updateTitle(const QString& id, const QString& title)
{
    update(id, [title](HVTask& task) { task.title = title; });
}

void LocalTaskService::updatePriority(const QString& id, TaskPriority priority)
{
    update(id, [priority](HVTask& task) { task.priority = rawValue(priority); });
}

void LocalTaskService::deleteTask(const QString& id)
{
    m_database.writeAsync([id](DatabaseConnection& connection) { (void)deleteRecord<HVTask>(connection, id); });
}

QCoro::Task<QList<HVTask>> LocalTaskService::fetchAllTasks()
{
    co_return co_await m_database.dbQueue().readAsync([](DatabaseConnection& connection) {
        return fetchAllRecords<HVTask>(connection, {RecordOrder{QStringLiteral("created_at"), true}});
    });
}

QCoro::Task<QList<HVTask>> LocalTaskService::fetchAllTasksOrNone()
{
    // Checked rather than caught: a fresh database is the common case at start-up.
    auto block = [](DatabaseConnection& connection) {
        if (!connection.tableExists(HVTask::tableName()))
            return QList<HVTask>();
        return fetchAllRecords<HVTask>(connection, {RecordOrder{QStringLiteral("created_at"), true}});
    };
    auto tasks = co_await m_database.dbQueue().readAsync(std::move(block));
    co_return tasks;
}

QCoro::Task<std::optional<HVTask>> LocalTaskService::fetchTask(QString id)
{
    // A named block: GCC 12 destroys a capturing temporary twice inside `co_return co_await`.
    auto block = [id](DatabaseConnection& connection) { return fetchRecord<HVTask>(connection, id); };
    auto task = co_await m_database.dbQueue().readAsync(std::move(block));
    co_return task;
}

QList<UnifiedIssue> LocalTaskService::unifiedIssues(const QList<HVTask>& tasks)
{
    QList<UnifiedIssue> issues;
    issues.reserve(tasks.size());
    for (const HVTask& task : tasks)
        issues.append(task.toUnifiedIssue());
    return issues;
}

} // namespace pellory::data
