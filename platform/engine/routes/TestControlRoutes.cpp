// Test control: injects an engine event by name into every open event stream,
// so tests of the app can drive the live feed of a real engine process.
//
//   POST /api/test/events {"event": "agent_message", "detail": "..."}  -> 202
#include "Engine.h"
#include "EventHub.h"
#include "HttpTypes.h"
#include "Router.h"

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
}

} // namespace marrowby
