// Test control: injects an engine event by name into every open event stream,
// so tests of the app can drive the live feed of a real engine process.
//
//   POST /api/test/events {"event": "agent_message", "detail": "..."}  -> 202
//
// and scripts failures: the next `count` (default 1) requests to `path` (with
// `method`, any when left out) wait `delay` milliseconds and are answered with
// `status` and `body` (a text becomes {"error": text, "message": text}) or
// `raw` (the text itself, sent as it is: a malformed answer); a status of 0
// or none lets the route answer after the wait.
//
//   POST /api/test/faults {"method": "POST", "path": "/api/a2a/discover", "status": 500, "body": "boom"}  -> 201
//   DELETE /api/test/faults  -> 204 (forgets every fault not yet served)
//   GET /api/test/requests?method=GET&path=/api/vault/stats  -> {"count": 3} (requests seen on that route)
//
// "skip": n lets the first n matching requests through before the fault is
// served. Every request outside /api/test is logged in order, path as sent:
//
//   GET /api/test/log  -> {"requests": [{"method": "PUT", "path": "/api/discord/channels/1", "body": "{...}"}]}
//   DELETE /api/test/log  -> 204
//
// A fault with "keep": true is a fixture: every request to the path gets the
// scripted reply (a reply with a missing key, a value of the wrong type, no
// rows or many) until the faults are deleted. The stop requests the engine
// refused are kept for tests to read:
//
//   POST /api/test/faults {"path": "/api/system/processes", "status": 200, "body": {"processes": []}, "keep": true}
//   GET /api/test/kills  -> {"kills": [{"pid": 4123, "force": true}, ...]}
//   DELETE /api/test/kills  -> 204
//
// and sets what the audit routes answer: the recent entries and the verdict.
//
//   POST /api/test/audit {"entries": [{"id": "e1", "seq": 1, ...}], "verify": {"valid": false}}  -> 204
//
// and scripts the agent chat sockets: each posted turn answers the next chat
// message on the agent's socket with its frames, then closes with `close`
// when given; a push goes at once to every open socket of the agent.
//
//   POST /api/test/agents/<id>/turns {"frames": [{"type": "text_delta", ...}], "close": 1000}  -> 201
//   POST /api/test/agents/<id>/push {"frames": [{"type": "agents_updated", ...}], "close": 1000}  -> 202
//   GET /api/test/agents/<id>/chat  -> {"socket_messages": n, "rest_messages": n, "open_sockets": n}
//   DELETE /api/test/agents  -> 204 (forgets turns and counts)
//
// and sets the model list, and reads back the manifest an agent was created from:
//
//   POST /api/test/models {"models": [{"id": "m", "provider": "p", "available": true}, ...]}  -> 204
//   GET /api/test/agents/<id>/manifest  -> {"manifest": "name = ..."}
#include "ChatScripts.h"
#include "Engine.h"
#include "EventHub.h"
#include "Faults.h"
#include "KillRecord.h"
#include "HttpTypes.h"
#include "Router.h"
#include "Store.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace marrowby {

MARROWBY_ROUTE_GROUP(TestControlRoutes)
{
    routes.post(QStringLiteral("/api/test/events"), [&engine](const HttpRequest& request) {
        bool ok = false;
        const QJsonValue body = request.json(&ok);
        const QJsonValue name = body.toObject().value(QStringLiteral("event"));
        if (!ok || !body.isObject() || !name.isString() || name.toString().isEmpty())
            return HttpResponse::error(400, QStringLiteral("\"event\" must name the event to send"));
        const QJsonValue detail = body.toObject().value(QStringLiteral("detail"));
        if (detail.isObject())
            engine.events().publish(name.toString(), detail.toObject());
        else
            engine.events().publish(name.toString(), detail.toString());
        return HttpResponse::json(QJsonObject{{QStringLiteral("published"), name.toString()},
                                              {QStringLiteral("streams"), qint64(engine.events().streamCount())}},
                                  202);
    });
    routes.post(QStringLiteral("/api/test/faults"), [&engine](const HttpRequest& request) {
        bool ok = false;
        const QJsonValue json = request.json(&ok);
        const QJsonObject body = json.toObject();
        const QJsonValue path = body.value(QStringLiteral("path"));
        if (!ok || !json.isObject() || !path.isString() || !path.toString().startsWith(QLatin1Char('/')))
            return HttpResponse::error(400, QStringLiteral("\"path\" must be an absolute path"));
        Fault fault;
        fault.path = path.toString();
        fault.method = body.value(QStringLiteral("method")).toString().toUpper().toLatin1();
        fault.status = body.value(QStringLiteral("status")).toInt(0);
        fault.delayMs = body.value(QStringLiteral("delay")).toInt(0);
        fault.count = body.value(QStringLiteral("count")).toInt(1);
        fault.keep = body.value(QStringLiteral("keep")).toBool(false);
        fault.skip = body.value(QStringLiteral("skip")).toInt(0);
        if (fault.skip < 0 || fault.status < 0 || fault.status > 599 || fault.delayMs < 0 || fault.delayMs > 60000 || fault.count < 1)
            return HttpResponse::error(400, QStringLiteral("\"status\", \"delay\" or \"count\" is out of range"));
        const QJsonValue answer = body.value(QStringLiteral("body"));
        const QJsonValue raw = body.value(QStringLiteral("raw"));
        if (raw.isString())
            fault.body = raw.toString().toUtf8();
        else if (answer.isString())
            fault.body = QJsonDocument(QJsonObject{{QStringLiteral("error"), answer.toString()},
                                                   {QStringLiteral("message"), answer.toString()}})
                             .toJson(QJsonDocument::Compact);
        else if (answer.isObject())
            fault.body = QJsonDocument(answer.toObject()).toJson(QJsonDocument::Compact);
        else if (answer.isArray())
            fault.body = QJsonDocument(answer.toArray()).toJson(QJsonDocument::Compact);
        else
            fault.body = QJsonDocument(QJsonObject{{QStringLiteral("error"), QStringLiteral("Injected fault")},
                                                   {QStringLiteral("message"), QStringLiteral("Injected fault")}})
                             .toJson(QJsonDocument::Compact);
        engine.faults().add(fault);
        return HttpResponse::json(QJsonObject{{QStringLiteral("path"), fault.path}, {QStringLiteral("count"), fault.count}}, 201);
    });
    routes.post(QStringLiteral("/api/test/audit"), [&engine](const HttpRequest& request) {
        bool ok = false;
        const QJsonValue body = request.json(&ok);
        if (!ok || !body.isObject() || !body.toObject().value(QStringLiteral("entries")).isArray())
            return HttpResponse::error(400, QStringLiteral("\"entries\" must be a list"));
        engine.store().put(QStringLiteral("test-audit"), QStringLiteral("fixture"), body.toObject());
        return HttpResponse::noContent();
    });
    routes.get(QStringLiteral("/api/test/requests"), [&engine](const HttpRequest& request) {
        const QString method = request.query.queryItemValue(QStringLiteral("method"), QUrl::FullyDecoded);
        const QString path = request.query.queryItemValue(QStringLiteral("path"), QUrl::FullyDecoded);
        return HttpResponse::json(QJsonObject{
            {QStringLiteral("count"), engine.faults().requestCount(method.isEmpty() ? QByteArray("GET") : method.toUpper().toLatin1(), path)}});
    });
    routes.get(QStringLiteral("/api/test/projects/received"), [&engine](const HttpRequest&) {
        QJsonArray bodies;
        for (const QJsonObject& received : engine.store().list(QStringLiteral("projects-received")))
            bodies.append(received.value(QStringLiteral("body")));
        return HttpResponse::json(QJsonObject{{QStringLiteral("bodies"), bodies}});
    });
    routes.get(QStringLiteral("/api/test/log"), [&engine](const HttpRequest&) {
        QJsonArray requests;
        for (const LoggedRequest& logged : engine.faults().log())
            requests.append(QJsonObject{{QStringLiteral("method"), QString::fromLatin1(logged.method)},
                                        {QStringLiteral("path"), QString::fromLatin1(logged.rawPath)},
                                        {QStringLiteral("body"), QString::fromUtf8(logged.body)}});
        return HttpResponse::json(QJsonObject{{QStringLiteral("requests"), requests}});
    });
    routes.del(QStringLiteral("/api/test/log"), [&engine](const HttpRequest&) {
        engine.faults().clearLog();
        return HttpResponse::noContent();
    });
    routes.del(QStringLiteral("/api/test/faults"), [&engine](const HttpRequest&) {
        engine.faults().clear();
        return HttpResponse::noContent();
    });
    routes.post(QStringLiteral("/api/test/models"), [&engine](const HttpRequest& request) {
        bool ok = false;
        const QJsonValue body = request.json(&ok);
        if (!ok || !body.isObject() || !body.toObject().value(QStringLiteral("models")).isArray())
            return HttpResponse::error(400, QStringLiteral("\"models\" must be a list"));
        engine.store().put(QStringLiteral("test-models"), QStringLiteral("fixture"), body.toObject());
        return HttpResponse::noContent();
    });
    routes.get(QStringLiteral("/api/test/agents/:id/manifest"), [&engine](const HttpRequest& request) {
        const auto manifest = engine.store().get(QStringLiteral("agent-manifests"), request.param(QStringLiteral("id")));
        if (!manifest)
            return HttpResponse::error(404, QStringLiteral("No manifest for that agent"));
        return HttpResponse::json(*manifest);
    });
    routes.get(QStringLiteral("/api/test/kills"), [](const HttpRequest&) {
        QJsonArray kills;
        for (const QJsonObject& kill : KillRecord::shared())
            kills.append(kill);
        return HttpResponse::json(QJsonObject{{QStringLiteral("kills"), kills}});
    });
    routes.del(QStringLiteral("/api/test/kills"), [](const HttpRequest&) {
        KillRecord::shared().clear();
        return HttpResponse::noContent();
    });

    const auto turnOf = [](const HttpRequest& request, ScriptedTurn* turn) {
        bool ok = false;
        const QJsonObject body = request.json(&ok).toObject();
        const QJsonValue frames = body.value(QStringLiteral("frames"));
        if (!ok || (!frames.isArray() && !frames.isUndefined()))
            return false;
        for (const QJsonValue& frame : frames.toArray()) {
            if (!frame.isObject())
                return false;
            turn->frames.append(frame.toObject());
        }
        turn->closeCode = body.value(QStringLiteral("close")).toInt(0);
        turn->spacingMs = body.value(QStringLiteral("spacing")).toInt(5);
        return turn->closeCode >= 0 && turn->closeCode < 5000 && turn->spacingMs >= 0 && turn->spacingMs <= 10000;
    };
    routes.post(QStringLiteral("/api/test/agents/:id/turns"), [turnOf](const HttpRequest& request) {
        ScriptedTurn turn;
        if (!turnOf(request, &turn))
            return HttpResponse::error(400, QStringLiteral("\"frames\" must be a list of frame objects"));
        ChatScripts::shared().addTurn(request.param(QStringLiteral("id")), turn);
        return HttpResponse::json(QJsonObject{{QStringLiteral("frames"), qint64(turn.frames.size())}}, 201);
    });
    routes.post(QStringLiteral("/api/test/agents/:id/push"), [turnOf](const HttpRequest& request) {
        ScriptedTurn turn;
        if (!turnOf(request, &turn))
            return HttpResponse::error(400, QStringLiteral("\"frames\" must be a list of frame objects"));
        const auto sockets = ChatScripts::shared().openSockets(request.param(QStringLiteral("id")));
        for (const auto& socket : sockets)
            ChatScripts::play(socket, turn);
        return HttpResponse::json(QJsonObject{{QStringLiteral("sockets"), qint64(sockets.size())}}, 202);
    });
    routes.get(QStringLiteral("/api/test/agents/:id/chat"), [](const HttpRequest& request) {
        const QString id = request.param(QStringLiteral("id"));
        ChatScripts& scripts = ChatScripts::shared();
        return HttpResponse::json(QJsonObject{{QStringLiteral("socket_messages"), scripts.socketMessages(id)},
                                              {QStringLiteral("rest_messages"), scripts.restMessages(id)},
                                              {QStringLiteral("open_sockets"), qint64(scripts.openSockets(id).size())}});
    });
    routes.del(QStringLiteral("/api/test/agents"), [](const HttpRequest&) {
        ChatScripts::shared().clear();
        return HttpResponse::noContent();
    });
}

} // namespace marrowby
