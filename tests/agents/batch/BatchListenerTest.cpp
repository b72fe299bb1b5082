// The batch event listener: live status, last error, and the end-of-batch notice.
#include "agents/batch/BatchDispatchService.h"
#include "agents/batch/BatchProcessingService.h"
#include "core/settings/Settings.h"
#include "platform/notifications/NotificationCenter.h"
#include "state/NotificationProfileManager.h"
#include "support/PollUntil.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

using namespace pellory;
using namespace pellory::batch;
using namespace std::chrono_literals;

namespace {

// Counts the authorisation checks as well.
class CountingBackend : public notifications::RecordingNotificationBackend {
public:
    int asked = 0;
    bool isAvailable() override
    {
        ++asked;
        return RecordingNotificationBackend::isAvailable();
    }
};

engine::EnginePush push(const char* name, const QByteArray& payload)
{
    engine::EngineEventFrame frame;
    frame.event = QString::fromLatin1(name);
    if (!payload.isEmpty())
        frame.payload = engine::AnyCodable::fromJson(QJsonDocument::fromJson(payload).object());
    return engine::EnginePush::event(frame);
}

class BatchListener : public ::testing::Test {
protected:
    BatchProcessingService& make()
    {
        BatchProcessingDependencies deps;
        deps.dispatch = &queue;
        deps.profiles = &profiles;
        deps.center = [this] { return &center; };
        service = std::make_unique<BatchProcessingService>(deps);
        return *service;
    }
    QList<QString> bodies() const
    {
        QList<QString> out;
        for (const auto& shown : backend.shown)
            out.append(shown.content.body);
        return out;
    }

    test::ScratchDir dir;
    Settings settings{dir.filePath(QStringLiteral("app.ini"))};
    NotificationProfileManager profiles{&settings};
    CountingBackend backend;
    notifications::NotificationCenter center{&backend};
    BatchDispatchService queue;
    std::unique_ptr<BatchProcessingService> service;
};

} // namespace

TEST_F(BatchListener, EndOfBatchNoticeSaysHowItWent)
{
    struct Case {
        const char* payload;
        const char* body;
    };
    const Case cases[] = {
        {R"({"batch_id":"b","succeeded":5,"errored":0,"expired":0,"canceled":0})", "5 tasks completed successfully."},
        {R"({"batch_id":"b","succeeded":1,"errored":0,"expired":0,"canceled":0})", "1 task completed successfully."},
        {R"({"batch_id":"b","succeeded":0,"errored":0,"expired":0,"canceled":4})", "0 tasks completed successfully."},
        {R"({"batch_id":"b","succeeded":3,"errored":1,"expired":1,"canceled":0})", "3 succeeded · 2 failed."},
    };
    auto& listener = make();
    for (const Case& c : cases) {
        backend.shown.clear();
        listener.handleEvent(push("batch.ended", c.payload));
        ASSERT_TRUE(test::pollUntil([&] { return !backend.shown.isEmpty(); }, 5s)) << c.body;
        EXPECT_EQ(backend.shown.first().content.title, QStringLiteral("Batch processing complete"));
        EXPECT_EQ(backend.shown.first().content.body, QString::fromUtf8(c.body));
        EXPECT_EQ(listener.liveBatchStatus()->status, QStringLiteral("ended"));
    }
}

TEST_F(BatchListener, DeepWorkAsksNothingAndPostsNothing)
{
    profiles.setCurrentProfile(NotificationProfile::deepWork);
    auto& listener = make();
    listener.handleEvent(push("batch.ended", R"({"batch_id":"b","succeeded":2,"errored":0,"expired":0,"canceled":0})"));
    QCoreApplication::processEvents();
    EXPECT_EQ(backend.asked, 0);
    EXPECT_TRUE(backend.shown.isEmpty());

    profiles.setCurrentProfile(NotificationProfile::full);
    listener.handleEvent(push("batch.ended", R"({"batch_id":"b","succeeded":2,"errored":0,"expired":0,"canceled":0})"));
    ASSERT_TRUE(test::pollUntil([&] { return !backend.shown.isEmpty(); }, 5s));
    EXPECT_EQ(backend.asked, 1);
}

TEST_F(BatchListener, ARefusedAuthorisationPostsNothing)
{
    backend.available = false;
    auto& listener = make();
    listener.handleEvent(push("batch.ended", R"({"batch_id":"b","succeeded":2,"errored":0,"expired":0,"canceled":0})"));
    ASSERT_TRUE(test::pollUntil([&] { return backend.asked == 1; }, 5s));
    QCoreApplication::processEvents();
    EXPECT_TRUE(backend.shown.isEmpty());
}

TEST_F(BatchListener, PostedTextArrivesEscaped)
{
    NotificationProfileManager::postNow(true, QStringLiteral("Batch processing complete"), QStringLiteral("<b>&"), &center);
    ASSERT_EQ(bodies().size(), 1);
    EXPECT_EQ(bodies().first(), QStringLiteral("&lt;b&gt;&amp;"));
}

TEST_F(BatchListener, ProgressAndCancelingSetTheLiveStatus)
{
    auto& listener = make();
    listener.handleEvent(push("batch.canceling", R"({"other":"x"})"));
    ASSERT_TRUE(listener.liveBatchStatus().has_value());
    EXPECT_EQ(listener.liveBatchStatus()->batchId, QStringLiteral("unknown"));
    EXPECT_EQ(listener.liveBatchStatus()->succeeded, 0);

    listener.handleEvent(push("batch.progress", R"({"batch_id":"b1","processing":4,"succeeded":2,"errored":1,"expired":0})"));
    const auto live = *listener.liveBatchStatus();
    EXPECT_EQ(live.status, QStringLiteral("in_progress"));
    EXPECT_EQ(live.processing, 4);
    EXPECT_EQ(live.succeeded, 2);
    EXPECT_EQ(live.errored, 1);
    EXPECT_EQ(live.canceled, 0);

    listener.handleEvent(push("batch.canceling", R"({"batch_id":"b1","note":3})"));
    EXPECT_EQ(listener.liveBatchStatus()->status, QStringLiteral("in_progress")) << "a number among the values drops it";
    listener.handleEvent(push("batch.canceling", R"({"batch_id":"b1"})"));
    EXPECT_EQ(listener.liveBatchStatus()->status, QStringLiteral("canceling"));
    EXPECT_EQ(listener.liveBatchStatus()->succeeded, 2) << "the earlier counters stay";
    EXPECT_EQ(listener.liveBatchStatus()->processing, 0);

    const auto before = listener.liveBatchStatus();
    listener.handleEvent(push("batch.submitted", R"({"batch_id":"b2","task_count":3,"created_at":"x","expires_at":"y"})"));
    listener.handleEvent(push("batch.unknown", R"({"batch_id":"b2"})"));
    EXPECT_EQ(listener.liveBatchStatus(), before);
}

TEST_F(BatchListener, TheLastErrorStaysUntilReplacedOrDismissed)
{
    auto& listener = make();
    listener.handleEvent(push("batch.error", R"({"batch_id":"b","error":"first"})"));
    listener.handleEvent(push("batch.error", R"({"error":"second","code":"x"})"));
    listener.handleEvent(push("batch.error", R"({"code":"no text"})"));
    EXPECT_EQ(listener.lastBatchError(), QStringLiteral("second"));
    listener.clearLastBatchError();
    EXPECT_EQ(listener.lastBatchError(), std::nullopt);
}

TEST_F(BatchListener, TaskEventsReachTheQueue)
{
    auto& listener = make();
    ParallelTask task = ParallelTask::make(QStringLiteral("t"), QString());
    task.taskDbId = QStringLiteral("db1");
    queue.appendTask(task);
    listener.handleEvent(push("batch.task.completed",
                              R"({"batch_id":"b","task_id":"db1","result_type":"succeeded","content":"hi","cost_usd":0.5})"));
    EXPECT_EQ(queue.tasks().first().status, ParallelTaskStatus::completed);
    EXPECT_EQ(queue.tasks().first().costUsd, 0.5);
}

TEST_F(BatchListener, ListeningTwiceKeepsOneSubscription)
{
    auto& listener = make();
    EXPECT_FALSE(listener.isListening());
    listener.startListening();
    listener.startListening();
    EXPECT_TRUE(listener.isListening());
}
