#include "tasks/ChecklistService.h"

#include "data/database/HVDatabase.h"
#include "data/database/RecordStore.h"
#include "tasks/ServiceLog.h"

#include <QUuid>

namespace pellory::tasks {

using namespace data;

ChecklistService& ChecklistService::shared()
{
    static ChecklistService service(HVDatabase::shared());
    return service;
}

ChecklistService::ChecklistService(HVDatabase& database)
    : m_database(database)
{
}

QCoro::Task<QList<HVChecklistItem>> ChecklistService::fetchItems(QString taskId)
{
    // A named block: GCC 12 destroys a capturing temporary twice inside `co_await`.
    auto block = [taskId](DatabaseConnection& connection) {
        QList<HVChecklistItem> items;
        connection.forEachRow(QStringLiteral("SELECT * FROM checklist_items WHERE task_id = ? ORDER BY sort_order ASC"),
                              {storedText(taskId)}, [&items](const DatabaseRow& row) {
                                  items.append(HVChecklistItem::fromRow(row));
                                  return true;
                              });
        return items;
    };
    std::optional<QList<HVChecklistItem>> result;
    try {
        result = co_await m_database.dbQueue().readAsync(std::move(block));
    } catch (const std::exception& error) {
        logServiceError("ChecklistService", "fetchItems", error);
    }
    co_return result ? std::move(*result) : QList<HVChecklistItem>();
}

void ChecklistService::insertAtEnd(DatabaseConnection& connection, HVChecklistItem item)
{
    const auto row = connection.fetchOne(
        QStringLiteral("SELECT COALESCE(MAX(sort_order), -1) FROM checklist_items WHERE task_id = ?"),
        {storedText(item.taskId)});
    qint64 largest = -1;
    if (row && !row->values().isEmpty())
        largest = variantAsInteger(row->values().first()).value_or(-1);
    item.order = largest + 1;
    insertRecord(connection, item);
}

HVChecklistItem ChecklistService::addItem(const QString& taskId, const QString& text)
{
    HVChecklistItem item;
    item.id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    item.taskId = taskId;
    item.text = text;
    item.isDone = false;
    item.order = 0;
    item.createdAt = QDateTime::currentDateTimeUtc();
    m_database.writeAsync([item](DatabaseConnection& connection) { insertAtEnd(connection, item); });
    return item;
}

void ChecklistService::toggleItem(const QString& itemId)
{
    m_database.writeAsync([itemId](DatabaseConnection& connection) {
        connection.execute(QStringLiteral("UPDATE checklist_items SET is_done = NOT is_done WHERE id = ?"),
                           {storedText(itemId)});
    });
}

void ChecklistService::deleteItem(const QString& itemId)
{
    m_database.writeAsync([itemId](DatabaseConnection& connection) {
        connection.execute(QStringLiteral("DELETE FROM checklist_items WHERE id = ?"), {storedText(itemId)});
    });
}

QCoro::Task<ChecklistProgress> ChecklistService::batchProgress(QStringList taskIds)
{
    if (taskIds.isEmpty())
        co_return ChecklistProgress();
    QStringList marks;
    QVariantList arguments;
    for (const QString& id : taskIds) {
        marks.append(QStringLiteral("?"));
        arguments.append(storedText(id));
    }
    const QString sql = QStringLiteral("SELECT task_id,\n       COUNT(*) as total,\n       SUM(CASE WHEN is_done = 1 "
                                       "THEN 1 ELSE 0 END) as done\nFROM checklist_items\nWHERE task_id IN (")
                        + marks.join(QStringLiteral(", ")) + QStringLiteral(")\nGROUP BY task_id");
    // A named block: GCC 12 destroys a capturing temporary twice inside `co_await`.
    auto block = [sql, arguments](DatabaseConnection& connection) {
        ChecklistProgress progress;
        connection.forEachRow(sql, arguments, [&progress](const DatabaseRow& row) {
            progress.insert(row.text(QStringLiteral("task_id")),
                            {row.integer(QStringLiteral("done")), row.integer(QStringLiteral("total"))});
            return true;
        });
        return progress;
    };
    std::optional<ChecklistProgress> result;
    try {
        result = co_await m_database.dbQueue().readAsync(std::move(block));
    } catch (const std::exception& error) {
        logServiceError("ChecklistService", "batchProgress", error);
    }
    co_return result ? std::move(*result) : ChecklistProgress();
}

} // namespace pellory::tasks
