#pragma once

#include "agents/batch/ParallelTask.h"
#include "engine/client/BatchRecords.h"
#include "engine/client/EngineEvents.h"

#include <QObject>

#include <optional>

namespace pellory::batch {

// What one estimate or submission sends: the saved queued tasks' board ids and the options.
struct BatchRequest {
    QList<QString> taskIds;
    engine::BatchOptions options;
    // The local ids of the tasks the request carries, in the same order.
    QList<QString> localIds;
};

// The user's batch options.
struct BatchChoices {
    QString modelOverride; // empty: each agent's configured model
    bool includeTools = true;
    bool contextPlanning = false;
};

// "deep", "standard" or "minimal" from the complexities of the queued tasks (saved or not).
[[nodiscard]] QString contextDepth(const QList<ParallelTask>& tasks);
// The queued tasks that have a board row, in order.
[[nodiscard]] QList<ParallelTask> savedTasks(const QList<ParallelTask>& tasks);
[[nodiscard]] BatchRequest buildRequest(const QList<ParallelTask>& tasks, const BatchChoices& choices);
// The request's JSON body (the same for estimate and submit).
[[nodiscard]] QJsonObject requestBody(const BatchRequest& request);

// The dispatcher's task list, the board's hand-over list and the last
// estimate; in memory only, for the life of the application. Main thread only.
class BatchDispatchService : public QObject {
    Q_OBJECT
public:
    static BatchDispatchService& shared();
    explicit BatchDispatchService(QObject* parent = nullptr);

    [[nodiscard]] const QList<ParallelTask>& tasks() const { return m_tasks; }
    [[nodiscard]] const QList<ParallelTask>& incomingQueue() const { return m_incoming; }
    [[nodiscard]] const std::optional<engine::BatchEstimateResponse>& currentEstimate() const { return m_estimate; }
    void setCurrentEstimate(std::optional<engine::BatchEstimateResponse> estimate);

    // The board hands a task over; it shows once the screen drains the queue.
    void addTask(const ParallelTask& task);
    void drainIncomingQueue();
    void appendTask(const ParallelTask& task);
    void removeTask(const QString& id);
    void clearFinished();
    void markRunning(const QList<QString>& ids, const QString& batchId);
    void applyResult(const QString& taskDbId, const engine::BatchTaskResult& result);
    void applyEvent(const engine::EngineEventFrame& frame);

signals:
    void tasksChanged();
    void incomingQueueChanged();
    void currentEstimateChanged();

private:
    ParallelTask* firstWithDbId(const QString& taskDbId);

    QList<ParallelTask> m_tasks;
    QList<ParallelTask> m_incoming;
    std::optional<engine::BatchEstimateResponse> m_estimate;
};

} // namespace pellory::batch
