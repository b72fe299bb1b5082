#include "support/FakeGoogle.h"

#include <QUrlQuery>

namespace pellory::test {

FakeGoogleWeb::FakeGoogleWeb()
    : m_callbackQuery("access_token=ya29.good&refresh_token=1//refresh&expires_in=3600")
    , m_refresh(FakeHttpServer::Response::json(200, R"({"access_token":"ya29.renewed","expires_in":3600})"))
{
    server.on("/api/google/auth", [this](const FakeHttpServer::Request& request) {
        const QUrlQuery query(QString::fromUtf8(request.query()));
        const QByteArray state = query.queryItemValue(QStringLiteral("state"), QUrl::FullyEncoded).toUtf8();
        QByteArray location = "pellory://oauth/google/callback";
        if (!m_callbackQuery.isEmpty())
            location += '?' + QByteArray(m_callbackQuery).replace("%s", state);
        return FakeHttpServer::Response(302).header("Location", location).body({});
    });
    server.on("/api/google/refresh", [this](const FakeHttpServer::Request&) { return m_refresh; });
}

QList<FakeHttpServer::Request> FakeGoogleWeb::requestsTo(const QByteArray& path) const
{
    QList<FakeHttpServer::Request> out;
    for (const auto& request : server.requests()) {
        if (request.path() == path)
            out.append(request);
    }
    return out;
}

FakeGoogleApi::FakeGoogleApi(QByteArray token)
    : m_token(std::move(token))
{
    for (const char* path : {calendarListPath, eventsPath, freeBusyPath, spacesPath}) {
        m_routed.insert(path);
        server.on(path, [this](const FakeHttpServer::Request& request) { return answer(request); });
    }
}

void FakeGoogleApi::script(const QByteArray& method, const QByteArray& path, FakeHttpServer::Response response)
{
    script(method, path, FakeHttpServer::Responder([response](const FakeHttpServer::Request&) { return response; }));
}

void FakeGoogleApi::script(const QByteArray& method, const QByteArray& path, FakeHttpServer::Responder responder)
{
    m_scripts.insert(method + ' ' + path, std::move(responder));
    // Paths beyond the built-in ones (the Drive interface's) are served once scripted.
    if (!m_routed.contains(path)) {
        m_routed.insert(path);
        server.on(path, [this](const FakeHttpServer::Request& request) { return answer(request); });
    }
}

FakeHttpServer::Response FakeGoogleApi::answer(const FakeHttpServer::Request& request)
{
    if (request.header("Authorization") != "Bearer " + m_token)
        return FakeHttpServer::Response::json(401, R"({"error":{"code":401,"message":"Invalid Credentials"}})");
    const auto found = m_scripts.constFind(request.method + ' ' + request.path());
    if (found != m_scripts.constEnd())
        return (*found)(request);
    if (request.path() == freeBusyPath)
        return FakeHttpServer::Response::json(200, R"({"calendars":{"primary":{"busy":[]}}})");
    if (request.path() == spacesPath)
        return FakeHttpServer::Response::json(200, R"({"name":"spaces/abc","meetingUri":"https://meet.google.com/abc-defg-hij","meetingCode":"abc-defg-hij"})");
    return FakeHttpServer::Response::json(200, R"({"items":[]})");
}

QList<FakeHttpServer::Request> FakeGoogleApi::requestsTo(const QByteArray& method, const QByteArray& path) const
{
    QList<FakeHttpServer::Request> out;
    for (const auto& request : server.requests()) {
        if (request.method == method && request.path() == path)
            out.append(request);
    }
    return out;
}

QList<std::pair<QByteArray, QByteArray>> FakeGoogleApi::queryItems(const FakeHttpServer::Request& request)
{
    QList<std::pair<QByteArray, QByteArray>> items;
    const QByteArray query = request.query();
    if (query.isEmpty())
        return items;
    for (const QByteArray& part : query.split('&')) {
        const qsizetype equals = part.indexOf('=');
        items.append(equals < 0 ? std::pair(part, QByteArray()) : std::pair(part.left(equals), part.mid(equals + 1)));
    }
    return items;
}

QByteArray FakeGoogleApi::eventPage(int count, const QByteArray& day)
{
    QByteArray items;
    for (int i = 0; i < count; ++i) {
        if (i)
            items += ',';
        const QByteArray minute = QByteArray::number(i % 60).rightJustified(2, '0');
        const QByteArray hour = QByteArray::number(9 + i / 60).rightJustified(2, '0');
        items += R"({"id":"e)" + QByteArray::number(i) + R"(","summary":"Event )" + QByteArray::number(i)
            + R"(","start":{"dateTime":")" + day + 'T' + hour + ':' + minute + R"(:00Z"},"end":{"dateTime":")" + day
            + 'T' + hour + ':' + minute + R"(:30Z"}})";
    }
    return R"({"kind":"calendar#events","items":[)" + items + "]}";
}

} // namespace pellory::test
