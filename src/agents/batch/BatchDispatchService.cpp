#include "agents/batch/BatchDispatchService.h"

#include "core/json/Json.h"
#include "core/text/UserCharacters.h"
#include "core/time/Clock.h"
#include "engine/client/BatchEventPayloads.h"

#include <QJsonArray>
#include <QJsonObject>

namespace pellory::batch {

QString contextDepth(const QList<ParallelTask>& tasks)
{
    bool anyQueued = false;
    bool anyMedium = false;
    for (const ParallelTask& task : tasks) {
        if (task.status != ParallelTaskStatus::queued)
            continue;
        anyQueued = true;
        if (task.complexity == BatchComplexity::complex || task.complexity == BatchComplexity::research)
            return QStringLiteral("deep");
        if (task.complexity == BatchComplexity::medium)
            anyMedium = true;
    }
    return anyMedium || !anyQueued ? QStringLiteral("standard") : QStringLiteral("minimal");
}

QList<ParallelTask> savedTasks(const QList<ParallelTask>& tasks)
{
    QList<ParallelTask> saved;
    for (const ParallelTask& task : tasks)
        if (task.status == ParallelTaskStatus::queued && task.taskDbId)
            saved.append(task);
    return saved;
}

BatchRequest buildRequest(const QList<ParallelTask>& tasks, const BatchChoices& choices)
{
    BatchRequest request;
    for (const ParallelTask& task : savedTasks(tasks)) {
        request.taskIds.append(*task.taskDbId);
        request.localIds.append(task.id);
    }
    if (!choices.modelOverride.isEmpty())
        request.options.modelOverride = choices.modelOverride;
    request.options.includeTools = choices.includeTools;
    request.options.priorityHint = QStringLiteral("cost");
    request.options.contextDepth = contextDepth(tasks);
    request.options.contextPlanning = choices.contextPlanning;
    return request;
}

QJsonObject requestBody(const BatchRequest& request)
{
    return engine::BatchSubmitRequest{request.taskIds, request.options}.toJson();
}

BatchDispatchService& BatchDispatchService::shared()
{
    static auto* instance = new BatchDispatchService();
    return *instance;
}

BatchDispatchService::BatchDispatchService(QObject* parent)
    : QObject(parent)
{
}

void BatchDispatchService::setCurrentEstimate(std::optional<engine::BatchEstimateResponse> estimate)
{
    m_estimate = std::move(estimate);
    emit currentEstimateChanged();
}

void BatchDispatchService::addTask(const ParallelTask& task)
{
    m_incoming.append(task);
    emit incomingQueueChanged();
}

void BatchDispatchService::drainIncomingQueue()
{
    if (m_incoming.isEmpty())
        return;
    m_tasks.append(m_incoming);
    m_incoming.clear();
    emit tasksChanged();
    emit incomingQueueChanged();
}

void BatchDispatchService::appendTask(const ParallelTask& task)
{
    m_tasks.append(task);
    emit tasksChanged();
}

void BatchDispatchService::removeTask(const QString& id)
{
    if (m_tasks.removeIf([&](const ParallelTask& task) { return task.id == id; }) > 0)
        emit tasksChanged();
}

void BatchDispatchService::clearFinished()
{
    if (m_tasks.removeIf([](const ParallelTask& task) { return paralleltaskstatus::isFinished(task.status); }) > 0)
        emit tasksChanged();
}

void BatchDispatchService::markRunning(const QList<QString>& ids, const QString& batchId)
{
    bool changed = false;
    for (const QString& id : ids) {
        for (ParallelTask& task : m_tasks) {
            if (task.id != id)
                continue;
            task.status = ParallelTaskStatus::running;
            task.startedAt = time::now();
            task.batchId = batchId;
            changed = true;
            break;
        }
    }
    if (changed)
        emit tasksChanged();
}

ParallelTask* BatchDispatchService::firstWithDbId(const QString& taskDbId)
{
    for (ParallelTask& task : m_tasks)
        if (task.taskDbId && *task.taskDbId == taskDbId)
            return &task;
    return nullptr;
}

void BatchDispatchService::applyResult(const QString& taskDbId, const engine::BatchTaskResult& result)
{
    ParallelTask* task = firstWithDbId(taskDbId);
    if (!task)
        return;
    task->completedAt = time::now();
    task->inputTokens = result.inputTokens;
    task->outputTokens = result.outputTokens;
    task->costUsd = result.costUsd;
    task->executingTools.clear();
    if (result.resultType == QLatin1String("succeeded")) {
        task->status = ParallelTaskStatus::completed;
        const QString content = result.content.value_or(QString());
        task->result = content.isEmpty() ? QStringLiteral("Completed") : truncatedToCharacters(content, 300);
    } else if (result.resultType == QLatin1String("canceled")) {
        task->status = ParallelTaskStatus::cancelled;
        task->result = QStringLiteral("Returned to backlog");
    } else {
        task->status = ParallelTaskStatus::failed;
        task->result = result.error.value_or(result.resultType);
    }
    emit tasksChanged();
}

void BatchDispatchService::applyEvent(const engine::EngineEventFrame& frame)
{
    if (frame.event == QLatin1String("batch.task.tools_executing")) {
        const auto payload = engine::payloadOf<engine::BatchTaskToolsExecutingPayload>(frame);
        if (!payload)
            return;
        ParallelTask* task = firstWithDbId(payload->taskId);
        if (!task)
            return;
        task->status = ParallelTaskStatus::toolsRunning;
        task->executingTools.clear();
        for (const auto& call : payload->toolCalls)
            task->executingTools.append(call.name);
        emit tasksChanged();
    } else if (frame.event == QLatin1String("batch.task.completed")) {
        const auto payload = engine::payloadOf<engine::BatchTaskCompletedPayload>(frame);
        if (!payload)
            return;
        engine::BatchTaskResult result;
        result.taskId = payload->taskId;
        result.resultType = payload->resultType;
        result.content = payload->content;
        result.error = payload->error;
        result.inputTokens = payload->inputTokens;
        result.outputTokens = payload->outputTokens;
        result.costUsd = payload->costUsd;
        applyResult(payload->taskId, result);
    } else if (frame.event == QLatin1String("batch.canceling")) {
        const auto values = engine::payloadOf<QMap<QString, QString>>(frame);
        if (!values || !values->contains(QStringLiteral("batch_id")))
            return;
        const QString batchId = values->value(QStringLiteral("batch_id"));
        bool changed = false;
        for (ParallelTask& task : m_tasks) {
            if (task.batchId == batchId && task.status == ParallelTaskStatus::running) {
                task.status = ParallelTaskStatus::cancelled;
                task.result = QStringLiteral("Cancelling…");
                changed = true;
            }
        }
        if (changed)
            emit tasksChanged();
    }
}

} // namespace pellory::batch
