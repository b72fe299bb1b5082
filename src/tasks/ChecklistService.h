#pragma once

#include "data/database/Records.h"

#include <QCoro/QCoroTask>
#include <QHash>

#include <utility>

namespace pellory::data {
class DatabaseConnection;
class HVDatabase;
}

namespace pellory::tasks {

// (done, total) per task id.
using ChecklistProgress = QHash<QString, std::pair<qint64, qint64>>;

// Reads and changes task checklists. Writes are handed to the database queue
// and never awaited; a failure only shows in the queue's log line.
class ChecklistService {
public:
    static ChecklistService& shared();
    explicit ChecklistService(data::HVDatabase& database);

    // The task's items by order; none (and a log line) when the read fails.
    [[nodiscard]] QCoro::Task<QList<data::HVChecklistItem>> fetchItems(QString taskId);
    // Appends after the largest stored order. The returned item carries order 0,
    // not the stored one.
    data::HVChecklistItem addItem(const QString& taskId, const QString& text);
    void toggleItem(const QString& itemId);
    void deleteItem(const QString& itemId);
    // One grouped statement for all ids; tasks without items have no entry.
    [[nodiscard]] QCoro::Task<ChecklistProgress> batchProgress(QStringList taskIds);

    // The insert of addItem, for callers that already hold a write transaction.
    static void insertAtEnd(data::DatabaseConnection& connection, data::HVChecklistItem item);

private:
    data::HVDatabase& m_database;
};

} // namespace pellory::tasks
