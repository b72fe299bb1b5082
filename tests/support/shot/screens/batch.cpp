// Screens of the batch dispatcher for pellory-shot.
#include "../ShotRegistry.h"

#include "agents/batch/AgentParallelDispatcherViewModel.h"
#include "agents/batch/BatchDispatchService.h"
#include "agents/batch/BatchProcessingService.h"
#include "agents/batch/BatchSheetModels.h"

#include <QDateTime>

using namespace pellory;
using namespace pellory::batch;

namespace {

ParallelTask task(const char* title, const char* description, const char* dbId, const char* agent,
                  BatchComplexity complexity, BatchOutputFormat format, const char* project = nullptr)
{
    ParallelTask t = ParallelTask::make(QString::fromUtf8(title), QString::fromUtf8(description));
    if (dbId)
        t.taskDbId = QString::fromUtf8(dbId);
    if (agent)
        t.agentName = QString::fromUtf8(agent);
    if (project)
        t.projectName = QString::fromUtf8(project);
    t.complexity = complexity;
    t.outputFormat = format;
    return t;
}

struct Services {
    BatchDispatchService* dispatch;
    BatchProcessingService* processing;
    AgentParallelDispatcherViewModel* viewModel;
};

// Services of their own, so nothing reaches the app's shared state or an engine.
Services makeServices()
{
    auto* dispatch = new BatchDispatchService();
    BatchProcessingDependencies deps;
    deps.dispatch = dispatch;
    deps.pollInterval = std::chrono::hours(1);
    auto* processing = new BatchProcessingService(deps, dispatch);
    auto* viewModel = new AgentParallelDispatcherViewModel(dispatch, processing, dispatch);
    viewModel->setProjectsLoader([]() -> QCoro::Task<QList<data::HVProject>> { co_return QList<data::HVProject>{}; });
    return {dispatch, processing, viewModel};
}

void queueSample(BatchDispatchService& dispatch)
{
    using C = BatchComplexity;
    using F = BatchOutputFormat;
    auto tests = task("Write unit tests for AuthService", "Cover token refresh and the expired-session path.", "t1",
                      "coder", C::medium, F::code, "Pellory");
    tests.acceptanceCriteria = QStringLiteral("Every public method has at least one test.");
    dispatch.appendTask(tests);
    dispatch.appendTask(task("Summarise last week's incident reports", "", "t2", "coder", C::simple, F::markdown, "Ops"));
    dispatch.appendTask(task("Research caching options for the API gateway", "Compare three approaches.", nullptr,
                             "researcher", C::research, F::prose));
}

QObject* dispatcher(shot::ShotContext& ctx, const Services& services)
{
    QObject* view = shot::createQml(ctx, QStringLiteral("qrc:/Pellory/Agents/Batch/AgentParallelDispatcherView.qml"),
                                    {{QStringLiteral("viewModel"), QVariant::fromValue(services.viewModel)}});
    if (view)
        services.dispatch->setParent(view);
    return view;
}

} // namespace

PELLORY_SHOT("batch-dispatcher", "The batch dispatcher with a queue of saved and unsaved tasks and an estimate")
{
    const Services services = makeServices();
    queueSample(*services.dispatch);
    engine::BatchEstimateResponse estimate;
    estimate.taskCount = 2;
    estimate.estimatedInputTokens = 12345;
    estimate.estimatedOutputTokens = 4200;
    estimate.estimatedCostUsd = 0.5;
    estimate.pricingNote = QStringLiteral("Batch prices are half the usual rate.");
    services.dispatch->setCurrentEstimate(estimate);
    return dispatcher(ctx, services);
}

PELLORY_SHOT("batch-dispatcher-active", "The batch dispatcher following a batch in progress")
{
    const Services services = makeServices();
    queueSample(*services.dispatch);
    services.dispatch->appendTask(task("Draft release notes for 2.4", "", "t4", "writer", BatchComplexity::simple,
                                       BatchOutputFormat::markdown, "Pellory"));
    QList<QString> ids;
    for (const auto& t : services.dispatch->tasks())
        if (t.taskDbId)
            ids.append(t.id);
    services.processing->beginBatch(QStringLiteral("msgbatch_01HZX8K2V9QF7T3M5N6P"));
    services.dispatch->markRunning(ids, QStringLiteral("msgbatch_01HZX8K2V9QF7T3M5N6P"));
    engine::BatchStatusResponse live;
    live.batchId = QStringLiteral("msgbatch_01HZX8K2V9QF7T3M5N6P");
    live.status = QStringLiteral("in_progress");
    live.processing = 2;
    live.succeeded = 1;
    services.processing->setLiveBatchStatus(live);
    engine::EngineEventFrame frame;
    frame.event = QStringLiteral("batch.task.tools_executing");
    frame.payload = engine::AnyCodable::fromJson(QJsonObject{
        {QStringLiteral("batch_id"), live.batchId}, {QStringLiteral("task_id"), QStringLiteral("t2")},
        {QStringLiteral("round"), 1},
        {QStringLiteral("tool_calls"), QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("read_file")},
                                                              {QStringLiteral("status"), QStringLiteral("running")}},
                                                  QJsonObject{{QStringLiteral("name"), QStringLiteral("grep")},
                                                              {QStringLiteral("status"), QStringLiteral("running")}}}}});
    services.dispatch->applyEvent(frame);
    engine::BatchTaskResult done;
    done.resultType = QStringLiteral("succeeded");
    done.content = QStringLiteral("Added 14 tests; two found a missing null check in refresh().");
    done.costUsd = 0.0123;
    services.dispatch->applyResult(QStringLiteral("t4"), done);
    return dispatcher(ctx, services);
}

PELLORY_SHOT("batch-dispatcher-results", "The batch dispatcher's results after a batch, with a batch error")
{
    const Services services = makeServices();
    queueSample(*services.dispatch);
    services.dispatch->appendTask(task("Tidy the settings pane", "", "t5", "coder", BatchComplexity::trivial,
                                       BatchOutputFormat::diff, "Pellory"));
    QList<QString> ids;
    for (const auto& t : services.dispatch->tasks())
        if (t.taskDbId)
            ids.append(t.id);
    services.dispatch->markRunning(ids, QStringLiteral("b1"));
    engine::BatchTaskResult ok;
    ok.resultType = QStringLiteral("succeeded");
    ok.content = QStringLiteral("Added 14 tests covering token refresh, expiry and the retry path. Two of them found a "
                                "missing null check in refresh(), fixed in the same change.");
    ok.costUsd = 0.0123;
    services.dispatch->applyResult(QStringLiteral("t1"), ok);
    engine::BatchTaskResult failed;
    failed.resultType = QStringLiteral("errored");
    failed.error = QStringLiteral("The model's context window was exceeded.");
    services.dispatch->applyResult(QStringLiteral("t2"), failed);
    engine::BatchTaskResult canceled;
    canceled.resultType = QStringLiteral("canceled");
    services.dispatch->applyResult(QStringLiteral("t5"), canceled);
    engine::EngineEventFrame error;
    error.event = QStringLiteral("batch.error");
    error.payload = engine::AnyCodable::fromJson(
        QJsonObject{{QStringLiteral("error"), QStringLiteral("The provider rejected one request in the batch.")}});
    services.processing->handleEvent(engine::EnginePush::event(error));
    return dispatcher(ctx, services);
}

PELLORY_SHOT("batch-add-task", "The sheet that writes one batch task by hand")
{
    auto* model = new AddBatchTaskModel();
    model->setAgents({QVariantMap{{QStringLiteral("id"), QStringLiteral("a1")}, {QStringLiteral("name"), QStringLiteral("coder")}}});
    model->setProjects({QVariantMap{{QStringLiteral("id"), QStringLiteral("p1")}, {QStringLiteral("name"), QStringLiteral("Pellory")}}});
    model->title = QStringLiteral("Write unit tests for AuthService");
    QObject* sheet = shot::createQml(ctx, QStringLiteral("qrc:/Pellory/Agents/Batch/AddBatchTaskSheet.qml"),
                                     {{QStringLiteral("model"), QVariant::fromValue(model)}});
    if (sheet)
        model->setParent(sheet);
    return sheet;
}

PELLORY_SHOT("batch-task-picker", "The sheet that imports board tasks into the batch queue")
{
    auto* model = new ProjectTaskPickerModel();
    data::HVProject pellory;
    pellory.id = QStringLiteral("p1");
    pellory.name = QStringLiteral("Pellory");
    model->setProjects({pellory});
    model->setLoader([]() -> QCoro::Task<QList<data::HVTask>> {
        auto row = [](const char* id, const char* title, const char* body, const char* project) {
            data::HVTask t;
            t.id = QString::fromUtf8(id);
            t.title = QString::fromUtf8(title);
            t.body = QString::fromUtf8(body);
            if (project)
                t.projectId = QString::fromUtf8(project);
            return t;
        };
        co_return QList<data::HVTask>{row("r1", "Fix the flaky login test", "Fails about once in twenty runs.", "p1"),
                                      row("r2", "Update the onboarding copy", "", "p1"),
                                      row("r3", "Write the quarterly summary", "Numbers are in the shared sheet.", nullptr)};
    });
    QObject* sheet = shot::createQml(ctx, QStringLiteral("qrc:/Pellory/Agents/Batch/ProjectTaskPickerSheet.qml"),
                                     {{QStringLiteral("model"), QVariant::fromValue(model)}});
    if (sheet) {
        model->setParent(sheet);
        model->toggle(QStringLiteral("r1"));
    }
    return sheet;
}

PELLORY_SHOT("batch-options", "The options of the next batch")
{
    const Services services = makeServices();
    services.viewModel->setModelOverride(engine::BatchModel::opus);
    QObject* sheet = shot::createQml(ctx, QStringLiteral("qrc:/Pellory/Agents/Batch/BatchOptionsSheet.qml"),
                                     {{QStringLiteral("viewModel"), QVariant::fromValue(services.viewModel)}});
    if (sheet)
        services.dispatch->setParent(sheet);
    return sheet;
}
