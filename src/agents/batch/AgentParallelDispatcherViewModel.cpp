#include "agents/batch/AgentParallelDispatcherViewModel.h"

#include "agents/batch/BatchProcessingService.h"
#include "agents/batch/BatchSheetModels.h"
#include "core/async/TaskHandle.h"
#include "data/database/HVDatabase.h"
#include "data/database/RecordStore.h"
#include "engine/client/EngineErrors.h"
#include "engine/client/MarrowbyAPI.h"

#include <QLocale>
#include <QPointer>

namespace pellory::batch {

namespace {

bool isNoBatchProvider(const std::exception& error)
{
    const auto* response = dynamic_cast<const engine::EngineResponseError*>(&error);
    return response && response->statusCode() == 503 && response->code() == QLatin1String("no_batch_provider");
}

QString describe(const std::exception& error)
{
    return QString::fromUtf8(error.what());
}

QCoro::Task<QList<data::HVProject>> loadProjectsFromDatabase()
{
    co_return co_await data::HVDatabase::shared().dbQueue().readAsync([](data::DatabaseConnection& connection) {
        return data::fetchAllRecords<data::HVProject>(connection);
    });
}

} // namespace

AgentParallelDispatcherViewModel::AgentParallelDispatcherViewModel(QObject* parent)
    : AgentParallelDispatcherViewModel(nullptr, nullptr, parent)
{
}

AgentParallelDispatcherViewModel::AgentParallelDispatcherViewModel(BatchDispatchService* dispatch,
                                                                   BatchProcessingService* processing, QObject* parent)
    : QObject(parent)
    , m_dispatch(dispatch ? dispatch : &BatchDispatchService::shared())
    , m_processing(processing ? processing : &BatchProcessingService::shared())
    , m_queue(new ParallelTaskListModel(this))
    , m_running(new ParallelTaskListModel(this))
    , m_done(new ParallelTaskListModel(this))
    , m_projectsLoader(loadProjectsFromDatabase)
{
    connect(m_dispatch, &BatchDispatchService::tasksChanged, this, &AgentParallelDispatcherViewModel::rebuild);
    connect(m_dispatch, &BatchDispatchService::currentEstimateChanged, this,
            &AgentParallelDispatcherViewModel::stateChanged);
    connect(m_processing, &BatchProcessingService::liveBatchStatusChanged, this,
            &AgentParallelDispatcherViewModel::stateChanged);
    connect(m_processing, &BatchProcessingService::lastBatchErrorChanged, this,
            &AgentParallelDispatcherViewModel::stateChanged);
    connect(m_processing, &BatchProcessingService::activeBatchIdChanged, this,
            &AgentParallelDispatcherViewModel::stateChanged);
    rebuild();
}

void AgentParallelDispatcherViewModel::rebuild()
{
    QList<ParallelTask> queued, running, done;
    for (const ParallelTask& task : m_dispatch->tasks()) {
        if (task.status == ParallelTaskStatus::queued)
            queued.append(task);
        else if (task.status == ParallelTaskStatus::running || task.status == ParallelTaskStatus::toolsRunning)
            running.append(task);
        else
            done.append(task);
    }
    QHash<QString, int> groups;
    for (const ParallelTask& task : queued)
        groups[task.agentName.value_or(QStringLiteral("unassigned"))] += 1;
    m_queue->setTasks(queued, groups);
    m_running->setTasks(running);
    m_done->setTasks(done);
    emit tasksChanged();
    emit stateChanged();
}

QHash<QString, int> AgentParallelDispatcherViewModel::agentGroups() const
{
    QHash<QString, int> groups;
    for (const ParallelTask& task : queued())
        groups[task.agentName.value_or(QStringLiteral("unassigned"))] += 1;
    return groups;
}

int AgentParallelDispatcherViewModel::savedCount() const
{
    return int(savedTasks(queued()).size());
}

bool AgentParallelDispatcherViewModel::hasCacheSharing() const
{
    const auto groups = agentGroups();
    return std::any_of(groups.cbegin(), groups.cend(), [](int count) { return count >= 2; });
}

QString AgentParallelDispatcherViewModel::contextDepth() const
{
    return batch::contextDepth(m_dispatch->tasks());
}

bool AgentParallelDispatcherViewModel::canSubmit() const
{
    return savedCount() >= 3 && !m_isSubmitting && !m_processing->activeBatchId();
}

QString AgentParallelDispatcherViewModel::submitToolTip() const
{
    const int saved = savedCount();
    if (saved < 3) {
        const int missing = 3 - saved;
        return QStringLiteral("Need %1 more saved task%2 — minimum 3 required")
            .arg(missing)
            .arg(missing == 1 ? QString() : QStringLiteral("s"));
    }
    return m_processing->activeBatchId() ? QStringLiteral("A batch is already in progress") : QString();
}

bool AgentParallelDispatcherViewModel::showEstimateButton() const
{
    return !m_processing->activeBatchId() && queuedCount() > 0;
}

void AgentParallelDispatcherViewModel::setShowBatchBanner(bool show)
{
    if (show == m_showBatchBanner)
        return;
    m_showBatchBanner = show;
    emit stateChanged();
}

QString AgentParallelDispatcherViewModel::errorMessage() const
{
    if (m_submitError)
        return *m_submitError;
    return m_processing->lastBatchError().value_or(QString());
}

QString AgentParallelDispatcherViewModel::activeBatchId() const
{
    return m_processing->activeBatchId().value_or(QString());
}

int AgentParallelDispatcherViewModel::progressPhase() const
{
    const auto& live = m_processing->liveBatchStatus();
    if (!live)
        return 7;
    const QString& s = live->status;
    if (s == QLatin1String("ended"))
        return 1;
    if (s == QLatin1String("failed"))
        return 2;
    if (s == QLatin1String("canceling"))
        return 3;
    if (s == QLatin1String("processing_tools"))
        return 4;
    if (s == QLatin1String("assembling"))
        return 5;
    if (s == QLatin1String("submitted"))
        return 6;
    return 7;
}

QString AgentParallelDispatcherViewModel::progressText() const
{
    switch (progressPhase()) {
    case 1: return QStringLiteral("Batch complete");
    case 2: return QStringLiteral("Batch failed");
    case 3: return QStringLiteral("Cancelling batch…");
    case 4: return QStringLiteral("Running tool follow-ups…");
    case 5: return QStringLiteral("Assembling tasks…");
    case 6: return QStringLiteral("Submitted to provider — awaiting processing");
    default: return QStringLiteral("Batch in progress");
    }
}

QString AgentParallelDispatcherViewModel::progressCounts() const
{
    const auto& live = m_processing->liveBatchStatus();
    if (!live)
        return {};
    switch (progressPhase()) {
    case 1: {
        QString line = QStringLiteral("· %1 succeeded").arg(live->succeeded);
        const qint64 failed = live->errored + live->expired;
        if (failed >= 1)
            line += QStringLiteral(", %1 failed").arg(failed);
        return line;
    }
    case 4: return QStringLiteral("· %1 done").arg(live->succeeded);
    case 7: return QStringLiteral("· %1 processing · %2 done").arg(live->processing).arg(live->succeeded);
    default: return {};
    }
}

QString AgentParallelDispatcherViewModel::abbreviatedBatchId() const
{
    return activeBatchId().left(20) + QStringLiteral("…");
}

bool AgentParallelDispatcherViewModel::showEstimate() const
{
    return m_dispatch->currentEstimate().has_value() && !m_processing->activeBatchId();
}

QString AgentParallelDispatcherViewModel::estimateLine1() const
{
    const auto& estimate = m_dispatch->currentEstimate();
    return estimate ? QStringLiteral("Estimated cost: $") + QString::number(estimate->estimatedCostUsd, 'f', 4) : QString();
}

QString AgentParallelDispatcherViewModel::estimateLine2() const
{
    const auto& estimate = m_dispatch->currentEstimate();
    if (!estimate)
        return {};
    const QLocale locale;
    return locale.toString(estimate->estimatedInputTokens) + QStringLiteral(" input · ")
        + locale.toString(estimate->estimatedOutputTokens) + QStringLiteral(" output · ") + estimate->pricingNote;
}

bool AgentParallelDispatcherViewModel::queueNeedsMore() const
{
    return queuedCount() == 1 || queuedCount() == 2;
}

QString AgentParallelDispatcherViewModel::queueBadge() const
{
    return queueNeedsMore() ? QStringLiteral("%1/3 min").arg(savedCount()) : QString::number(queuedCount());
}

QString AgentParallelDispatcherViewModel::unsavedWarning() const
{
    const int unsaved = queuedCount() - savedCount();
    if (unsaved < 1)
        return {};
    return QStringLiteral("%1 task%2 not yet saved to the project board — they won't be dispatched.")
        .arg(unsaved)
        .arg(unsaved == 1 ? QString() : QStringLiteral("s"));
}

void AgentParallelDispatcherViewModel::setModelOverride(const QString& model)
{
    if (model == m_choices.modelOverride)
        return;
    m_choices.modelOverride = model;
    emit optionsChanged();
}

void AgentParallelDispatcherViewModel::setIncludeTools(bool include)
{
    if (include == m_choices.includeTools)
        return;
    m_choices.includeTools = include;
    emit optionsChanged();
}

void AgentParallelDispatcherViewModel::setContextPlanning(bool planning)
{
    if (planning == m_choices.contextPlanning)
        return;
    m_choices.contextPlanning = planning;
    emit optionsChanged();
}

QVariantList AgentParallelDispatcherViewModel::modelEntries()
{
    auto entry = [](const QString& id, const QString& label) {
        return QVariantMap{{QStringLiteral("id"), id}, {QStringLiteral("label"), label}};
    };
    return {entry(QString(), QStringLiteral("Agent's configured model (default)")),
            entry(engine::BatchModel::haiku, QStringLiteral("Haiku 4.5 — Fastest & cheapest")),
            entry(engine::BatchModel::sonnet, QStringLiteral("Sonnet 4.6 — Balanced")),
            entry(engine::BatchModel::opus, QStringLiteral("Opus 4.6 — Most capable"))};
}

QVariantList AgentParallelDispatcherViewModel::projects() const
{
    QVariantList list;
    for (const data::HVProject& project : m_projects)
        list.append(QVariantMap{{QStringLiteral("id"), project.id}, {QStringLiteral("name"), project.name}});
    return list;
}

QJsonObject AgentParallelDispatcherViewModel::requestBody() const
{
    return batch::requestBody(buildRequest(m_dispatch->tasks(), m_choices));
}

void AgentParallelDispatcherViewModel::appear()
{
    m_dispatch->drainIncomingQueue();
    startDetached("AgentParallelDispatcherView.loadLists", loadLists());
}

QCoro::Task<> AgentParallelDispatcherViewModel::loadLists()
{
    QPointer<AgentParallelDispatcherViewModel> self(this);
    QVariantList agents;
    try {
        const auto result = co_await engine::MarrowbyAPI::Agents::list();
        for (const auto& agent : result.agents)
            agents.append(QVariantMap{{QStringLiteral("id"), agent.id},
                                      {QStringLiteral("name"), agent.name.value_or(QString())}});
    } catch (const std::exception&) {
        agents.clear();
    }
    if (!self)
        co_return;
    self->m_agents = agents;
    emit self->agentsChanged();
    QList<data::HVProject> projects;
    try {
        if (self->m_projectsLoader)
            projects = co_await self->m_projectsLoader();
    } catch (const std::exception&) {
        projects.clear();
    }
    if (!self)
        co_return;
    self->m_projects = projects;
    emit self->projectsChanged();
}

void AgentParallelDispatcherViewModel::estimateCost()
{
    startDetached("AgentParallelDispatcherView.estimateCost", estimateCostTask());
}

QCoro::Task<> AgentParallelDispatcherViewModel::estimateCostTask()
{
    const BatchRequest request = buildRequest(m_dispatch->tasks(), m_choices);
    if (request.taskIds.isEmpty())
        co_return;
    QPointer<AgentParallelDispatcherViewModel> self(this);
    m_isEstimating = true;
    emit stateChanged();
    std::optional<engine::BatchEstimateResponse> answer;
    QString failure;
    try {
        answer = co_await engine::MarrowbyAPI::Batch::estimate(request.taskIds, request.options);
    } catch (const std::exception& error) {
        failure = isNoBatchProvider(error)
            ? QStringLiteral("Estimate unavailable — no batch-capable provider configured. Add an Anthropic API key in "
                             "Settings → Providers.")
            : QStringLiteral("Estimate unavailable: ") + describe(error);
    }
    if (!self)
        co_return;
    if (answer)
        self->m_dispatch->setCurrentEstimate(*answer);
    else
        self->m_submitError = failure;
    self->m_isEstimating = false;
    emit self->stateChanged();
}

void AgentParallelDispatcherViewModel::submitBatch()
{
    startDetached("AgentParallelDispatcherView.submitBatch", submitBatchTask());
}

QCoro::Task<> AgentParallelDispatcherViewModel::submitBatchTask()
{
    if (!canSubmit())
        co_return;
    QPointer<AgentParallelDispatcherViewModel> self(this);
    m_isSubmitting = true;
    m_submitError.reset();
    m_processing->clearLastBatchError();
    m_dispatch->setCurrentEstimate(std::nullopt);
    emit stateChanged();
    const BatchRequest request = buildRequest(m_dispatch->tasks(), m_choices);
    std::optional<engine::BatchSubmitResponse> answer;
    QString failure;
    try {
        answer = co_await engine::MarrowbyAPI::Batch::submit(request.taskIds, request.options);
    } catch (const std::exception& error) {
        failure = isNoBatchProvider(error)
            ? QStringLiteral("Batch processing is not available — no batch-capable provider configured. Add an "
                             "Anthropic API key in Settings → Providers.")
            : QStringLiteral("Batch submission failed — ") + describe(error);
    }
    if (!self)
        co_return;
    if (answer) {
        self->m_processing->beginBatch(answer->batchId);
        self->m_dispatch->markRunning(request.localIds, answer->batchId);
    } else {
        self->m_submitError = failure;
    }
    self->m_isSubmitting = false;
    emit self->stateChanged();
}

void AgentParallelDispatcherViewModel::refreshStatus()
{
    startDetached("AgentParallelDispatcherView.refreshStatus", m_processing->refreshStatus());
}

void AgentParallelDispatcherViewModel::cancelBatch()
{
    if (m_isCancelling)
        return;
    startDetached("AgentParallelDispatcherView.cancelBatch", cancelBatchTask());
}

QCoro::Task<> AgentParallelDispatcherViewModel::cancelBatchTask()
{
    const auto batchId = m_processing->activeBatchId();
    if (!batchId)
        co_return;
    QPointer<AgentParallelDispatcherViewModel> self(this);
    m_isCancelling = true;
    emit stateChanged();
    QString failure;
    try {
        (void)co_await engine::MarrowbyAPI::Batch::cancel(*batchId);
    } catch (const std::exception& error) {
        failure = QStringLiteral("Cancel failed: ") + describe(error);
    }
    if (!self)
        co_return;
    if (!failure.isEmpty())
        self->m_submitError = failure;
    self->m_isCancelling = false;
    emit self->stateChanged();
}

void AgentParallelDispatcherViewModel::dismissError()
{
    if (m_submitError)
        m_submitError.reset();
    else
        m_processing->clearLastBatchError();
    emit stateChanged();
}

void AgentParallelDispatcherViewModel::closeEstimate()
{
    m_dispatch->setCurrentEstimate(std::nullopt);
}

void AgentParallelDispatcherViewModel::removeTask(const QString& id)
{
    m_dispatch->removeTask(id);
}

void AgentParallelDispatcherViewModel::clearFinished()
{
    m_dispatch->clearFinished();
}

void AgentParallelDispatcherViewModel::attachAddSheet(AddBatchTaskModel* sheet)
{
    if (!sheet)
        return;
    sheet->setAgents(m_agents);
    sheet->setProjects(projects());
    QPointer<BatchDispatchService> dispatch(m_dispatch);
    sheet->onAdd = [dispatch](const ParallelTask& task) {
        if (dispatch)
            dispatch->appendTask(task);
    };
}

void AgentParallelDispatcherViewModel::attachPicker(ProjectTaskPickerModel* picker)
{
    if (!picker)
        return;
    picker->setProjects(m_projects);
    QPointer<BatchDispatchService> dispatch(m_dispatch);
    picker->onAdd = [dispatch](const QList<ParallelTask>& tasks) {
        if (!dispatch)
            return;
        for (const ParallelTask& task : tasks)
            dispatch->appendTask(task);
    };
}

} // namespace pellory::batch
