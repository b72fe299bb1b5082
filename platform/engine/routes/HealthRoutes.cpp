// Health of the engine: open to anyone on loopback, so a supervisor can probe
// it before it has the token.
#include "Engine.h"
#include "Router.h"

#include <QJsonObject>

namespace marrowby {

MARROWBY_ROUTE_GROUP(HealthRoutes)
{
    routes.get(QStringLiteral("/api/health"), [&engine](const HttpRequest&) {
        return HttpResponse::json(QJsonObject{
            {QStringLiteral("status"), QStringLiteral("ok")},
            {QStringLiteral("version"), Engine::version()},
            {QStringLiteral("uptime_seconds"), engine.uptimeSeconds()},
        });
    }, Access::Public);
}

} // namespace marrowby
