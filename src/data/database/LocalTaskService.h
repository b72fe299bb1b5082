#pragma once

#include "data/database/Records.h"

#include <QCoro/QCoroTask>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

namespace pellory {
class Settings;
}

namespace pellory::data {

class DatabaseConnection;
class HVDatabase;

// A task of the app's old object store, kept only as the source of a one-time move.
struct LocalTask {
    QUuid id;
    QString title;
    QString body;
    QString column;
    qint64 priority = 1;
    QStringList labels;
    std::optional<QString> repoContext;
    std::optional<QString> projectId;
    std::optional<QString> assignee;
    QDateTime createdAt;
    QDateTime updatedAt;
};

// The old object store, as far as the move reads it.
class LegacyTaskStore {
public:
    virtual ~LegacyTaskStore() = default;
    // Every task, newest createdAt first; none when the store cannot be read.
    [[nodiscard]] virtual std::optional<QList<LocalTask>> fetchAllNewestFirst() = 0;
};

// Creates, changes, deletes and lists the local tasks (rows of tollan_tasks).
// Changes never make the caller wait: each is one write transaction handed to
// the database queue, applied in request order; a failure is printed by the
// queue and otherwise dropped. Reads are awaited and pass their error on.
// Main thread only.
class LocalTaskService {
public:
    static LocalTaskService& shared();
    LocalTaskService(HVDatabase& database, Settings* defaults);

    // The old object store; absent until the board sets it.
    LegacyTaskStore* modelContext = nullptr;

    // Moves the old object store's tasks into the database, once.
    void migrateIfNeeded();
    [[nodiscard]] static HVTask convertLegacyTask(const LocalTask& task);
    static void insertMigratedTasks(DatabaseConnection& connection, const QList<HVTask>& tasks);

    void createTask(const HVTask& task);
    // The same insert, awaited: returns once the row is stored and throws the
    // database's error when it is not; field defaults follow as above.
    struct Awaited {};
    static constexpr Awaited awaited{};
    [[nodiscard]] QCoro::Task<> createTask(const HVTask& task, Awaited);
    QCoro::Task<> applyFieldDefaults(QString taskId);

    void updateColumn(const QString& id, const QString& columnId);
    void updateProject(const QString& id, const std::optional<QString>& projectId);
    void updateAssignee(const QString& id, const std::optional<QString>& assignee);
    void updateEffort(const QString& id, std::optional<TaskEffort> effort);
    void updateDueDate(const QString& id, const std::optional<QDateTime>& dueDate);
    void updateTags(const QString& id, const QStringList& tags);
    void updateAIContext(const QString& id, const std::optional<QString>& aiContext);
    void updateReviewStatus(const QString& id, std::optional<ReviewStatus> reviewStatus);
    void updateAssignedTo(const QString& id, std::optional<TaskAssignee> assignedTo);
    void updateTitle(const QString& id, const QString& title);
    void updateBody(const QString& id, const QString& body);
    void updatePriority(const QString& id, TaskPriority priority);

    // Deletes the task's row only (its checklist, comments and values stay).
    void deleteTask(const QString& id);

    [[nodiscard]] QCoro::Task<QList<HVTask>> fetchAllTasks();
    // The same, but none while the engine has not created the task table yet
    // (a fresh database): for readers that show a failed read as no tasks.
    [[nodiscard]] QCoro::Task<QList<HVTask>> fetchAllTasksOrNone();
    [[nodiscard]] QCoro::Task<std::optional<HVTask>> fetchTask(QString id);
    [[nodiscard]] static QList<UnifiedIssue> unifiedIssues(const QList<HVTask>& tasks);

    // The defaults key of the move flag.
    static QString movedFlagKey();

private:
    void update(const QString& id, std::function<void(HVTask&)> change);

    HVDatabase& m_database;
    Settings* m_defaults;
    // Completions of queued writes check this before touching the service.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace pellory::data
