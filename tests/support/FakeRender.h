#pragma once

// A loopback stand-in for Render's REST interface (version 1) under "/v1/",
// on FakeHttpServer. Each path answers what a test scripts for it (a list of
// answers is served in order, the last one repeating); an unscripted path
// answers 404. Every request is recorded as sent: method, path, query order
// and headers. The static builders write the interface's JSON.
//
//   FakeRender render;
//   render.script("GET", "/v1/services", FakeRender::json(FakeRender::page("service", {FakeRender::service("srv-1", "api")})));
//   RenderService client({registry, &errors, render.baseUrl()});

#include "support/FakeHttpServer.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QHash>
#include <QList>
#include <QSet>
#include <QUrl>

namespace pellory::test {

class FakeRender {
public:
    FakeRender();

    // http://127.0.0.1:<port>/v1/
    [[nodiscard]] QUrl baseUrl() const { return server.url(QStringLiteral("/v1/")); }

    // Answers for `method` requests to `path` (path without query), served in
    // order with the last repeating; replaces an earlier script of the pair.
    void script(const QByteArray& method, const QByteArray& path, QList<FakeHttpServer::Response> answers);
    void script(const QByteArray& method, const QByteArray& path, FakeHttpServer::Response answer)
    {
        script(method, path, QList<FakeHttpServer::Response>{std::move(answer)});
    }

    [[nodiscard]] static FakeHttpServer::Response json(const QByteArray& body, int status = 200)
    {
        return FakeHttpServer::Response::json(status, body);
    }
    [[nodiscard]] static FakeHttpServer::Response html(int status);

    // A list answer: one envelope {"cursor": ..., "<key>": record} per record.
    [[nodiscard]] static QByteArray page(const QByteArray& key, const QByteArrayList& records);
    [[nodiscard]] static QByteArray service(const QByteArray& id, const QByteArray& name,
                                            const QByteArray& type = "web_service",
                                            const QByteArray& suspended = "not_suspended",
                                            const QByteArray& extra = {});
    [[nodiscard]] static QByteArray deploy(const QByteArray& id, const QByteArray& status, const QByteArray& createdAt,
                                           const QByteArray& extra = {});
    // A metric answer of one series with these (timestamp, value) points.
    [[nodiscard]] static QByteArray series(const QList<std::pair<QByteArray, double>>& points,
                                           const QByteArray& labels = {});

    [[nodiscard]] const QList<FakeHttpServer::Request>& requests() const { return server.requests(); }
    [[nodiscard]] QList<FakeHttpServer::Request> requestsTo(const QByteArray& path) const;
    // The decoded (name, value) pairs of a request's query, in order.
    [[nodiscard]] static QList<std::pair<QString, QString>> queryItems(const FakeHttpServer::Request& request);

    FakeHttpServer server;

private:
    FakeHttpServer::Response answer(const FakeHttpServer::Request& request);
    QHash<QByteArray, QList<FakeHttpServer::Response>> m_scripts; // "METHOD path"
    QSet<QByteArray> m_routed;
};

} // namespace pellory::test
