// The dispatcher screen against the engine stand-in: submission rules, the
// phases of a held batch, its results, failures and the no-provider answer.
#include "../AgentsTestSupport.h"

#include "agents/batch/AgentParallelDispatcherViewModel.h"
#include "agents/batch/BatchDispatchService.h"
#include "agents/batch/BatchProcessingService.h"
#include "core/settings/Settings.h"
#include "platform/notifications/NotificationCenter.h"
#include "state/NotificationProfileManager.h"
#include "support/ScratchDir.h"

#include <QScopeGuard>

using namespace pellory;
using namespace pellory::batch;
using namespace std::chrono_literals;
using pellory::test::callEngine;
using pellory::test::findItem;
using pellory::test::isShown;
using pellory::test::pollUntil;
using pellory::test::QmlScene;

namespace {

class DispatcherScreen : public pellory::test::StandIn {
protected:
    void SetUp() override
    {
        StandIn::SetUp();
        BatchProcessingDependencies deps;
        deps.dispatch = &queue;
        deps.profiles = &profiles;
        deps.center = [this] { return &center; };
        deps.pollInterval = 100ms;
        processing = std::make_unique<BatchProcessingService>(deps);
        processing->startListening();
        // The listener's event stream is open before any test makes the engine speak.
        ASSERT_TRUE(pollUntil([&] {
            const auto answer = callEngine(engine, "POST", QStringLiteral("/api/test/events"),
                                           QJsonObject{{QStringLiteral("event"), QStringLiteral("batch.noop")}});
            return answer.json.toObject().value(QStringLiteral("streams")).toInt() >= 1;
        }, 10s));
        viewModel = std::make_unique<AgentParallelDispatcherViewModel>(&queue, processing.get());
        viewModel->setProjectsLoader([]() -> QCoro::Task<QList<data::HVProject>> { co_return QList<data::HVProject>{}; });
    }

    void control(const QJsonObject& body)
    {
        ASSERT_EQ(callEngine(engine, "POST", QStringLiteral("/api/test/batch"), body).status, 200);
    }
    void step(const char* phase)
    {
        ASSERT_EQ(callEngine(engine, "POST", QStringLiteral("/api/test/batch/step"),
                             QJsonObject{{QStringLiteral("phase"), QLatin1String(phase)}})
                      .status,
                  200)
            << phase;
    }
    void queueSaved(int count)
    {
        for (int i = 0; i < count; ++i) {
            ParallelTask task = ParallelTask::make(QStringLiteral("Task %1").arg(i), QString());
            task.taskDbId = QStringLiteral("row-%1").arg(i);
            queue.appendTask(task);
        }
    }
    // Submits a held batch and waits until the engine's first event arrived.
    void submitHeld()
    {
        control({{QStringLiteral("hold"), true}});
        queueSaved(3);
        ASSERT_TRUE(viewModel->canSubmit());
        viewModel->submitBatch();
        ASSERT_TRUE(pollUntil([&] { return !viewModel->activeBatchId().isEmpty(); }, 10s));
        ASSERT_EQ(viewModel->runningCount(), 3);
    }

    test::ScratchDir dir;
    Settings settings{dir.filePath(QStringLiteral("app.ini"))};
    NotificationProfileManager profiles{&settings};
    notifications::RecordingNotificationBackend backend;
    notifications::NotificationCenter center{&backend};
    BatchDispatchService queue;
    std::unique_ptr<BatchProcessingService> processing;
    std::unique_ptr<AgentParallelDispatcherViewModel> viewModel;
};

} // namespace

TEST_F(DispatcherScreen, TwoSavedTasksAreNotEnough)
{
    EXPECT_EQ(viewModel->submitToolTip(), QStringLiteral("Need 3 more saved tasks — minimum 3 required"));
    queueSaved(2);
    queue.appendTask(ParallelTask::make(QStringLiteral("unsaved"), QString()));
    EXPECT_FALSE(viewModel->canSubmit());
    EXPECT_EQ(viewModel->submitToolTip(), QStringLiteral("Need 1 more saved task — minimum 3 required"));
    EXPECT_EQ(viewModel->unsavedWarning(),
              QStringLiteral("1 task not yet saved to the project board — they won't be dispatched."));
    EXPECT_EQ(viewModel->queueBadge(), QStringLiteral("3")) << "three queued: the plain count";
    viewModel->submitBatch();
    QCoreApplication::processEvents();
    EXPECT_TRUE(viewModel->activeBatchId().isEmpty());

    // An estimate needs only one saved task, and carries only the saved ones.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    auto restore = qScopeGuard([&] { QLocale::setDefault(previous); });
    viewModel->estimateCost();
    ASSERT_TRUE(pollUntil([&] { return viewModel->showEstimate(); }, 10s)) << viewModel->errorMessage().toStdString();
    EXPECT_EQ(viewModel->estimateLine1(), QStringLiteral("Estimated cost: $0.0020"));
    EXPECT_TRUE(viewModel->estimateLine2().startsWith(QStringLiteral("2,000 input · 1,000 output · ")));
}

TEST_F(DispatcherScreen, AHeldBatchRunsThroughItsPhasesToTheResults)
{
    submitHeld();
    EXPECT_EQ(viewModel->submitToolTip(), QStringLiteral("Need 3 more saved tasks — minimum 3 required"));
    queueSaved(3);
    EXPECT_FALSE(viewModel->canSubmit());
    EXPECT_EQ(viewModel->submitToolTip(), QStringLiteral("A batch is already in progress"));
    EXPECT_FALSE(viewModel->showEstimateButton());
    EXPECT_EQ(viewModel->doneCount(), 0);

    step("assembling");
    ASSERT_TRUE(pollUntil([&] { return viewModel->progressPhase() == 5; }, 10s)) << "the first refresh fills the live status";
    EXPECT_EQ(viewModel->progressText(), QStringLiteral("Assembling tasks…"));

    step("in_progress");
    ASSERT_TRUE(pollUntil([&] { return viewModel->progressPhase() == 7 && !viewModel->progressCounts().isEmpty(); }, 10s));
    EXPECT_EQ(viewModel->progressCounts(), QStringLiteral("· 3 processing · 0 done"));

    step("processing_tools");
    ASSERT_TRUE(pollUntil([&] { return queue.tasks().first().status == ParallelTaskStatus::toolsRunning; }, 10s));
    EXPECT_EQ(queue.tasks().first().executingTools, QStringList{QStringLiteral("read_file")});

    step("ended");
    ASSERT_TRUE(pollUntil([&] { return viewModel->activeBatchId().isEmpty(); }, 10s));
    EXPECT_EQ(viewModel->doneCount(), 3);
    EXPECT_EQ(viewModel->runningCount(), 0);
    EXPECT_EQ(viewModel->queuedCount(), 3) << "the tasks queued later were not sent";
    EXPECT_EQ(queue.tasks().first().result, QStringLiteral("Done: row-0"));
    EXPECT_EQ(processing->liveBatchStatus()->status, QStringLiteral("ended"));
    ASSERT_TRUE(pollUntil([&] { return !backend.shown.isEmpty(); }, 10s));
    EXPECT_EQ(backend.shown.first().content.body, QStringLiteral("3 tasks completed successfully."));
    EXPECT_FALSE(processing->isPolling());
}

TEST_F(DispatcherScreen, AFailedBatchIsLetGoWithoutResults)
{
    submitHeld();
    step("failed");
    ASSERT_TRUE(pollUntil([&] { return viewModel->activeBatchId().isEmpty(); }, 10s));
    EXPECT_EQ(viewModel->runningCount(), 3) << "no results were fetched";
    EXPECT_EQ(viewModel->errorMessage(), QStringLiteral("The provider rejected the batch"));
    viewModel->dismissError();
    EXPECT_TRUE(viewModel->errorMessage().isEmpty());
}

TEST_F(DispatcherScreen, AFailedCancelKeepsTheBatch)
{
    submitHeld();
    addFault({{QStringLiteral("method"), QStringLiteral("POST")},
              {QStringLiteral("path"), QStringLiteral("/api/batch/%1/cancel").arg(viewModel->activeBatchId())},
              {QStringLiteral("status"), 500},
              {QStringLiteral("body"), QStringLiteral("cancel refused")}});
    const QString batchId = viewModel->activeBatchId();
    viewModel->cancelBatch();
    ASSERT_TRUE(pollUntil([&] { return viewModel->errorMessage().startsWith(QStringLiteral("Cancel failed: ")); }, 10s));
    EXPECT_FALSE(viewModel->isCancelling());
    EXPECT_EQ(viewModel->activeBatchId(), batchId);
    EXPECT_TRUE(processing->isPolling());

    // A cancel that goes through turns the running tasks to "Cancelling…" and stops polling.
    viewModel->cancelBatch();
    ASSERT_TRUE(pollUntil([&] { return viewModel->progressPhase() == 3; }, 10s));
    EXPECT_EQ(queue.tasks().first().result, QStringLiteral("Cancelling…"));
    EXPECT_FALSE(processing->isPolling());
    step("ended");
    ASSERT_TRUE(pollUntil([&] { return viewModel->activeBatchId().isEmpty(); }, 10s));
    EXPECT_EQ(queue.tasks().first().result, QStringLiteral("Returned to backlog"));
}

TEST_F(DispatcherScreen, AReopenedScreenShowsTheRunningBatch)
{
    submitHeld();
    viewModel.reset();
    AgentParallelDispatcherViewModel reopened(&queue, processing.get());
    reopened.setProjectsLoader([]() -> QCoro::Task<QList<data::HVProject>> { co_return QList<data::HVProject>{}; });
    EXPECT_FALSE(reopened.activeBatchId().isEmpty());
    queueSaved(3);
    EXPECT_FALSE(reopened.canSubmit()) << "one batch at a time";

    QmlScene scene(QSize(1100, 720));
    ASSERT_TRUE(scene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/Agents/Batch/AgentParallelDispatcherView.qml")),
                                {{QStringLiteral("viewModel"), QVariant::fromValue(&reopened)}}));
    EXPECT_TRUE(isShown(findItem(scene, QStringLiteral("progressBar"))));
    EXPECT_FALSE(isShown(findItem(scene, QStringLiteral("estimateButton"))));
    EXPECT_FALSE(findItem(scene, QStringLiteral("sendButton"))->isEnabled());
}

TEST_F(DispatcherScreen, NoBatchProviderGivesItsOwnTexts)
{
    control({{QStringLiteral("no_provider"), true}});
    queueSaved(3);
    viewModel->estimateCost();
    ASSERT_TRUE(pollUntil([&] { return !viewModel->errorMessage().isEmpty(); }, 10s));
    EXPECT_EQ(viewModel->errorMessage(),
              QStringLiteral("Estimate unavailable — no batch-capable provider configured. Add an Anthropic API key in "
                             "Settings → Providers."));
    viewModel->submitBatch();
    ASSERT_TRUE(pollUntil([&] { return viewModel->errorMessage().startsWith(QStringLiteral("Batch processing")); }, 10s));
    EXPECT_EQ(viewModel->errorMessage(),
              QStringLiteral("Batch processing is not available — no batch-capable provider configured. Add an "
                             "Anthropic API key in Settings → Providers."));
    EXPECT_EQ(viewModel->queuedCount(), 3) << "the tasks stay queued";

    // Any other failure uses the generic texts.
    control({{QStringLiteral("no_provider"), false}});
    addFault({{QStringLiteral("method"), QStringLiteral("POST")}, {QStringLiteral("path"), QStringLiteral("/api/batch")},
              {QStringLiteral("status"), 503}, {QStringLiteral("body"), QStringLiteral("overloaded")},
              {QStringLiteral("count"), 20}});
    viewModel->submitBatch();
    ASSERT_TRUE(pollUntil([&] { return viewModel->errorMessage().startsWith(QStringLiteral("Batch submission failed — ")); }, 10s));
}

TEST_F(DispatcherScreen, TheScreenDrawsItsStateWithoutWarnings)
{
    queueSaved(2);
    ParallelTask unsaved = ParallelTask::make(QStringLiteral("Draft"), QStringLiteral("not on the board"));
    unsaved.agentName = QStringLiteral("coder");
    queue.addTask(unsaved);
    QmlScene scene(QSize(1100, 720));
    ASSERT_TRUE(scene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/Agents/Batch/AgentParallelDispatcherView.qml")),
                                {{QStringLiteral("viewModel"), QVariant::fromValue(viewModel.get())}}));
    EXPECT_EQ(viewModel->queuedCount(), 3) << "coming into view drains the hand-overs";
    EXPECT_FALSE(findItem(scene, QStringLiteral("sendButton"))->isEnabled());
    EXPECT_TRUE(isShown(findItem(scene, QStringLiteral("unsavedWarning"))));
    EXPECT_FALSE(isShown(findItem(scene, QStringLiteral("progressBar"))));
    test::clickItem(scene, findItem(scene, QStringLiteral("closeBanner")));
    EXPECT_FALSE(isShown(findItem(scene, QStringLiteral("batchBanner"))));
}

TEST_F(DispatcherScreen, OptionsAndSheetsOpenFromTheHeader)
{
    queueSaved(3);
    QmlScene scene(QSize(1280, 800));
    ASSERT_TRUE(scene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/Agents/Batch/AgentParallelDispatcherView.qml")),
                                {{QStringLiteral("viewModel"), QVariant::fromValue(viewModel.get())}}));
    test::clickItem(scene, findItem(scene, QStringLiteral("optionsButton")));
    ASSERT_TRUE(pollUntil([&] { return isShown(pellory::test::findItem(scene.window()->contentItem(), QStringLiteral("modelChoice"))); }, 5s));
    QQuickItem* choice = findItem(scene, QStringLiteral("modelChoice"));
    QMetaObject::invokeMethod(choice, "activated", Q_ARG(int, 3));
    EXPECT_EQ(viewModel->modelOverride(), QStringLiteral("claude-opus-4-6"));
    EXPECT_EQ(viewModel->requestBody().value(QStringLiteral("options")).toObject().value(QStringLiteral("model_override")).toString(),
              QStringLiteral("claude-opus-4-6"));
    test::clickItem(scene, findItem(scene, QStringLiteral("doneButton")));
    ASSERT_TRUE(pollUntil([&] { return !pellory::test::findItem(scene.window()->contentItem(), QStringLiteral("doneButton")); }, 5s));

    test::clickItem(scene, findItem(scene, QStringLiteral("addTaskButton")));
    ASSERT_TRUE(pollUntil([&] { return isShown(pellory::test::findItem(scene.window()->contentItem(), QStringLiteral("saveButton"))); }, 5s));
    EXPECT_FALSE(findItem(scene, QStringLiteral("saveButton"))->isEnabled()) << "no title yet";
    test::clickItem(scene, findItem(scene, QStringLiteral("cancelButton")));
    ASSERT_TRUE(pollUntil([&] { return !pellory::test::findItem(scene.window()->contentItem(), QStringLiteral("saveButton")); }, 5s));
    EXPECT_EQ(viewModel->queuedCount(), 3) << "cancel adds nothing";
    scene.expectNoWarnings();
}

TEST_F(DispatcherScreen, MalformedEventsFromTheEngineChangeNothing)
{
    submitHeld();
    const QList<ParallelTask> before = queue.tasks();
    auto publish = [&](const char* name, const QJsonValue& detail) {
        ASSERT_EQ(callEngine(engine, "POST", QStringLiteral("/api/test/events"),
                             QJsonObject{{QStringLiteral("event"), QLatin1String(name)}, {QStringLiteral("detail"), detail}})
                      .status,
                  202);
    };
    publish("batch.canceling", QJsonObject{{QStringLiteral("batch_id"), viewModel->activeBatchId()}, {QStringLiteral("n"), 1}});
    publish("batch.canceling", QStringLiteral("not an object"));
    publish("batch.task.completed", QJsonObject{{QStringLiteral("task_id"), QStringLiteral("row-0")}});
    publish("batch.progress", QJsonObject{{QStringLiteral("batch_id"), 7}});
    publish("batch.someday", QJsonObject{{QStringLiteral("batch_id"), viewModel->activeBatchId()}});
    // A well-formed event after them shows that they all arrived and were dropped.
    publish("batch.error", QJsonObject{{QStringLiteral("error"), QStringLiteral("marker")}});
    ASSERT_TRUE(pollUntil([&] { return viewModel->errorMessage() == QStringLiteral("marker"); }, 10s));
    EXPECT_EQ(queue.tasks(), before);
    // Only the text payload reads as an object of strings: without a batch id it names "unknown".
    ASSERT_TRUE(processing->liveBatchStatus().has_value());
    EXPECT_EQ(processing->liveBatchStatus()->batchId, QStringLiteral("unknown"));
}
