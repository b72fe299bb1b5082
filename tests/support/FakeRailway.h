#pragma once

// A loopback stand-in for Railway's public GraphQL interface: every request is
// a POST to "/graphql/v2" whose JSON body holds "query" and maybe "variables".
// Answers are chosen by the exact document text, and optionally the exact
// variables; a document nobody scripted answers a GraphQL error, so a test
// sees a wrong document at once. Every request is recorded as sent.
//
//   FakeRailway railway;
//   railway.script(RailwayService::projectsDocument, FakeRailway::data({{"projects", FakeRailway::edges({...})}}));
//   railway.script(RailwayService::projectDocument, QJsonObject{{"projectId", "p1"}}, FakeHttpServer::Response(401));

#include "support/FakeHttpServer.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace pellory::test {

class FakeRailway {
public:
    FakeRailway();

    // http://127.0.0.1:<port>/
    [[nodiscard]] QUrl baseUrl() const { return server.url(QStringLiteral("/")); }

    // The answer to `document` with any variables.
    void script(const QString& document, FakeHttpServer::Response answer);
    // The answer to `document` with exactly these variables; wins over the one above.
    void script(const QString& document, const QJsonObject& variables, FakeHttpServer::Response answer);
    // The answer to every request, whatever its body; wins over all others.
    void scriptEvery(FakeHttpServer::Response answer) { m_every = std::move(answer); }

    // {"data": data}
    [[nodiscard]] static FakeHttpServer::Response data(const QJsonObject& data);
    [[nodiscard]] static FakeHttpServer::Response json(const QByteArray& body, int status = 200)
    {
        return FakeHttpServer::Response::json(status, body);
    }
    [[nodiscard]] static FakeHttpServer::Response html(int status);
    // {"edges": [{"node": n}, ...]}
    [[nodiscard]] static QJsonObject edges(const QList<QJsonObject>& nodes);
    // {"id", "name"}
    [[nodiscard]] static QJsonObject named(const QString& id, const QString& name);

    [[nodiscard]] const QList<FakeHttpServer::Request>& requests() const { return server.requests(); }
    // The requests that sent `document`, in order.
    [[nodiscard]] QList<FakeHttpServer::Request> requestsFor(const QString& document) const;
    [[nodiscard]] static QString documentOf(const FakeHttpServer::Request& request);
    // The "variables" member; none when the body has no such member.
    [[nodiscard]] static std::optional<QJsonObject> variablesOf(const FakeHttpServer::Request& request);

    FakeHttpServer server;

private:
    FakeHttpServer::Response answer(const FakeHttpServer::Request& request) const;
    QHash<QString, FakeHttpServer::Response> m_byDocument;
    QHash<QString, FakeHttpServer::Response> m_byDocumentAndVariables;
    std::optional<FakeHttpServer::Response> m_every;
};

} // namespace pellory::test
