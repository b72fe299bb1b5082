#include "support/FakeVercel.h"

namespace pellory::test {

FakeVercel::FakeVercel()
{
    for (const QByteArray path : {QByteArray("/v2/user"), QByteArray("/v2/teams"), QByteArray("/v9/projects")})
        route(path);
}

void FakeVercel::user(const QByteArray& token, const QByteArray& userJson)
{
    m_users.insert(token, userJson);
}

void FakeVercel::team(const QByteArray& token, const QByteArray& teamId)
{
    m_teams.insert(token, teamId);
}

void FakeVercel::projects(const QByteArray& token, const QByteArray& teamId, const QByteArray& projectsJson)
{
    m_projects.insert(token + '|' + teamId, projectsJson);
}

void FakeVercel::refuse(const QByteArray& token, int status, const QByteArray& message)
{
    m_refusals.insert(token, {status, message});
}

void FakeVercel::script(const QByteArray& method, const QByteArray& path, FakeHttpServer::Response response)
{
    m_scripts.insert(method + ' ' + path, std::move(response));
    route(path);
}

void FakeVercel::respond(const QByteArray& method, const QByteArray& path, FakeHttpServer::Responder responder)
{
    m_responders.insert(method + ' ' + path, std::move(responder));
    route(path);
}

void FakeVercel::route(const QByteArray& path)
{
    if (m_routed.contains(path))
        return;
    m_routed.insert(path);
    server.on(path, [this](const FakeHttpServer::Request& request) { return answer(request); });
}

FakeHttpServer::Response FakeVercel::answer(const FakeHttpServer::Request& request)
{
    if (const auto found = m_responders.constFind(request.method + ' ' + request.path()); found != m_responders.constEnd())
        return (*found)(request);
    if (const auto found = m_scripts.constFind(request.method + ' ' + request.path()); found != m_scripts.constEnd())
        return *found;
    if (const auto found = m_scripts.constFind(' ' + request.path()); found != m_scripts.constEnd())
        return *found;
    if (request.path() == "/v2/user" || request.path() == "/v2/teams" || request.path() == "/v9/projects")
        return answerModel(request);
    return FakeHttpServer::Response::json(404, R"({"error":{"code":"not_found","message":"Not found"}})");
}

FakeHttpServer::Response FakeVercel::error(int status, const QByteArray& message)
{
    return FakeHttpServer::Response::json(status, R"({"error":{"code":"bad","message":")" + message + R"("}})");
}

FakeHttpServer::Response FakeVercel::html(int status)
{
    return FakeHttpServer::Response(status).header("Content-Type", "text/html").body("<html><body>Bad gateway</body></html>");
}

void FakeVercel::events(const QByteArray& deploymentId, FakeHttpServer::Response response)
{
    script("GET", "/v3/deployments/" + deploymentId + "/events", std::move(response));
}

QList<FakeHttpServer::Request> FakeVercel::requestsTo(const QByteArray& path) const
{
    QList<FakeHttpServer::Request> out;
    for (const FakeHttpServer::Request& r : server.requests())
        if (r.path() == path)
            out.append(r);
    return out;
}

QByteArray FakeVercel::tokenOf(const FakeHttpServer::Request& request)
{
    const QByteArray value = request.header("Authorization");
    return value.startsWith("Bearer ") ? value.mid(7) : value;
}

FakeHttpServer::Response FakeVercel::answerModel(const FakeHttpServer::Request& request)
{
    const QByteArray token = tokenOf(request);
    if (const auto refusal = m_refusals.constFind(token); refusal != m_refusals.constEnd())
        return error(refusal->first, refusal->second);
    const QByteArray path = request.path();
    if (path == "/v2/user") {
        const auto found = m_users.constFind(token);
        if (found == m_users.constEnd())
            return error(403, "Not authorized");
        return FakeHttpServer::Response::json(200, R"({"user":)" + *found + "}");
    }
    if (path == "/v2/teams") {
        const auto found = m_teams.constFind(token);
        if (found == m_teams.constEnd())
            return FakeHttpServer::Response::json(200, R"({"teams":[]})");
        return FakeHttpServer::Response::json(200, R"({"teams":[{"id":")" + *found + R"("}]})");
    }
    // v9/projects: the team id of the query picks the list.
    QByteArray team;
    for (const QByteArray& part : request.query().split('&'))
        if (part.startsWith("teamId="))
            team = part.mid(7);
    const auto found = m_projects.constFind(token + '|' + team);
    return FakeHttpServer::Response::json(200, R"({"projects":)" + (found == m_projects.constEnd() ? QByteArray("[]") : *found) + "}");
}

} // namespace pellory::test
