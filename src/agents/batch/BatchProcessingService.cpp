#include "agents/batch/BatchProcessingService.h"

#include "agents/batch/BatchDispatchService.h"
#include "core/async/Wait.h"
#include "engine/client/BatchEventPayloads.h"
#include "engine/client/EnginePushSubscription.h"
#include "engine/client/MarrowbyAPI.h"
#include "platform/notifications/NotificationCenter.h"
#include "state/NotificationProfileManager.h"

namespace pellory::batch {

QString batchEndedBody(qint64 succeeded, qint64 errored, qint64 expired)
{
    const qint64 failed = errored + expired;
    if (failed > 0)
        return QStringLiteral("%1 succeeded · %2 failed.").arg(succeeded).arg(failed);
    return succeeded == 1 ? QStringLiteral("1 task completed successfully.")
                          : QStringLiteral("%1 tasks completed successfully.").arg(succeeded);
}

BatchProcessingService& BatchProcessingService::shared()
{
    static auto* instance = new BatchProcessingService();
    return *instance;
}

BatchProcessingService::BatchProcessingService(Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , m_deps(std::move(dependencies))
    , m_subscription(std::make_unique<engine::EnginePushSubscription>(m_deps.connection))
{
    connect(this, &BatchProcessingService::liveBatchStatusChanged, this, &BatchProcessingService::handleStatusChange);
}

BatchProcessingService::~BatchProcessingService() = default;

BatchDispatchService& BatchProcessingService::dispatch() const
{
    return m_deps.dispatch ? *m_deps.dispatch : BatchDispatchService::shared();
}

void BatchProcessingService::setLiveBatchStatus(const std::optional<engine::BatchStatusResponse>& status)
{
    if (status == m_liveStatus)
        return;
    m_liveStatus = status;
    emit liveBatchStatusChanged();
}

void BatchProcessingService::clearLastBatchError()
{
    if (!m_lastError)
        return;
    m_lastError.reset();
    emit lastBatchErrorChanged();
}

void BatchProcessingService::startListening()
{
    if (m_listenTask)
        return;
    QPointer<BatchProcessingService> self(this);
    m_listenTask = m_subscription->start([self](engine::EnginePush push) -> QCoro::Task<> {
        if (self)
            self->handleEvent(push);
        co_return;
    });
}

void BatchProcessingService::handleEvent(const engine::EnginePush& push)
{
    const engine::EngineEventFrame* frame = push.frame();
    if (!frame)
        return;
    const QString& name = frame->event;
    if (name == QLatin1String("batch.progress")) {
        const auto payload = engine::payloadOf<engine::BatchProgressPayload>(*frame);
        if (!payload)
            return;
        engine::BatchStatusResponse status;
        status.batchId = payload->batchId;
        status.status = QStringLiteral("in_progress");
        status.succeeded = payload->succeeded;
        status.errored = payload->errored;
        status.expired = payload->expired;
        status.processing = payload->processing;
        setLiveBatchStatus(status);
    } else if (name == QLatin1String("batch.task.tools_executing") || name == QLatin1String("batch.task.completed")) {
        dispatch().applyEvent(*frame);
    } else if (name == QLatin1String("batch.canceling")) {
        dispatch().applyEvent(*frame);
        const auto values = engine::payloadOf<QMap<QString, QString>>(*frame);
        if (!values)
            return;
        engine::BatchStatusResponse status;
        status.batchId = values->value(QStringLiteral("batch_id"), QStringLiteral("unknown"));
        status.status = QStringLiteral("canceling");
        if (m_liveStatus) {
            status.succeeded = m_liveStatus->succeeded;
            status.errored = m_liveStatus->errored;
            status.expired = m_liveStatus->expired;
        }
        setLiveBatchStatus(status);
    } else if (name == QLatin1String("batch.ended")) {
        const auto payload = engine::payloadOf<engine::BatchEndedPayload>(*frame);
        if (!payload)
            return;
        engine::BatchStatusResponse status;
        status.batchId = payload->batchId;
        status.status = QStringLiteral("ended");
        status.succeeded = payload->succeeded;
        status.errored = payload->errored;
        status.expired = payload->expired;
        status.canceled = payload->canceled;
        setLiveBatchStatus(status);
        startDetached("BatchProcessingService.loadAndApplyResults", loadAndApplyResults(payload->batchId));
        notifyEnded(batchEndedBody(payload->succeeded, payload->errored, payload->expired));
    } else if (name == QLatin1String("batch.error")) {
        const auto payload = engine::payloadOf<engine::BatchErrorPayload>(*frame);
        if (!payload || m_lastError == payload->error)
            return;
        m_lastError = payload->error;
        emit lastBatchErrorChanged();
    }
}

void BatchProcessingService::notifyEnded(const QString& body)
{
    NotificationProfileManager& profiles = m_deps.profiles ? *m_deps.profiles : NotificationProfileManager::shared();
    if (!profiles.shouldNotify(NotificationEvent::batchCompleted))
        return;
    notifications::NotificationCenter* center = m_deps.center ? m_deps.center() : notifications::NotificationCenter::current();
    if (!center)
        return;
    QPointer<notifications::NotificationCenter> guarded(center);
    center->requestAuthorization([guarded, body](bool granted) {
        if (guarded)
            NotificationProfileManager::postNow(granted, QStringLiteral("Batch processing complete"), body, guarded);
    });
}

QCoro::Task<> BatchProcessingService::loadAndApplyResults(QString batchId)
{
    QPointer<BatchProcessingService> self(this);
    engine::BatchResultsResponse response;
    try {
        response = co_await engine::MarrowbyAPI::Batch::results(batchId);
    } catch (const std::exception&) {
        co_return;
    }
    if (!self)
        co_return;
    for (const auto& result : response.results)
        self->dispatch().applyResult(result.taskId, result);
}

void BatchProcessingService::setActiveBatchId(const std::optional<QString>& id)
{
    if (id == m_activeBatchId)
        return;
    m_activeBatchId = id;
    emit activeBatchIdChanged();
}

void BatchProcessingService::beginBatch(const QString& batchId)
{
    setActiveBatchId(batchId);
    startPolling();
}

void BatchProcessingService::startPolling()
{
    QPointer<BatchProcessingService> self(this);
    const auto interval = m_deps.pollInterval;
    m_pollTask = TaskHandle::start("BatchProcessingService.poll", [self, interval](std::stop_token stop) -> QCoro::Task<> {
        while (!stop.stop_requested()) {
            co_await sleepFor(interval, stop);
            if (stop.stop_requested() || !self)
                co_return;
            co_await self->refreshStatus();
            if (stop.stop_requested() || !self)
                co_return;
            const auto& live = self->liveBatchStatus();
            if (live && (live->isEnded() || live->isFailed() || live->isCanceling()))
                co_return;
        }
    });
}

QCoro::Task<> BatchProcessingService::refreshStatus()
{
    if (!m_activeBatchId)
        co_return;
    QPointer<BatchProcessingService> self(this);
    const QString batchId = *m_activeBatchId;
    engine::BatchStatusResponse fetched;
    try {
        fetched = co_await engine::MarrowbyAPI::Batch::status(batchId);
    } catch (const std::exception&) {
        co_return;
    }
    if (!self)
        co_return;
    if (!self->m_liveStatus)
        self->setLiveBatchStatus(fetched);
    if (fetched.isEnded()) {
        self->m_pollTask.cancel();
        self->startFetchResults();
    } else if (fetched.isFailed()) {
        self->m_pollTask.cancel();
        self->setActiveBatchId(std::nullopt);
    }
}

void BatchProcessingService::handleStatusChange()
{
    if (!m_liveStatus || !(m_liveStatus->isEnded() || m_liveStatus->isFailed() || m_liveStatus->isCanceling()))
        return;
    m_pollTask.cancel();
    if (m_liveStatus->isEnded())
        startFetchResults();
    else if (m_liveStatus->isFailed())
        setActiveBatchId(std::nullopt);
}

void BatchProcessingService::startFetchResults()
{
    // Its own task: the poll task that found "ended" is cancelled meanwhile.
    startDetached("BatchProcessingService.fetchResults", fetchResults());
}

QCoro::Task<> BatchProcessingService::fetchResults()
{
    if (!m_activeBatchId)
        co_return;
    QPointer<BatchProcessingService> self(this);
    const QString batchId = *m_activeBatchId;
    std::optional<engine::BatchResultsResponse> response;
    try {
        response = co_await engine::MarrowbyAPI::Batch::results(batchId);
    } catch (const std::exception&) {
    }
    if (!self)
        co_return;
    if (response)
        for (const auto& result : response->results)
            self->dispatch().applyResult(result.taskId, result);
    if (self->m_activeBatchId == batchId)
        self->setActiveBatchId(std::nullopt);
}

} // namespace pellory::batch
