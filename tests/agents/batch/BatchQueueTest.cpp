// The dispatch queue: the request body it gives, results and task events.
#include "agents/batch/BatchDispatchService.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

using namespace pellory;
using namespace pellory::batch;

namespace {

ParallelTask task(const char* title, std::optional<QString> dbId = std::nullopt,
                  BatchComplexity complexity = BatchComplexity::medium)
{
    ParallelTask t = ParallelTask::make(QString::fromUtf8(title), QString());
    t.taskDbId = std::move(dbId);
    t.complexity = complexity;
    return t;
}

engine::EngineEventFrame frame(const char* name, const QByteArray& payload)
{
    engine::EngineEventFrame f;
    f.event = QString::fromLatin1(name);
    if (!payload.isEmpty())
        f.payload = engine::AnyCodable::fromJson(QJsonDocument::fromJson(payload).object());
    return f;
}

engine::BatchTaskResult result(const char* type, std::optional<QString> content = std::nullopt,
                               std::optional<QString> error = std::nullopt)
{
    engine::BatchTaskResult r;
    r.taskId = QStringLiteral("db1");
    r.resultType = QString::fromLatin1(type);
    r.content = std::move(content);
    r.error = std::move(error);
    return r;
}

} // namespace

TEST(BatchRequest, CarriesOnlySavedQueuedTasksInOrder)
{
    QList<ParallelTask> tasks{task("a"), task("b", QStringLiteral("db-b")), task("c"), task("d", QStringLiteral("db-d")),
                              task("e")};
    const QJsonObject body = requestBody(buildRequest(tasks, {}));
    EXPECT_EQ(body.value(QStringLiteral("task_ids")).toArray(), (QJsonArray{QStringLiteral("db-b"), QStringLiteral("db-d")}));
    const QJsonObject options = body.value(QStringLiteral("options")).toObject();
    EXPECT_FALSE(options.contains(QStringLiteral("model_override"))) << "the default model sends no key at all";
    EXPECT_EQ(options.value(QStringLiteral("priority_hint")).toString(), QStringLiteral("cost"));
    EXPECT_TRUE(options.value(QStringLiteral("include_tools")).toBool());
    EXPECT_FALSE(options.value(QStringLiteral("context_planning")).toBool());

    BatchChoices opus;
    opus.modelOverride = engine::BatchModel::opus;
    const QJsonObject chosen = requestBody(buildRequest(tasks, opus)).value(QStringLiteral("options")).toObject();
    EXPECT_EQ(chosen.value(QStringLiteral("model_override")).toString(), QStringLiteral("claude-opus-4-6"));
    EXPECT_EQ(chosen.value(QStringLiteral("priority_hint")).toString(), QStringLiteral("cost"));
}

TEST(BatchRequest, ContextDepthFollowsTheQueuedComplexities)
{
    using C = BatchComplexity;
    struct Case {
        std::vector<C> complexities;
        const char* depth;
    };
    const Case cases[] = {
        {{C::trivial, C::simple}, "minimal"},
        {{}, "standard"},
        {{C::simple, C::medium}, "standard"},
        {{C::trivial, C::simple, C::simple, C::complex}, "deep"},
    };
    for (const Case& c : cases) {
        QList<ParallelTask> tasks;
        for (C complexity : c.complexities)
            tasks.append(task("t", QStringLiteral("db"), complexity));
        EXPECT_EQ(contextDepth(tasks), QLatin1String(c.depth));
    }
    // An unsaved research task still deepens the batch.
    QList<ParallelTask> tasks{task("t", QStringLiteral("db"), C::trivial), task("r", std::nullopt, C::research)};
    EXPECT_EQ(contextDepth(tasks), QStringLiteral("deep"));
    // Finished tasks do not count.
    ParallelTask done = task("x", QStringLiteral("db"), C::research);
    done.status = ParallelTaskStatus::completed;
    EXPECT_EQ(contextDepth({task("t", QStringLiteral("db"), C::simple), done}), QStringLiteral("minimal"));
}

TEST(BatchQueue, DrainKeepsOrderAndEmptiesTheHandOver)
{
    BatchDispatchService queue;
    queue.drainIncomingQueue();
    EXPECT_TRUE(queue.tasks().isEmpty());
    queue.appendTask(task("X"));
    queue.addTask(task("A"));
    queue.addTask(task("B"));
    queue.drainIncomingQueue();
    ASSERT_EQ(queue.tasks().size(), 3);
    EXPECT_EQ(queue.tasks()[1].title, QStringLiteral("A"));
    EXPECT_EQ(queue.tasks()[2].title, QStringLiteral("B"));
    EXPECT_TRUE(queue.incomingQueue().isEmpty());
}

TEST(BatchQueue, ResultsSetTextStatusAndFigures)
{
    struct Case {
        const char* name;
        engine::BatchTaskResult result;
        ParallelTaskStatus status;
        QString text;
    };
    const QString long301 = QString(300, u'a') + QStringLiteral("👍🏽");
    const QString flag = QStringLiteral("🇩🇪");
    const Case cases[] = {
        {"empty content", result("succeeded", QString()), ParallelTaskStatus::completed, QStringLiteral("Completed")},
        {"no content", result("succeeded"), ParallelTaskStatus::completed, QStringLiteral("Completed")},
        {"301 characters", result("succeeded", long301), ParallelTaskStatus::completed, QString(300, u'a')},
        {"graphemes count once", result("succeeded", flag.repeated(301)), ParallelTaskStatus::completed, flag.repeated(300)},
        {"canceled with an error", result("canceled", QStringLiteral("x"), QStringLiteral("boom")),
         ParallelTaskStatus::cancelled, QStringLiteral("Returned to backlog")},
        {"errored", result("errored", std::nullopt, QStringLiteral("Rate limited")), ParallelTaskStatus::failed,
         QStringLiteral("Rate limited")},
        {"expired without error", result("expired"), ParallelTaskStatus::failed, QStringLiteral("expired")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BatchDispatchService queue;
        ParallelTask t = task("t", QStringLiteral("db1"));
        t.inputTokens = 5;
        t.executingTools = {QStringLiteral("grep")};
        queue.appendTask(t);
        queue.applyResult(QStringLiteral("db1"), c.result);
        const ParallelTask& after = queue.tasks().first();
        EXPECT_EQ(after.status, c.status);
        EXPECT_EQ(after.result, c.text);
        EXPECT_EQ(after.inputTokens, std::nullopt) << "an absent count replaces a present one";
        EXPECT_TRUE(after.executingTools.isEmpty());
        EXPECT_TRUE(after.completedAt.has_value());
    }
}

TEST(BatchQueue, AResultReachesOnlyTheFirstTaskWithThatRow)
{
    BatchDispatchService queue;
    queue.appendTask(task("no row"));
    queue.appendTask(task("first", QStringLiteral("db1")));
    queue.appendTask(task("second", QStringLiteral("db1")));
    queue.applyResult(QStringLiteral("db1"), result("succeeded", QStringLiteral("ok")));
    queue.applyResult(QStringLiteral("nobody"), result("succeeded", QStringLiteral("ok")));
    EXPECT_EQ(queue.tasks()[0].status, ParallelTaskStatus::queued);
    EXPECT_EQ(queue.tasks()[1].status, ParallelTaskStatus::completed);
    EXPECT_EQ(queue.tasks()[2].status, ParallelTaskStatus::queued);
}

TEST(BatchQueue, CancelingTouchesOnlyThatBatchsRunningTasks)
{
    BatchDispatchService queue;
    for (const char* name : {"a", "b", "c", "d"})
        queue.appendTask(task(name, QString::fromLatin1(name)));
    queue.markRunning({queue.tasks()[0].id, queue.tasks()[1].id}, QStringLiteral("B1"));
    queue.markRunning({queue.tasks()[2].id}, QStringLiteral("B2"));
    queue.applyEvent(frame("batch.task.tools_executing",
                           R"({"batch_id":"B1","task_id":"b","round":1,"tool_calls":[{"name":"read","status":"done"},{"name":"grep","status":"running"}]})"));
    ASSERT_EQ(queue.tasks()[1].status, ParallelTaskStatus::toolsRunning);
    EXPECT_EQ(queue.tasks()[1].executingTools, (QStringList{QStringLiteral("read"), QStringLiteral("grep")}));

    queue.applyEvent(frame("batch.canceling", R"({"batch_id":"B1"})"));
    EXPECT_EQ(queue.tasks()[0].status, ParallelTaskStatus::cancelled);
    EXPECT_EQ(queue.tasks()[0].result, QStringLiteral("Cancelling…"));
    EXPECT_EQ(queue.tasks()[1].status, ParallelTaskStatus::toolsRunning) << "tools running stay";
    EXPECT_EQ(queue.tasks()[2].status, ParallelTaskStatus::running) << "another batch stays";
    EXPECT_EQ(queue.tasks()[3].status, ParallelTaskStatus::queued);

    queue.applyEvent(frame("batch.task.completed", R"({"batch_id":"B1","task_id":"a","result_type":"canceled"})"));
    EXPECT_EQ(queue.tasks()[0].result, QStringLiteral("Returned to backlog"));
}

TEST(BatchQueue, BadEventsAreDroppedSilently)
{
    BatchDispatchService queue;
    queue.appendTask(task("a", QStringLiteral("a")));
    queue.markRunning({queue.tasks()[0].id}, QStringLiteral("B1"));
    const ParallelTask before = queue.tasks()[0];
    queue.applyEvent(frame("batch.canceling", R"({"batch_id":"B1","count":3})"));
    queue.applyEvent(frame("batch.canceling", R"({"other":"B1"})"));
    queue.applyEvent(frame("batch.canceling", ""));
    queue.applyEvent(frame("batch.task.completed", R"({"task_id":"a","result_type":"succeeded","input_tokens":1.5})"));
    queue.applyEvent(frame("batch.task.tools_executing", R"({"task_id":"a"})"));
    queue.applyEvent(frame("batch.mystery", R"({"batch_id":"B1"})"));
    EXPECT_EQ(queue.tasks()[0], before);
}

TEST(BatchQueue, ClearFinishedKeepsTheOthersInOrder)
{
    BatchDispatchService queue;
    for (const char* name : {"q", "done", "run", "tools"})
        queue.appendTask(task(name, QString::fromLatin1(name)));
    queue.markRunning({queue.tasks()[2].id}, QStringLiteral("B"));
    queue.applyResult(QStringLiteral("done"), result("succeeded"));
    queue.applyEvent(frame("batch.task.tools_executing", R"({"batch_id":"B","task_id":"tools","round":1,"tool_calls":[]})"));
    queue.clearFinished();
    QStringList titles;
    for (const auto& t : queue.tasks())
        titles.append(t.title);
    EXPECT_EQ(titles, (QStringList{QStringLiteral("q"), QStringLiteral("run"), QStringLiteral("tools")}));
}
