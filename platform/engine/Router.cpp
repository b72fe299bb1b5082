#include "Router.h"

#include <QUrl>

#include <algorithm>
#include <map>
#include <string>

namespace marrowby {

namespace {

QStringList splitPath(const QString& path)
{
    return path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

bool matchSegments(const QStringList& pattern, const QStringList& path, QHash<QString, QString>& params)
{
    params.clear();
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QString& part = pattern.at(i);
        if (part.startsWith(QLatin1Char('*'))) {
            if (i >= path.size())
                return false;
            params.insert(part.mid(1), path.mid(i).join(QLatin1Char('/')));
            return true;
        }
        if (i >= path.size())
            return false;
        if (part.startsWith(QLatin1Char(':')))
            params.insert(part.mid(1), path.at(i));
        else if (part != path.at(i))
            return false;
    }
    return pattern.size() == path.size();
}

// Registered by name so groups run in a stable order whatever the link order.
std::map<std::string, RouteGroupFunction>& groupRegistry()
{
    static std::map<std::string, RouteGroupFunction> registry;
    return registry;
}

} // namespace

void RouteTable::get(const QString& pattern, Handler handler, Access access) { add("GET", pattern, std::move(handler), access); }
void RouteTable::post(const QString& pattern, Handler handler, Access access) { add("POST", pattern, std::move(handler), access); }
void RouteTable::put(const QString& pattern, Handler handler, Access access) { add("PUT", pattern, std::move(handler), access); }
void RouteTable::patch(const QString& pattern, Handler handler, Access access) { add("PATCH", pattern, std::move(handler), access); }
void RouteTable::del(const QString& pattern, Handler handler, Access access) { add("DELETE", pattern, std::move(handler), access); }

void RouteTable::add(const QByteArray& method, const QString& pattern, Handler handler, Access access)
{
    Route route;
    route.method = method;
    route.segments = splitPath(pattern);
    route.access = access;
    route.handler = std::move(handler);
    m_routes.push_back(std::move(route));
}

void RouteTable::stream(const QString& pattern, StreamHandler handler, Access access)
{
    Route route;
    route.method = "GET";
    route.segments = splitPath(pattern);
    route.access = access;
    route.streamHandler = std::move(handler);
    m_routes.push_back(std::move(route));
}

void RouteTable::websocket(const QString& pattern, SocketHandler handler, Access access)
{
    Route route;
    route.method = "GET";
    route.segments = splitPath(pattern);
    route.access = access;
    route.socketHandler = std::move(handler);
    m_routes.push_back(std::move(route));
}

RouteTable::Match RouteTable::match(const QByteArray& method, const QByteArray& rawPath, bool upgrade) const
{
    Match result;
    // Split before decoding: an id sent as one escaped segment stays one.
    QStringList segments;
    for (const QByteArray& part : rawPath.split('/')) {
        if (!part.isEmpty())
            segments.append(QUrl::fromPercentEncoding(part));
    }
    // Literal segments win over captures: try routes with more literals first.
    const Route* best = nullptr;
    int bestLiterals = -1;
    QHash<QString, QString> params;
    for (const Route& route : m_routes) {
        if (!matchSegments(route.segments, segments, params))
            continue;
        if (bool(route.socketHandler) != upgrade)
            continue;
        result.pathKnown = true;
        if (route.method != method)
            continue;
        const int literals = int(std::count_if(route.segments.begin(), route.segments.end(), [](const QString& s) {
            return !s.startsWith(QLatin1Char(':')) && !s.startsWith(QLatin1Char('*'));
        }));
        if (literals > bestLiterals) {
            best = &route;
            bestLiterals = literals;
            result.params = params;
        }
    }
    result.route = best;
    return result;
}

RouteGroupRegistrar::RouteGroupRegistrar(const char* name, RouteGroupFunction function)
{
    groupRegistry()[name] = function;
}

void registerAllRouteGroups(RouteTable& routes, Engine& engine)
{
    for (const auto& [name, function] : groupRegistry())
        function(routes, engine);
}

} // namespace marrowby
