#include "support/FakeNotion.h"

#include <QJsonDocument>

namespace pellory::test {

FakeNotion::FakeNotion()
{
    server.on("/v1/search", [this](const FakeHttpServer::Request& request) {
        const auto route = routeOf(request);
        return route ? answer(*route) : FakeHttpServer::Response::json(400, R"({"object":"error","status":400})");
    });
    server.on("/v1/users", [this](const FakeHttpServer::Request&) { return answer(Route::users); });
}

std::optional<FakeNotion::Route> FakeNotion::routeOf(const FakeHttpServer::Request& request)
{
    if (request.path() == "/v1/users")
        return Route::users;
    if (request.path() != "/v1/search")
        return std::nullopt;
    const QJsonObject body = QJsonDocument::fromJson(request.body).object();
    const QString value = body.value("filter").toObject().value("value").toString();
    if (value == "page")
        return Route::pages;
    if (value == "database")
        return Route::databases;
    return std::nullopt;
}

QList<FakeHttpServer::Request> FakeNotion::requestsTo(Route route) const
{
    QList<FakeHttpServer::Request> matching;
    for (const FakeHttpServer::Request& request : server.requests()) {
        if (routeOf(request) == route)
            matching.append(request);
    }
    return matching;
}

void FakeNotion::status(Route route, int code)
{
    m_scripts[route].status = code;
}

void FakeNotion::rawBody(Route route, QByteArray body)
{
    m_scripts[route].body = std::move(body);
}

void FakeNotion::delay(Route route, std::chrono::milliseconds delay)
{
    m_scripts[route].delay = delay;
}

void FakeNotion::reset(Route route)
{
    m_scripts.remove(route);
}

QByteArray FakeNotion::page(const QByteArray& id, const QByteArray& title, const QByteArray& edited,
                            const QByteArray& emoji, bool archived)
{
    QByteArray json = R"({"object":"page","id":")" + id + R"(","url":"https://www.notion.so/)" + id + R"(",)";
    if (!emoji.isEmpty())
        json += R"("icon":{"type":"emoji","emoji":")" + emoji + R"("},)";
    json += R"("parent":{"type":"workspace","workspace":true},"archived":)" + QByteArray(archived ? "true" : "false") + ",";
    json += R"("last_edited_time":")" + edited + R"(","last_edited_by":{"object":"user","id":"u1","name":"Ada"},)";
    json += R"("properties":{"Name":{"id":"title","type":"title","title":[{"type":"text","plain_text":")" + title + R"("}]}}})";
    return json;
}

FakeHttpServer::Response FakeNotion::answer(Route route) const
{
    const Script script = m_scripts.value(route);
    FakeHttpServer::Response response(200);
    if (script.delay.count() > 0)
        response.pause(script.delay);
    if (script.status) {
        response = FakeHttpServer::Response(*script.status);
        if (script.delay.count() > 0)
            response.pause(script.delay);
        return response.header("Content-Type", "application/json")
            .body(R"({"object":"error","status":)" + QByteArray::number(*script.status) + R"(,"code":"failed","message":"scripted"})");
    }
    QByteArray body;
    if (script.body) {
        body = *script.body;
    } else {
        const QList<QByteArray>& list = route == Route::pages ? pages : route == Route::databases ? databases : users;
        body = R"({"object":"list","results":[)" + list.join(',') + "]";
        if (route == Route::pages && pageTotal)
            body += R"(,"total":)" + QByteArray::number(*pageTotal);
        body += R"(,"has_more":false,"next_cursor":null})";
    }
    return response.header("Content-Type", "application/json").body(body);
}

} // namespace pellory::test
