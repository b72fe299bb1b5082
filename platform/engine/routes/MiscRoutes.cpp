// Agent-to-agent work, webhooks, device pairing, the environment vault and projects.
#include "RouteSupport.h"

#include "engine/protocol/ApprovalRecords.h"
#include "engine/protocol/GitHubEventRecords.h"
#include "engine/protocol/PairingRecords.h"

using namespace pellory::engine;

namespace marrowby {

MARROWBY_ROUTE_GROUP(MiscRoutes)
{
    Store& store = engine.store();

    routes.get(QStringLiteral("/api/a2a/agents"), [&store](const HttpRequest&) {
        return listOf("agents", arrayOf(store.list(QStringLiteral("a2a-agents"))));
    });
    routes.post(QStringLiteral("/api/a2a/discover"), [&store](const HttpRequest& request) {
        const QString url = bodyObject(request).value(QStringLiteral("url")).toString();
        if (url.isEmpty())
            throw HttpError(400, QStringLiteral("\"url\" is missing"));
        A2AAgent agent;
        agent.id = newId(QStringLiteral("remote"));
        agent.url = url;
        agent.name = QUrl(url).host();
        agent.capabilities = QList<QString>{QStringLiteral("chat")};
        store.put(QStringLiteral("a2a-agents"), agent.id, agent.toJson());
        return record(agent);
    });
    routes.post(QStringLiteral("/api/a2a/send"), [&store](const HttpRequest& request) {
        const auto payload = decodeBody<A2ASendPayload>(request);
        A2ATaskStatus task{newId(QStringLiteral("task")), QStringLiteral("completed"), QStringLiteral("Received: ") + payload.message};
        store.put(QStringLiteral("a2a-tasks"), task.id, task.toJson());
        return record(task);
    });
    routes.get(QStringLiteral("/api/a2a/tasks/:id/status"), [&store](const HttpRequest& request) {
        const auto task = store.get(QStringLiteral("a2a-tasks"), request.param(QStringLiteral("id")));
        return task ? HttpResponse::json(*task) : notFound(QStringLiteral("Task"));
    });

    routes.post(QStringLiteral("/hooks/wake"), [&engine](const HttpRequest& request) {
        const QJsonObject body = bodyObject(request);
        if (!body.value(QStringLiteral("text")).isString())
            throw HttpError(400, QStringLiteral("\"text\" must be text"));
        engine.events().publish(QStringLiteral("hook.wake"), body.value(QStringLiteral("text")).toString());
        return record(EngineAPIResult{true, QStringLiteral("Woken"), std::nullopt});
    });
    routes.post(QStringLiteral("/hooks/agent"), [&engine](const HttpRequest& request) {
        const QJsonObject body = bodyObject(request);
        if (!body.value(QStringLiteral("message")).isString() || !body.value(QStringLiteral("deliver")).isBool())
            throw HttpError(400, QStringLiteral("\"message\" and \"deliver\" are needed"));
        engine.events().publish(QStringLiteral("hook.agent"), body);
        return record(EngineAPIResult{true, QStringLiteral("Queued"), std::nullopt});
    });

    routes.get(QStringLiteral("/api/pairing/devices"), [&store](const HttpRequest&) {
        return listOf("devices", arrayOf(store.list(QStringLiteral("devices"))));
    });
    routes.post(QStringLiteral("/api/pairing/request"), [&store](const HttpRequest& request) {
        const QJsonObject body = bodyObject(request);
        const QString name = body.value(QStringLiteral("device_name")).toString();
        if (name.isEmpty())
            throw HttpError(400, QStringLiteral("\"device_name\" is missing"));
        const QString code = QString::number(100000 + QDateTime::currentMSecsSinceEpoch() % 900000);
        store.put(QStringLiteral("pairing"), code, body);
        return HttpResponse::json(QJsonObject{{QStringLiteral("code"), code}, {QStringLiteral("expires_in"), 300}});
    });
    routes.post(QStringLiteral("/api/pairing/complete"), [&store](const HttpRequest& request) {
        const QString code = bodyObject(request).value(QStringLiteral("code")).toString();
        const auto pending = store.get(QStringLiteral("pairing"), code);
        if (!pending)
            throw HttpError(400, QStringLiteral("Unknown or expired pairing code"));
        store.remove(QStringLiteral("pairing"), code);
        PairingDevice device;
        device.id = newId(QStringLiteral("device"));
        device.name = pending->value(QStringLiteral("device_name")).toString();
        device.platform = pending->value(QStringLiteral("platform")).toString();
        device.pairedAt = nowText();
        store.put(QStringLiteral("devices"), device.id, device.toJson());
        return record(device);
    });
    routes.del(QStringLiteral("/api/pairing/devices/:id"), [&store](const HttpRequest& request) {
        return store.remove(QStringLiteral("devices"), request.param(QStringLiteral("id"))) ? HttpResponse::noContent()
                                                                                            : notFound(QStringLiteral("Device"));
    });

    // The values are handed to the agents' environment, never stored.
    routes.post(QStringLiteral("/api/env-vault/inject"), [](const HttpRequest& request) {
        const QJsonValue vars = bodyObject(request).value(QStringLiteral("vars"));
        if (!vars.isObject())
            throw HttpError(400, QStringLiteral("\"vars\" must be an object"));
        return HttpResponse::json(QJsonObject{{QStringLiteral("status"), QStringLiteral("ok")},
                                              {QStringLiteral("count"), qint64(vars.toObject().size())}});
    });

    routes.post(QStringLiteral("/api/projects"), [&store](const HttpRequest& request) {
        // Every body as it came, for tests to read back (GET /api/test/projects/received).
        store.put(QStringLiteral("projects-received"), newId(QStringLiteral("received")),
                  QJsonObject{{QStringLiteral("body"), QString::fromUtf8(request.body)}});
        const auto payload = decodeBody<ProjectCreatePayload>(request);
        if (payload.name.trimmed().isEmpty())
            throw HttpError(400, QStringLiteral("A project needs a name"));
        const QString id = newId(QStringLiteral("project"));
        store.put(QStringLiteral("projects"), id, payload.toJson());
        return record(ProjectCreateResult{true, id}, 201);
    });
}

} // namespace marrowby
