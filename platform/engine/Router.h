#pragma once

#include "HttpTypes.h"

#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class QWebSocket;

namespace marrowby {

class Engine;
class HttpStream;

// Who may call a route: everything under /api/ needs the bearer token unless
// the route says otherwise.
enum class Access { Token, Public };

using Handler = std::function<HttpResponse(const HttpRequest&)>;
// Writes a response that stays open (event stream); the stream belongs to the
// connection and is deleted when the client goes away.
using StreamHandler = std::function<void(const HttpRequest&, HttpStream*)>;
// Takes over an upgraded WebSocket; the socket is parented to the server.
using SocketHandler = std::function<void(const HttpRequest&, QWebSocket*)>;

struct Route {
    QByteArray method;
    QStringList segments;  // ":name" captures one segment, "*name" the rest
    Access access = Access::Token;
    Handler handler;
    StreamHandler streamHandler;
    SocketHandler socketHandler;
};

// The table every endpoint group registers into. Patterns look like
// "/api/agents/:id/sessions".
class RouteTable {
public:
    void get(const QString& pattern, Handler handler, Access access = Access::Token);
    void post(const QString& pattern, Handler handler, Access access = Access::Token);
    void put(const QString& pattern, Handler handler, Access access = Access::Token);
    void patch(const QString& pattern, Handler handler, Access access = Access::Token);
    void del(const QString& pattern, Handler handler, Access access = Access::Token);
    void add(const QByteArray& method, const QString& pattern, Handler handler, Access access = Access::Token);
    void stream(const QString& pattern, StreamHandler handler, Access access = Access::Token);
    void websocket(const QString& pattern, SocketHandler handler, Access access = Access::Token);

    struct Match {
        const Route* route = nullptr;
        QHash<QString, QString> params;
        bool pathKnown = false;  // some route has this path, maybe with another method
        // Some route would take this path but for a capture that is empty or
        // reads "." or ".." (escapes included): a bad request.
        bool badSegment = false;
    };
    // The route for method and raw path (as sent, without query; no socket
    // needed). Literal segments match only as registered, so "/api//x",
    // "/api/x/" and "/api/%78" are not "/api/x"; a capture takes one
    // segment, decoded, that is neither empty nor "." nor "..". A WebSocket
    // route matches only when `upgrade` is set, and then only WebSocket
    // routes match.
    [[nodiscard]] Match match(const QByteArray& method, const QByteArray& rawPath, bool upgrade) const;

    // Whether a request needs the token: every route that is not public, and
    // any unknown path under /api, so such paths reveal nothing without it.
    [[nodiscard]] static bool needsToken(const Match& match, const QByteArray& rawPath);

private:
    std::vector<Route> m_routes;
};

// A group of endpoints in one file registers itself with
// MARROWBY_ROUTE_GROUP(Name) { routes.get(...); }
using RouteGroupFunction = void (*)(RouteTable& routes, Engine& engine);
struct RouteGroupRegistrar {
    RouteGroupRegistrar(const char* name, RouteGroupFunction function);
};
void registerAllRouteGroups(RouteTable& routes, Engine& engine);

} // namespace marrowby

#define MARROWBY_ROUTE_GROUP(Name)                                                              \
    static void marrowbyRouteGroup_##Name(::marrowby::RouteTable& routes, ::marrowby::Engine& engine); \
    static const ::marrowby::RouteGroupRegistrar marrowbyRouteGroupRegistrar_##Name(               \
        #Name, &marrowbyRouteGroup_##Name);                                                     \
    static void marrowbyRouteGroup_##Name([[maybe_unused]] ::marrowby::RouteTable& routes,     \
                                          [[maybe_unused]] ::marrowby::Engine& engine)
