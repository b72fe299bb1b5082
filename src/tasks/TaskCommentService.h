#pragma once

#include "data/database/Records.h"

#include <QCoro/QCoroTask>
#include <QHash>

namespace pellory::data {
class HVDatabase;
}

namespace pellory::tasks {

// Reads and adds task comments; the app never edits or deletes them.
class TaskCommentService {
public:
    static TaskCommentService& shared();
    explicit TaskCommentService(data::HVDatabase& database);

    // Oldest first; none (and a log line) when the read fails.
    [[nodiscard]] QCoro::Task<QList<data::HVTaskComment>> fetchComments(QString taskId);
    // Handed to the queue and not awaited.
    void addComment(const data::HVTaskComment& comment);
    // One grouped statement for all ids; tasks without comments have no entry.
    [[nodiscard]] QCoro::Task<QHash<QString, qint64>> batchCommentCounts(QStringList taskIds);

private:
    data::HVDatabase& m_database;
};

} // namespace pellory::tasks
