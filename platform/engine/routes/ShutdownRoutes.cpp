// Asking the engine to end: the answer goes out before the event loop quits.
#include "Engine.h"
#include "Router.h"

#include <QJsonObject>
#include <QTimer>

namespace marrowby {

MARROWBY_ROUTE_GROUP(ShutdownRoutes)
{
    routes.post(QStringLiteral("/api/shutdown"), [&engine](const HttpRequest&) {
        QTimer::singleShot(100, &engine, [&engine] { emit engine.shutdownRequested(); });
        return HttpResponse::json(QJsonObject{{QStringLiteral("status"), QStringLiteral("shutting_down")}});
    });
}

} // namespace marrowby
