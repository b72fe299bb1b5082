// The progress bar's phase, text and counts, and the queue column's header, from the services' state.
#include "agents/batch/AgentParallelDispatcherViewModel.h"
#include "agents/batch/BatchProcessingService.h"

#include <gtest/gtest.h>

using namespace pellory;
using namespace pellory::batch;

namespace {

class BatchProgress : public ::testing::Test {
protected:
    BatchProgress()
    {
        BatchProcessingDependencies deps;
        deps.dispatch = &queue;
        deps.pollInterval = std::chrono::hours(1);
        processing = std::make_unique<BatchProcessingService>(deps);
        viewModel = std::make_unique<AgentParallelDispatcherViewModel>(&queue, processing.get());
    }
    void live(const char* status, qint64 succeeded = 0, qint64 errored = 0, qint64 expired = 0, qint64 processingCount = 0)
    {
        engine::BatchStatusResponse s;
        s.batchId = QStringLiteral("b");
        s.status = QString::fromLatin1(status);
        s.succeeded = succeeded;
        s.errored = errored;
        s.expired = expired;
        s.processing = processingCount;
        processing->setLiveBatchStatus(s);
    }

    BatchDispatchService queue;
    std::unique_ptr<BatchProcessingService> processing;
    std::unique_ptr<AgentParallelDispatcherViewModel> viewModel;
};

} // namespace

TEST_F(BatchProgress, PhaseTextAndCountsFollowTheLiveStatus)
{
    processing->beginBatch(QStringLiteral("abc"));
    EXPECT_EQ(viewModel->progressPhase(), 7);
    EXPECT_EQ(viewModel->progressText(), QStringLiteral("Batch in progress"));
    EXPECT_EQ(viewModel->abbreviatedBatchId(), QStringLiteral("abc…"));
    EXPECT_EQ(viewModel->progressCounts(), QString()) << "no live status, no counts";

    struct Case {
        const char* status;
        qint64 succeeded, errored, expired, processing;
        int phase;
        const char* text;
        const char* counts;
    };
    const Case cases[] = {
        {"processing_tools", 3, 0, 0, 0, 4, "Running tool follow-ups…", "· 3 done"},
        {"in_progress", 2, 0, 0, 4, 7, "Batch in progress", "· 4 processing · 2 done"},
        {"Ended", 1, 0, 0, 2, 7, "Batch in progress", "· 2 processing · 1 done"},
        {"assembling", 0, 0, 0, 0, 5, "Assembling tasks…", ""},
        {"submitted", 0, 0, 0, 0, 6, "Submitted to provider — awaiting processing", ""},
        {"canceling", 0, 0, 0, 0, 3, "Cancelling batch…", ""},
        {"failed", 0, 0, 0, 0, 2, "Batch failed", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        processing->beginBatch(QStringLiteral("abc"));
        live(c.status, c.succeeded, c.errored, c.expired, c.processing);
        EXPECT_EQ(viewModel->progressPhase(), c.phase);
        EXPECT_EQ(viewModel->progressText(), QString::fromUtf8(c.text));
        EXPECT_EQ(viewModel->progressCounts(), QString::fromUtf8(c.counts));
    }
}

TEST_F(BatchProgress, EndedCountsNameTheFailures)
{
    processing->beginBatch(QStringLiteral("abc"));
    live("ended", 5, 1, 1);
    EXPECT_EQ(viewModel->progressText(), QStringLiteral("Batch complete"));
    EXPECT_EQ(viewModel->progressCounts(), QStringLiteral("· 5 succeeded, 2 failed"));
    live("ended", 5, 0, 0);
    EXPECT_EQ(viewModel->progressCounts(), QStringLiteral("· 5 succeeded"));
}

TEST_F(BatchProgress, ALongBatchIdIsCutAtTwentyCharacters)
{
    processing->beginBatch(QStringLiteral("abcdefghijklmnopqrstuvwxyz0123"));
    EXPECT_EQ(viewModel->abbreviatedBatchId(), QStringLiteral("abcdefghijklmnopqrst…"));
}

TEST_F(BatchProgress, QueueHeaderAsksForTheMinimum)
{
    EXPECT_EQ(viewModel->queueBadge(), QStringLiteral("0"));
    EXPECT_FALSE(viewModel->queueNeedsMore());
    ParallelTask saved = ParallelTask::make(QStringLiteral("a"), QString());
    saved.taskDbId = QStringLiteral("row");
    queue.appendTask(saved);
    queue.appendTask(ParallelTask::make(QStringLiteral("b"), QString()));
    EXPECT_TRUE(viewModel->queueNeedsMore());
    EXPECT_EQ(viewModel->queueBadge(), QStringLiteral("1/3 min"));
    EXPECT_EQ(viewModel->unsavedWarning(),
              QStringLiteral("1 task not yet saved to the project board — they won't be dispatched."));
    queue.appendTask(ParallelTask::make(QStringLiteral("c"), QString()));
    EXPECT_FALSE(viewModel->queueNeedsMore());
    EXPECT_EQ(viewModel->queueBadge(), QStringLiteral("3"));
    EXPECT_EQ(viewModel->unsavedWarning(),
              QStringLiteral("2 tasks not yet saved to the project board — they won't be dispatched."));
    EXPECT_TRUE(viewModel->hasCacheSharing()) << "three tasks without an agent share the cache";
}

TEST_F(BatchProgress, TheScreensOwnErrorComesFirst)
{
    engine::EngineEventFrame error;
    error.event = QStringLiteral("batch.error");
    error.payload = engine::AnyCodable::fromJson(QJsonObject{{QStringLiteral("error"), QStringLiteral("from the engine")}});
    processing->handleEvent(engine::EnginePush::event(error));
    EXPECT_EQ(viewModel->errorMessage(), QStringLiteral("from the engine"));
    viewModel->dismissError();
    EXPECT_EQ(viewModel->errorMessage(), QString()) << "dismissing the shown engine error clears it";
}
