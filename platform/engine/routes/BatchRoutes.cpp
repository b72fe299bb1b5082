// Batch jobs: estimate, submit, follow, cancel and list. A submitted batch
// runs through its events at once (each task "succeeds" with an echo).
//
// Test control: hold new batches where they are and step one through its
// phases, each with the events the engine sends for it; or answer estimate
// and submit as an engine without a batch-capable provider.
//
//   POST /api/test/batch {"hold": true, "no_provider": false}  -> 200
//   POST /api/test/batch/step {"phase": "in_progress", "batch_id": "..."}  -> 200
//     phases: assembling, in_progress, processing_tools, canceling, ended, failed;
//     the batch is the latest submitted one unless named; "ended" may carry
//     "results" (a list of task results) instead of one success per task.
#include "RouteSupport.h"

#include <QTimer>

namespace marrowby {

namespace {

const QString batches = QStringLiteral("batches");

struct BatchControl {
    bool hold = false;
    bool noProvider = false;
    QString latest;
};

BatchControl& control()
{
    static BatchControl instance;
    return instance;
}

HttpResponse noProvider()
{
    return HttpResponse::json(QJsonObject{{QStringLiteral("error"), QStringLiteral("No batch-capable provider is configured")},
                                          {QStringLiteral("code"), QStringLiteral("no_batch_provider")}},
                              503);
}

QStringList taskIdsOf(const QJsonObject& body)
{
    const QJsonValue ids = body.value(QStringLiteral("task_ids"));
    if (!ids.isArray() || !body.value(QStringLiteral("options")).isObject())
        throw HttpError(400, QStringLiteral("\"task_ids\" (a list) and \"options\" are needed"));
    QStringList out;
    for (const QJsonValue& id : ids.toArray()) {
        if (!id.isString())
            throw HttpError(400, QStringLiteral("Task ids must be text"));
        out.append(id.toString());
    }
    return out;
}

QJsonObject statusOf(const QJsonObject& batch)
{
    QJsonObject status;
    for (const char* key : {"batch_id", "status", "succeeded", "errored", "expired", "canceled", "processing"})
        status.insert(QLatin1String(key), batch.value(QLatin1String(key)));
    return status;
}

// Ends a batch: every task's result (as given, else a success each), then "batch.ended".
void endBatch(Engine& engine, QJsonObject batch, const QString& id, const QJsonArray& given)
{
    const QJsonArray tasks = batch.value(QStringLiteral("task_ids")).toArray();
    const bool canceled = batch.value(QStringLiteral("status")).toString() == QLatin1String("canceling");
    QJsonArray results = given;
    if (results.isEmpty()) {
        for (const QJsonValue& task : tasks)
            results.append(canceled ? QJsonObject{{QStringLiteral("task_id"), task}, {QStringLiteral("result_type"), QStringLiteral("canceled")}}
                                    : QJsonObject{{QStringLiteral("task_id"), task}, {QStringLiteral("result_type"), QStringLiteral("succeeded")},
                                                  {QStringLiteral("content"), QStringLiteral("Done: ") + task.toString()},
                                                  {QStringLiteral("input_tokens"), 10}, {QStringLiteral("output_tokens"), 20},
                                                  {QStringLiteral("cost_usd"), 0.001}});
    }
    qint64 succeeded = 0, errored = 0, expired = 0, cancelCount = 0;
    for (const QJsonValue& result : results) {
        const QString type = result.toObject().value(QStringLiteral("result_type")).toString();
        succeeded += type == QLatin1String("succeeded");
        errored += type == QLatin1String("errored");
        expired += type == QLatin1String("expired");
        cancelCount += type == QLatin1String("canceled");
        engine.events().publish(QStringLiteral("batch.task.completed"), merged(result.toObject(), {{QStringLiteral("batch_id"), id}}));
    }
    batch.insert(QStringLiteral("status"), QStringLiteral("ended"));
    batch.insert(QStringLiteral("succeeded"), succeeded);
    batch.insert(QStringLiteral("errored"), errored);
    batch.insert(QStringLiteral("expired"), expired);
    batch.insert(QStringLiteral("canceled"), cancelCount);
    batch.insert(QStringLiteral("processing"), 0);
    batch.insert(QStringLiteral("results"), results);
    batch.insert(QStringLiteral("ended_at"), nowText());
    engine.store().put(batches, id, batch);
    engine.events().publish(QStringLiteral("batch.ended"),
                            QJsonObject{{QStringLiteral("batch_id"), id}, {QStringLiteral("succeeded"), succeeded},
                                        {QStringLiteral("errored"), errored}, {QStringLiteral("expired"), expired},
                                        {QStringLiteral("canceled"), cancelCount}});
}

// Moves a submitted batch through progress, task results and its end.
void run(Engine& engine, const QString& id)
{
    QTimer::singleShot(30, &engine.events(), [&engine, id] {
        auto batch = engine.store().get(batches, id);
        if (!batch || batch->value(QStringLiteral("status")).toString() != QLatin1String("submitted"))
            return;
        const QJsonArray tasks = batch->value(QStringLiteral("task_ids")).toArray();
        engine.events().publish(QStringLiteral("batch.progress"),
                                QJsonObject{{QStringLiteral("batch_id"), id}, {QStringLiteral("processing"), tasks.size()},
                                            {QStringLiteral("succeeded"), 0}, {QStringLiteral("errored"), 0}, {QStringLiteral("expired"), 0}});
        QJsonArray results;
        for (const QJsonValue& task : tasks) {
            const QJsonObject result{{QStringLiteral("task_id"), task}, {QStringLiteral("result_type"), QStringLiteral("succeeded")},
                                     {QStringLiteral("content"), QStringLiteral("Done: ") + task.toString()},
                                     {QStringLiteral("input_tokens"), 10}, {QStringLiteral("output_tokens"), 20},
                                     {QStringLiteral("cost_usd"), 0.001}};
            results.append(result);
            engine.events().publish(QStringLiteral("batch.task.completed"), merged(result, {{QStringLiteral("batch_id"), id}}));
        }
        batch->insert(QStringLiteral("status"), QStringLiteral("ended"));
        batch->insert(QStringLiteral("succeeded"), tasks.size());
        batch->insert(QStringLiteral("processing"), 0);
        batch->insert(QStringLiteral("results"), results);
        batch->insert(QStringLiteral("total_cost_usd"), 0.001 * tasks.size());
        batch->insert(QStringLiteral("ended_at"), nowText());
        engine.store().put(batches, id, *batch);
        engine.events().publish(QStringLiteral("batch.ended"),
                                QJsonObject{{QStringLiteral("batch_id"), id}, {QStringLiteral("succeeded"), tasks.size()},
                                            {QStringLiteral("errored"), 0}, {QStringLiteral("expired"), 0}, {QStringLiteral("canceled"), 0},
                                            {QStringLiteral("total_cost_usd"), 0.001 * tasks.size()}});
    });
}

} // namespace

MARROWBY_ROUTE_GROUP(BatchRoutes)
{
    Store& store = engine.store();

    routes.post(QStringLiteral("/api/batch/estimate"), [](const HttpRequest& request) {
        if (control().noProvider)
            return noProvider();
        const QJsonObject body = bodyObject(request);
        const QStringList ids = taskIdsOf(body);
        const QString model = body.value(QStringLiteral("options")).toObject().value(QStringLiteral("model_override")).toString(QStringLiteral("llama3.2"));
        QJsonArray perTask;
        for (const QString& id : ids)
            perTask.append(QJsonObject{{QStringLiteral("task_id"), id}, {QStringLiteral("task_title"), QStringLiteral("Task ") + id},
                                       {QStringLiteral("model"), model}, {QStringLiteral("estimated_input_tokens"), 1000},
                                       {QStringLiteral("estimated_cost_usd"), 0.001}, {QStringLiteral("cache_shared_with"), 0}});
        return HttpResponse::json(QJsonObject{{QStringLiteral("task_count"), ids.size()},
                                              {QStringLiteral("estimated_input_tokens"), 1000 * ids.size()},
                                              {QStringLiteral("estimated_output_tokens"), 500 * ids.size()},
                                              {QStringLiteral("estimated_cost_usd"), 0.001 * ids.size()},
                                              {QStringLiteral("pricing_note"), QStringLiteral("Batch prices are half the usual rate.")},
                                              {QStringLiteral("per_task"), perTask}});
    });
    routes.post(QStringLiteral("/api/batch"), [&engine, &store](const HttpRequest& request) {
        if (control().noProvider)
            return noProvider();
        const QStringList ids = taskIdsOf(bodyObject(request));
        const QString id = newId(QStringLiteral("batch"));
        const QDateTime now = QDateTime::currentDateTimeUtc();
        const QJsonObject batch{{QStringLiteral("batch_id"), id}, {QStringLiteral("status"), QStringLiteral("submitted")},
                                {QStringLiteral("task_ids"), QJsonArray::fromStringList(ids)}, {QStringLiteral("task_count"), ids.size()},
                                {QStringLiteral("succeeded"), 0}, {QStringLiteral("errored"), 0}, {QStringLiteral("expired"), 0},
                                {QStringLiteral("canceled"), 0}, {QStringLiteral("processing"), ids.size()},
                                {QStringLiteral("total_cost_usd"), 0.0},
                                {QStringLiteral("created_at"), now.toString(Qt::ISODate)},
                                {QStringLiteral("expires_at"), now.addDays(1).toString(Qt::ISODate)}};
        store.put(batches, id, batch);
        const QJsonObject submitted{{QStringLiteral("batch_id"), id}, {QStringLiteral("status"), QStringLiteral("submitted")},
                                    {QStringLiteral("task_count"), ids.size()}, {QStringLiteral("created_at"), batch.value(QStringLiteral("created_at"))},
                                    {QStringLiteral("expires_at"), batch.value(QStringLiteral("expires_at"))}};
        engine.events().publish(QStringLiteral("batch.submitted"), submitted);
        control().latest = id;
        if (!ids.isEmpty() && !control().hold)
            run(engine, id);
        return HttpResponse::json(submitted, 201);
    });
    routes.get(QStringLiteral("/api/batch/:id"), [&store](const HttpRequest& request) {
        const auto batch = store.get(batches, request.param(QStringLiteral("id")));
        return batch ? HttpResponse::json(statusOf(*batch)) : notFound(QStringLiteral("Batch"));
    });
    routes.get(QStringLiteral("/api/batch/:id/results"), [&store](const HttpRequest& request) {
        const auto batch = store.get(batches, request.param(QStringLiteral("id")));
        if (!batch)
            return notFound(QStringLiteral("Batch"));
        return HttpResponse::json(QJsonObject{{QStringLiteral("batch_id"), batch->value(QStringLiteral("batch_id"))},
                                              {QStringLiteral("results"), batch->value(QStringLiteral("results")).toArray()}});
    });
    routes.post(QStringLiteral("/api/batch/:id/cancel"), [&engine, &store](const HttpRequest& request) {
        const QString id = request.param(QStringLiteral("id"));
        auto batch = store.get(batches, id);
        if (!batch)
            return notFound(QStringLiteral("Batch"));
        const QString status = batch->value(QStringLiteral("status")).toString();
        if (status != QLatin1String("ended") && status != QLatin1String("failed") && status != QLatin1String("canceling")) {
            batch->insert(QStringLiteral("status"), QStringLiteral("canceling"));
            store.put(batches, id, *batch);
            engine.events().publish(QStringLiteral("batch.canceling"), QJsonObject{{QStringLiteral("batch_id"), id}});
        }
        return HttpResponse::json(QJsonObject{{QStringLiteral("batch_id"), id}, {QStringLiteral("status"), batch->value(QStringLiteral("status"))}});
    });
    routes.get(QStringLiteral("/api/batch"), [&store](const HttpRequest& request) {
        bool ok = false;
        const int limit = request.query.queryItemValue(QStringLiteral("limit")).toInt(&ok);
        if (!ok || limit < 0)
            throw HttpError(400, QStringLiteral("\"limit\" must be a number"));
        const QString status = request.query.queryItemValue(QStringLiteral("status"));
        QJsonArray items;
        int matching = 0;
        for (const QJsonObject& batch : store.list(batches)) {
            if (!status.isEmpty() && batch.value(QStringLiteral("status")).toString() != status)
                continue;
            if (matching++ >= limit)
                continue;
            QJsonObject item;
            for (const char* key : {"batch_id", "status", "task_count", "succeeded", "errored", "canceled", "expired",
                                    "total_cost_usd", "created_at", "ended_at"}) {
                if (batch.contains(QLatin1String(key)))
                    item.insert(QLatin1String(key), batch.value(QLatin1String(key)));
            }
            items.append(item);
        }
        return HttpResponse::json(QJsonObject{{QStringLiteral("batches"), items}, {QStringLiteral("has_more"), matching > limit}});
    });

    routes.post(QStringLiteral("/api/test/batch"), [](const HttpRequest& request) {
        const QJsonObject body = bodyObject(request);
        if (body.contains(QStringLiteral("hold")))
            control().hold = body.value(QStringLiteral("hold")).toBool();
        if (body.contains(QStringLiteral("no_provider")))
            control().noProvider = body.value(QStringLiteral("no_provider")).toBool();
        return HttpResponse::json(QJsonObject{{QStringLiteral("hold"), control().hold},
                                              {QStringLiteral("no_provider"), control().noProvider},
                                              {QStringLiteral("latest"), control().latest}});
    });
    routes.post(QStringLiteral("/api/test/batch/step"), [&engine, &store](const HttpRequest& request) {
        const QJsonObject body = bodyObject(request);
        const QString id = body.value(QStringLiteral("batch_id")).toString(control().latest);
        auto batch = store.get(batches, id);
        if (!batch)
            return notFound(QStringLiteral("Batch"));
        const QString phase = body.value(QStringLiteral("phase")).toString();
        const QJsonArray tasks = batch->value(QStringLiteral("task_ids")).toArray();
        auto setStatus = [&](const QString& status) {
            batch->insert(QStringLiteral("status"), status);
            store.put(batches, id, *batch);
        };
        if (phase == QLatin1String("assembling")) {
            setStatus(phase);
        } else if (phase == QLatin1String("in_progress")) {
            setStatus(phase);
            engine.events().publish(QStringLiteral("batch.progress"),
                                    QJsonObject{{QStringLiteral("batch_id"), id}, {QStringLiteral("processing"), tasks.size()},
                                                {QStringLiteral("succeeded"), 0}, {QStringLiteral("errored"), 0},
                                                {QStringLiteral("expired"), 0}});
        } else if (phase == QLatin1String("processing_tools")) {
            setStatus(phase);
            if (!tasks.isEmpty())
                engine.events().publish(QStringLiteral("batch.task.tools_executing"),
                                        QJsonObject{{QStringLiteral("batch_id"), id}, {QStringLiteral("task_id"), tasks.first()},
                                                    {QStringLiteral("round"), 1},
                                                    {QStringLiteral("tool_calls"),
                                                     QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("read_file")},
                                                                            {QStringLiteral("status"), QStringLiteral("running")}}}}});
        } else if (phase == QLatin1String("canceling")) {
            setStatus(phase);
            engine.events().publish(QStringLiteral("batch.canceling"), QJsonObject{{QStringLiteral("batch_id"), id}});
        } else if (phase == QLatin1String("ended")) {
            endBatch(engine, *batch, id, body.value(QStringLiteral("results")).toArray());
        } else if (phase == QLatin1String("failed")) {
            setStatus(phase);
            engine.events().publish(QStringLiteral("batch.error"),
                                    QJsonObject{{QStringLiteral("batch_id"), id}, {QStringLiteral("error"), QStringLiteral("The provider rejected the batch")},
                                                {QStringLiteral("code"), QStringLiteral("batch_failed")}});
        } else {
            throw HttpError(400, QStringLiteral("\"phase\" must be assembling, in_progress, processing_tools, canceling, ended or failed"));
        }
        return HttpResponse::json(statusOf(*store.get(batches, id)));
    });
}

} // namespace marrowby
