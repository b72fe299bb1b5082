#pragma once

// A loopback stand-in for Notion's REST interface, on FakeHttpServer.
// POST "/v1/search" answers from the page or the database list by the
// body's filter value, GET "/v1/users" from the user list. Each route can
// instead answer a status, a raw body or after a delay. Every request is
// recorded as sent (headers and body).
//
//   FakeNotion notion;
//   notion.pages = {FakeNotion::page("p1", "Roadmap", "2024-05-01T10:20:30.000Z")};
//   notion.users = {R"({"object":"user","id":"b1","type":"bot","name":"Acme"})"};
//   notion.status(FakeNotion::Route::databases, 401);
//   service pointed at notion.baseUrl() ...

#include "support/FakeHttpServer.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QUrl>

#include <chrono>
#include <optional>

namespace pellory::test {

class FakeNotion {
public:
    enum class Route { pages, databases, users };

    FakeNotion();

    [[nodiscard]] QUrl baseUrl() const { return server.baseUrl(); }

    // Elements of "results", as raw JSON texts (any JSON value).
    QList<QByteArray> pages;
    QList<QByteArray> databases;
    QList<QByteArray> users;
    // A "total" member in the page answer.
    std::optional<qint64> pageTotal;

    // The route answers `status` with a Notion error object.
    void status(Route route, int code);
    // The route answers these bytes with status 200.
    void rawBody(Route route, QByteArray body);
    // The route answers only after `delay`.
    void delay(Route route, std::chrono::milliseconds delay);
    // Back to the lists.
    void reset(Route route);

    // A page element with a title property, an emoji and a workspace parent.
    [[nodiscard]] static QByteArray page(const QByteArray& id, const QByteArray& title, const QByteArray& edited,
                                         const QByteArray& emoji = {}, bool archived = false);

    [[nodiscard]] const QList<FakeHttpServer::Request>& requests() const { return server.requests(); }
    [[nodiscard]] QList<FakeHttpServer::Request> requestsTo(Route route) const;
    [[nodiscard]] static std::optional<Route> routeOf(const FakeHttpServer::Request& request);

    FakeHttpServer server;

private:
    struct Script {
        std::optional<int> status;
        std::optional<QByteArray> body;
        std::chrono::milliseconds delay{0};
    };
    FakeHttpServer::Response answer(Route route) const;

    QMap<Route, Script> m_scripts;
};

} // namespace pellory::test
