// Batch jobs: estimate, submit, follow, cancel and list. A submitted batch
// runs through its events at once (each task "succeeds" with an echo).
#include "RouteSupport.h"

#include <QTimer>

namespace marrowby {

namespace {

const QString batches = QStringLiteral("batches");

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
        if (!ids.isEmpty())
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
        if (batch->value(QStringLiteral("status")).toString() == QLatin1String("submitted")) {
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
}

} // namespace marrowby
