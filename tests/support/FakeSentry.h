#pragma once

// A loopback stand-in for Sentry's REST interface under
// "/api/0/organizations/<org>/", on FakeHttpServer. Each endpoint answers
// what a test scripts for it (a list of answers is served in order, the last
// one repeating); an unscripted one answers 404. Every request is recorded
// as sent: method, path, query order with repeated names, and headers.
//
//   FakeSentry sentry;                 // organisation "acme"
//   sentry.script("issues/", FakeSentry::json("[" + FakeSentry::issue("1") + "]"));
//   host setting: sentry.host()        // http://127.0.0.1:<port>

#include "support/FakeHttpServer.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>

namespace pellory::test {

class FakeSentry {
public:
    explicit FakeSentry(QByteArray org = "acme");

    // The origin to put in the connection's "host" setting.
    [[nodiscard]] QString host() const { return server.baseUrl().toString(); }
    [[nodiscard]] const QByteArray& org() const { return m_org; }
    // "/api/0/organizations/<org>/<endpoint>"
    [[nodiscard]] QByteArray pathOf(const QByteArray& endpoint) const;

    void script(const QByteArray& endpoint, QList<FakeHttpServer::Response> answers);
    void script(const QByteArray& endpoint, FakeHttpServer::Response answer)
    {
        script(endpoint, QList<FakeHttpServer::Response>{std::move(answer)});
    }
    // Every endpoint of the eight loads answers an empty but well-formed body.
    void scriptEmptyAnswers();

    [[nodiscard]] static FakeHttpServer::Response json(const QByteArray& body, int status = 200)
    {
        return FakeHttpServer::Response::json(status, body);
    }
    [[nodiscard]] static QByteArray issue(const QByteArray& id, const QByteArray& level = "error",
                                          const QByteArray& status = "unresolved", const QByteArray& count = "\"10\"",
                                          const QByteArray& extra = {});
    [[nodiscard]] static QByteArray release(const QByteArray& version, qint64 newGroups = 0, const QByteArray& extra = {});

    [[nodiscard]] const QList<FakeHttpServer::Request>& requests() const { return server.requests(); }
    [[nodiscard]] QList<FakeHttpServer::Request> requestsTo(const QByteArray& endpoint) const;
    // The decoded (name, value) pairs of a request's query, in order.
    [[nodiscard]] static QList<std::pair<QString, QString>> queryItems(const FakeHttpServer::Request& request);

    FakeHttpServer server;

private:
    FakeHttpServer::Response answer(const FakeHttpServer::Request& request);
    QByteArray m_org;
    QHash<QByteArray, QList<FakeHttpServer::Response>> m_scripts; // by full path
    QSet<QByteArray> m_routed;
};

} // namespace pellory::test
