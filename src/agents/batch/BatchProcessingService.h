#pragma once

#include "core/async/TaskHandle.h"
#include "engine/client/BatchRecords.h"
#include "engine/client/EngineEvents.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace pellory {
class NotificationProfileManager;
namespace notifications {
class NotificationCenter;
}
namespace engine {
class EngineConnection;
class EnginePushSubscription;
}
} // namespace pellory

namespace pellory::batch {

class BatchDispatchService;

// What the listener works with; the shared instances where left empty.
struct BatchProcessingDependencies {
    BatchDispatchService* dispatch = nullptr;         // the shared queue when null
    NotificationProfileManager* profiles = nullptr;   // the shared manager when null
    std::function<notifications::NotificationCenter*()> center; // the app's centre when empty
    engine::EngineConnection* connection = nullptr;   // the shared connection when null
    std::chrono::milliseconds pollInterval = std::chrono::seconds(10);
};

// Follows the engine's batch events for the whole run of the app: the live
// status of the current batch, the last batch error, the task events for the
// dispatch queue, the results and the end-of-batch notice. It also owns the
// batch the dispatcher submitted, with its status polling, so a dispatcher
// screen opened again shows that batch and refuses a second one. Main thread only.
class BatchProcessingService : public QObject {
    Q_OBJECT
public:
    using Dependencies = BatchProcessingDependencies;

    static BatchProcessingService& shared();
    explicit BatchProcessingService(Dependencies dependencies = {}, QObject* parent = nullptr);
    ~BatchProcessingService() override;

    [[nodiscard]] const std::optional<engine::BatchStatusResponse>& liveBatchStatus() const { return m_liveStatus; }
    void setLiveBatchStatus(const std::optional<engine::BatchStatusResponse>& status);
    [[nodiscard]] const std::optional<QString>& lastBatchError() const { return m_lastError; }
    // Cleared when the user dismisses it and when a new batch is submitted.
    void clearLastBatchError();

    // Subscribes to the engine's events once; later calls do nothing.
    void startListening();
    [[nodiscard]] bool isListening() const { return m_listenTask != nullptr; }
    void handleEvent(const engine::EnginePush& push);
    // Loads the batch's results and applies them to the queue; a failure is dropped.
    QCoro::Task<> loadAndApplyResults(QString batchId);

    // The batch the dispatcher submitted and still follows.
    [[nodiscard]] const std::optional<QString>& activeBatchId() const { return m_activeBatchId; }
    // After a submission: follows `batchId` and polls its status.
    void beginBatch(const QString& batchId);
    // One status fetch of the active batch; ends the batch cycle on "ended" or "failed".
    QCoro::Task<> refreshStatus();
    [[nodiscard]] bool isPolling() const { return m_pollTask.isRunning(); }

signals:
    void liveBatchStatusChanged();
    void lastBatchErrorChanged();
    void activeBatchIdChanged();

private:
    void setActiveBatchId(const std::optional<QString>& id);
    void startPolling();
    void handleStatusChange();
    void startFetchResults();
    QCoro::Task<> fetchResults();
    void notifyEnded(const QString& body);
    BatchDispatchService& dispatch() const;

    Dependencies m_deps;
    std::unique_ptr<engine::EnginePushSubscription> m_subscription;
    std::shared_ptr<TaskHandle> m_listenTask;
    std::optional<engine::BatchStatusResponse> m_liveStatus;
    std::optional<QString> m_lastError;
    std::optional<QString> m_activeBatchId;
    TaskHandle m_pollTask;
};

// "5 tasks completed successfully.", "1 task completed successfully." or "3 succeeded · 2 failed."
[[nodiscard]] QString batchEndedBody(qint64 succeeded, qint64 errored, qint64 expired);

} // namespace pellory::batch
