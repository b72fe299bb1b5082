#pragma once

// A loopback stand-in for the Vercel REST interface, on FakeHttpServer. It
// answers the account reads from a small model keyed by bearer token (user,
// first team, projects with and without a team id) and every other request
// from what a test scripts for its path. It records each request as sent:
// token, path, query order and body.
//
//   FakeVercel vercel;
//   vercel.user("tok-a", R"({"name":"Ada"})");
//   vercel.team("tok-a", "team_1");
//   vercel.projects("tok-a", "team_1", R"([{"id":"p1","name":"web"}])");
//   vercel.script("POST", "/v13/deployments/d1/redeploy", FakeHttpServer::Response::json(200, R"({"uid":"d2"})"));
//   service pointed at vercel.baseUrl() ...

#include "support/FakeHttpServer.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QUrl>

namespace pellory::test {

class FakeVercel {
public:
    FakeVercel();

    [[nodiscard]] QUrl baseUrl() const { return server.baseUrl(); }

    // "v2/user" for `token` answers {"user": userJson}.
    void user(const QByteArray& token, const QByteArray& userJson);
    // "v2/teams?limit=1" for `token` answers this one team (none: an empty list).
    void team(const QByteArray& token, const QByteArray& teamId);
    // "v9/projects?limit=100" for `token`, with "&teamId=<teamId>" when
    // `teamId` is not empty, answers {"projects": projectsJson}.
    void projects(const QByteArray& token, const QByteArray& teamId, const QByteArray& projectsJson);
    // Every model read with `token` answers `status` with a Vercel error object.
    void refuse(const QByteArray& token, int status, const QByteArray& message = "Not authorized");
    // A fixed answer for `method` requests (any method when empty) to `path`,
    // ahead of the model; a later script for the same pair replaces it.
    void script(const QByteArray& method, const QByteArray& path, FakeHttpServer::Response response);
    // An answer worked out per request (its query or body), ahead of scripts.
    void respond(const QByteArray& method, const QByteArray& path, FakeHttpServer::Responder responder);
    // A Vercel error object body with `status`.
    [[nodiscard]] static FakeHttpServer::Response error(int status, const QByteArray& message);
    // An HTML page with `status`.
    [[nodiscard]] static FakeHttpServer::Response html(int status);

    // The events of `deploymentId` as scripted.
    void events(const QByteArray& deploymentId, FakeHttpServer::Response response);

    [[nodiscard]] const QList<FakeHttpServer::Request>& requests() const { return server.requests(); }
    // Requests whose path (without the query) is `path`.
    [[nodiscard]] QList<FakeHttpServer::Request> requestsTo(const QByteArray& path) const;
    // The token a request carried after "Bearer ".
    [[nodiscard]] static QByteArray tokenOf(const FakeHttpServer::Request& request);

    FakeHttpServer server;

private:
    FakeHttpServer::Response answer(const FakeHttpServer::Request& request);
    FakeHttpServer::Response answerModel(const FakeHttpServer::Request& request);
    void route(const QByteArray& path);

    QHash<QByteArray, FakeHttpServer::Response> m_scripts; // "METHOD path", or " path" for any method
    QHash<QByteArray, FakeHttpServer::Responder> m_responders; // "METHOD path"
    QSet<QByteArray> m_routed;

    QHash<QByteArray, QByteArray> m_users;
    QHash<QByteArray, QByteArray> m_teams;
    QHash<QByteArray, QByteArray> m_projects; // "token|team" -> JSON list
    QHash<QByteArray, std::pair<int, QByteArray>> m_refusals;
};

} // namespace pellory::test
