#include "tasks/TaskCommentService.h"

#include "data/database/HVDatabase.h"
#include "data/database/RecordStore.h"
#include "tasks/ServiceLog.h"

namespace pellory::tasks {

using namespace data;

TaskCommentService& TaskCommentService::shared()
{
    static TaskCommentService service(HVDatabase::shared());
    return service;
}

TaskCommentService::TaskCommentService(HVDatabase& database)
    : m_database(database)
{
}

QCoro::Task<QList<HVTaskComment>> TaskCommentService::fetchComments(QString taskId)
{
    // A named block: GCC 12 destroys a capturing temporary twice inside `co_await`.
    auto block = [taskId](DatabaseConnection& connection) {
        QList<HVTaskComment> comments;
        connection.forEachRow(QStringLiteral("SELECT * FROM task_comments WHERE task_id = ? ORDER BY created_at ASC"),
                              {storedText(taskId)}, [&comments](const DatabaseRow& row) {
                                  comments.append(HVTaskComment::fromRow(row));
                                  return true;
                              });
        return comments;
    };
    std::optional<QList<HVTaskComment>> result;
    try {
        result = co_await m_database.dbQueue().readAsync(std::move(block));
    } catch (const std::exception& error) {
        logServiceError("TaskCommentService", "fetchComments", error);
    }
    co_return result ? std::move(*result) : QList<HVTaskComment>();
}

void TaskCommentService::addComment(const HVTaskComment& comment)
{
    m_database.writeAsync([comment](DatabaseConnection& connection) { insertRecord(connection, comment); });
}

QCoro::Task<QHash<QString, qint64>> TaskCommentService::batchCommentCounts(QStringList taskIds)
{
    if (taskIds.isEmpty())
        co_return QHash<QString, qint64>();
    QStringList marks;
    QVariantList arguments;
    for (const QString& id : taskIds) {
        marks.append(QStringLiteral("?"));
        arguments.append(storedText(id));
    }
    const QString sql = QStringLiteral("SELECT task_id, COUNT(*) as cnt\nFROM task_comments\nWHERE task_id IN (")
                        + marks.join(QStringLiteral(", ")) + QStringLiteral(")\nGROUP BY task_id");
    // A named block: GCC 12 destroys a capturing temporary twice inside `co_await`.
    auto block = [sql, arguments](DatabaseConnection& connection) {
        QHash<QString, qint64> counts;
        connection.forEachRow(sql, arguments, [&counts](const DatabaseRow& row) {
            counts.insert(row.text(QStringLiteral("task_id")), row.integer(QStringLiteral("cnt")));
            return true;
        });
        return counts;
    };
    std::optional<QHash<QString, qint64>> result;
    try {
        result = co_await m_database.dbQueue().readAsync(std::move(block));
    } catch (const std::exception& error) {
        logServiceError("TaskCommentService", "batchCommentCounts", error);
    }
    co_return result ? std::move(*result) : QHash<QString, qint64>();
}

} // namespace pellory::tasks
