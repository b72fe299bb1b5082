#include "support/FakePostHogServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace pellory::test {

FakePostHogServer::FakePostHogServer() = default;

void FakePostHogServer::projects(const QByteArray& json)
{
    projects(FakeHttpServer::Response::json(200, json));
}

void FakePostHogServer::projects(FakeHttpServer::Response response)
{
    server.on("/api/projects/", std::move(response));
}

void FakePostHogServer::collection(qint64 projectId, const QByteArray& path, FakeHttpServer::Response response)
{
    server.on("/api/projects/" + QByteArray::number(projectId) + '/' + path, std::move(response));
}

void FakePostHogServer::query(qint64 projectId, QueryKind kind, const QByteArray& json)
{
    query(projectId, kind, FakeHttpServer::Response::json(200, json));
}

void FakePostHogServer::query(qint64 projectId, QueryKind kind, FakeHttpServer::Response response)
{
    const QByteArray id = QByteArray::number(projectId);
    const bool routed = std::any_of(m_queries.keyBegin(), m_queries.keyEnd(),
                                    [&id](const QByteArray& key) { return key.startsWith(id + '|'); });
    m_queries.insert(id + '|' + QByteArray::number(int(kind)), std::move(response));
    if (routed)
        return;
    server.on("/api/projects/" + id + "/query/", [this, id](const FakeHttpServer::Request& request) {
        const std::optional<QueryKind> asked = kindOf(request.body);
        if (asked) {
            const auto found = m_queries.constFind(id + '|' + QByteArray::number(int(*asked)));
            if (found != m_queries.constEnd())
                return *found;
        }
        return FakeHttpServer::Response::json(404, R"({"detail":"Not found."})");
    });
}

FakeHttpServer::Response FakePostHogServer::page(const QByteArray& resultsJson, std::chrono::milliseconds delay)
{
    const QJsonArray results = QJsonDocument::fromJson(resultsJson).array();
    return json(200, R"({"count":)" + QByteArray::number(results.size()) + R"(,"next":null,"results":)" + resultsJson + "}",
                delay);
}

FakeHttpServer::Response FakePostHogServer::json(int status, const QByteArray& body, std::chrono::milliseconds delay)
{
    FakeHttpServer::Response response(status);
    response.header("Content-Type", "application/json");
    if (delay.count() > 0)
        response.pause(delay);
    response.body(body);
    return response;
}

std::optional<FakePostHogServer::QueryKind> FakePostHogServer::kindOf(const QByteArray& body)
{
    const QJsonObject query = QJsonDocument::fromJson(body).object().value(QLatin1String("query")).toObject();
    const QString kind = query.value(QLatin1String("kind")).toString();
    if (kind == QLatin1String("TrendsQuery")) {
        const QString math = query.value(QLatin1String("series")).toArray().first().toObject().value(QLatin1String("math")).toString();
        return math == QLatin1String("dau") ? QueryKind::trendsDau : QueryKind::trendsTotal;
    }
    if (kind == QLatin1String("HogQLQuery"))
        return query.value(QLatin1String("query")).toString().contains(QLatin1String("GROUP BY")) ? QueryKind::topEvents
                                                                                                  : QueryKind::lastHour;
    if (kind == QLatin1String("FunnelsQuery"))
        return QueryKind::funnel;
    if (kind == QLatin1String("RetentionQuery"))
        return QueryKind::retention;
    return std::nullopt;
}

QList<FakeHttpServer::Request> FakePostHogServer::requestsTo(const QByteArray& path) const
{
    QList<FakeHttpServer::Request> out;
    for (const FakeHttpServer::Request& r : server.requests())
        if (r.path() == path)
            out.append(r);
    return out;
}

QList<FakeHttpServer::Request> FakePostHogServer::queries(QueryKind kind) const
{
    QList<FakeHttpServer::Request> out;
    for (const FakeHttpServer::Request& r : server.requests())
        if (r.path().endsWith("/query/") && kindOf(r.body) == kind)
            out.append(r);
    return out;
}

} // namespace pellory::test
