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

// The segments of a raw path, split before decoding so an escaped "/" stays
// inside its segment. Empty segments count: "/api//x" and "/api/x/" are not "/api/x".
QList<QByteArrayView> splitRawPath(QByteArrayView rawPath)
{
    QList<QByteArrayView> segments;
    if (!rawPath.startsWith('/'))
        return segments;
    rawPath = rawPath.sliced(1);
    while (true) {
        const qsizetype slash = rawPath.indexOf('/');
        if (slash < 0) {
            segments.append(rawPath);
            return segments;
        }
        segments.append(rawPath.first(slash));
        rawPath = rawPath.sliced(slash + 1);
    }
}

QString decoded(QByteArrayView segment)
{
    return QUrl::fromPercentEncoding(segment.toByteArray());
}

bool isUsableCapture(QByteArrayView segment)
{
    if (segment.isEmpty())
        return false;
    const QString text = decoded(segment);
    return text != QLatin1String(".") && text != QLatin1String("..");
}

enum class SegmentMatch { No, Yes, BadCapture };

// Literal segments must be sent exactly as registered, so no spelling of a
// path (escapes, doubled or trailing slashes) reaches a route it does not name.
// Captures take one segment, "*" captures the rest; a capture that is empty or
// reads "." or ".." names nothing, and a path that fits a route only that way
// is a bad request.
SegmentMatch matchSegments(const QStringList& pattern, const QList<QByteArrayView>& path, QHash<QString, QString>& params)
{
    params.clear();
    bool badCapture = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QString& part = pattern.at(i);
        if (part.startsWith(QLatin1Char('*'))) {
            if (i >= path.size())
                return SegmentMatch::No;
            QStringList rest;
            for (qsizetype j = i; j < path.size(); ++j) {
                badCapture = badCapture || !isUsableCapture(path.at(j));
                rest.append(decoded(path.at(j)));
            }
            if (badCapture)
                return SegmentMatch::BadCapture;
            params.insert(part.mid(1), rest.join(QLatin1Char('/')));
            return SegmentMatch::Yes;
        }
        if (i >= path.size())
            return SegmentMatch::No;
        if (part.startsWith(QLatin1Char(':'))) {
            badCapture = badCapture || !isUsableCapture(path.at(i));
            params.insert(part.mid(1), decoded(path.at(i)));
        } else if (QLatin1StringView(path.at(i).data(), path.at(i).size()) != part) {
            return SegmentMatch::No;
        }
    }
    if (pattern.size() != path.size())
        return SegmentMatch::No;
    return badCapture ? SegmentMatch::BadCapture : SegmentMatch::Yes;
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
    const QList<QByteArrayView> segments = splitRawPath(rawPath);
    // Literal segments win over captures: try routes with more literals first.
    const Route* best = nullptr;
    int bestLiterals = -1;
    QHash<QString, QString> params;
    for (const Route& route : m_routes) {
        const SegmentMatch fit = matchSegments(route.segments, segments, params);
        if (fit == SegmentMatch::No)
            continue;
        if (bool(route.socketHandler) != upgrade)
            continue;
        if (fit == SegmentMatch::BadCapture) {
            result.badSegment = true;
            continue;
        }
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

bool RouteTable::needsToken(const Match& match, const QByteArray& rawPath)
{
    if (match.route)
        return match.route->access == Access::Token;
    // However the path is spelled: doubled slashes and escapes included.
    const QString path = QUrl::fromPercentEncoding(rawPath);
    qsizetype start = 0;
    while (start < path.size() && path.at(start) == QLatin1Char('/'))
        ++start;
    const QStringView rest = QStringView(path).sliced(start);
    return rest == QLatin1String("api") || rest.startsWith(QLatin1String("api/"));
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
