#pragma once

// A loopback stand-in for Netlify's REST interface (version 1) under
// "/api/v1", on FakeHttpServer. Each path (without query) answers what a test
// scripts for it (a list of answers is served in order, the last one
// repeating); an unscripted path answers 404. Every request is recorded as
// sent: method, path, query and headers. The static builders write the
// interface's JSON.
//
//   FakeNetlify netlify;
//   netlify.script("/api/v1/sites", FakeNetlify::json("[" + FakeNetlify::site("s1", "blog", "team") + "]"));
//   NetlifyService client({registry, &errors, netlify.apiBase()});

#include "support/FakeHttpServer.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

namespace pellory::test {

class FakeNetlify {
public:
    FakeNetlify();

    // http://127.0.0.1:<port>/api/v1 (no trailing slash: request paths begin with one).
    [[nodiscard]] QString apiBase() const { return server.baseUrl().toString() + QStringLiteral("/api/v1"); }

    void script(const QByteArray& path, QList<FakeHttpServer::Response> answers);
    void script(const QByteArray& path, FakeHttpServer::Response answer)
    {
        script(path, QList<FakeHttpServer::Response>{std::move(answer)});
    }

    [[nodiscard]] static FakeHttpServer::Response json(const QByteArray& body, int status = 200)
    {
        return FakeHttpServer::Response::json(status, body);
    }
    [[nodiscard]] static QByteArray list(const QByteArrayList& records) { return '[' + records.join(',') + ']'; }
    // A site; `slug` empty leaves out "account_slug".
    [[nodiscard]] static QByteArray site(const QByteArray& id, const QByteArray& name, const QByteArray& slug = {},
                                         const QByteArray& extra = {});
    [[nodiscard]] static QByteArray deploy(const QByteArray& id, const QByteArray& state, const QByteArray& createdAt,
                                           const QByteArray& extra = {});
    [[nodiscard]] static QByteArray buildStatus(qint64 active, qint64 enqueued);
    [[nodiscard]] static QByteArray bandwidth(qint64 used, qint64 included, const QByteArray& extra = {});

    [[nodiscard]] const QList<FakeHttpServer::Request>& requests() const { return server.requests(); }
    [[nodiscard]] QList<FakeHttpServer::Request> requestsTo(const QByteArray& path) const;
    // "path?query" of every request, in order.
    [[nodiscard]] QByteArrayList targets() const;

    FakeHttpServer server;

private:
    FakeHttpServer::Response answer(const FakeHttpServer::Request& request);
    QHash<QByteArray, QList<FakeHttpServer::Response>> m_scripts;
};

} // namespace pellory::test
