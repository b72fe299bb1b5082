#pragma once

// A loopback stand-in for PostHog's REST and query interfaces, on
// FakeHttpServer. The project list and every collection answer what a test
// scripts for their path; the query interface of the project answers by the
// kind of question in the body (see QueryKind). Unscripted paths get 404. It
// records every request as sent: method, path, query order, body, headers.
//
//   FakePostHogServer posthog;
//   posthog.projects(R"({"count":1,"results":[{"id":7,"name":"Web"}]})");
//   posthog.collection(7, "feature_flags/", FakePostHogServer::page(R"([...])"));
//   posthog.query(7, FakePostHogServer::QueryKind::trendsTotal, R"({"results":[{"data":[1,2,3]}]})");

#include "support/FakeHttpServer.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QUrl>

namespace pellory::test {

class FakePostHogServer {
public:
    enum class QueryKind { trendsTotal, trendsDau, topEvents, lastHour, funnel, retention };

    FakePostHogServer();

    [[nodiscard]] QUrl baseUrl() const { return server.baseUrl(); }

    // "GET /api/projects/".
    void projects(const QByteArray& json);
    void projects(FakeHttpServer::Response response);
    // "GET /api/projects/<id>/<path>", query ignored.
    void collection(qint64 projectId, const QByteArray& path, FakeHttpServer::Response response);
    // "POST /api/projects/<id>/query/" for questions of `kind`.
    void query(qint64 projectId, QueryKind kind, FakeHttpServer::Response response);
    void query(qint64 projectId, QueryKind kind, const QByteArray& json);
    // A page envelope {"count": n, "next": null, "results": resultsJson}.
    [[nodiscard]] static FakeHttpServer::Response page(const QByteArray& resultsJson,
                                                       std::chrono::milliseconds delay = std::chrono::milliseconds(0));
    // A JSON answer that starts after `delay`.
    [[nodiscard]] static FakeHttpServer::Response json(int status, const QByteArray& body,
                                                       std::chrono::milliseconds delay);
    // The kind a query body asks, if any.
    [[nodiscard]] static std::optional<QueryKind> kindOf(const QByteArray& body);

    [[nodiscard]] const QList<FakeHttpServer::Request>& requests() const { return server.requests(); }
    [[nodiscard]] QList<FakeHttpServer::Request> requestsTo(const QByteArray& path) const;
    // Requests to the query interface asking `kind`.
    [[nodiscard]] QList<FakeHttpServer::Request> queries(QueryKind kind) const;

    FakeHttpServer server;

private:
    QHash<QByteArray, FakeHttpServer::Response> m_queries; // "<id>|<kind>"
};

} // namespace pellory::test
