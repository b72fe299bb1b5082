#pragma once

// Loopback stand-ins for what the Google features talk to, on FakeHttpServer:
//
// FakeGoogleWeb is our web service: GET /api/google/auth answers 302 to the
// pellory:// callback with the query a test sets ("%s" stands for the state
// the sign-in sent), and POST /api/google/refresh answers what a test scripts
// (a success with a new token by default).
//
// FakeGoogleApi is the Calendar and Meet interface: calendarList, the primary
// calendar's events (GET and POST), freeBusy and v2/spaces. Each answers
// 401 unless the request carries "Bearer <token>", else what the test
// scripted for it (an empty success by default). Requests are recorded as sent.

#include "support/FakeHttpServer.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QUrl>

namespace pellory::test {

class FakeGoogleWeb {
public:
    FakeGoogleWeb();

    [[nodiscard]] QUrl baseUrl() const { return server.baseUrl(); }
    // The query of the callback the sign-in page redirects to.
    void callbackQuery(QByteArray query) { m_callbackQuery = std::move(query); }
    void refreshAnswers(FakeHttpServer::Response response) { m_refresh = std::move(response); }

    [[nodiscard]] QList<FakeHttpServer::Request> requestsTo(const QByteArray& path) const;

    FakeHttpServer server;

private:
    QByteArray m_callbackQuery;
    FakeHttpServer::Response m_refresh;
};

class FakeGoogleApi {
public:
    explicit FakeGoogleApi(QByteArray token = "ya29.good");

    [[nodiscard]] QUrl baseUrl() const { return server.baseUrl(); }
    void setToken(QByteArray token) { m_token = std::move(token); }

    static constexpr const char* calendarListPath = "/calendar/v3/users/me/calendarList";
    static constexpr const char* eventsPath = "/calendar/v3/calendars/primary/events";
    static constexpr const char* freeBusyPath = "/calendar/v3/freeBusy";
    static constexpr const char* spacesPath = "/v2/spaces";

    // What `method` requests to `path` get once the token is right; a later
    // script for the same pair replaces it.
    void script(const QByteArray& method, const QByteArray& path, FakeHttpServer::Response response);
    // The same, answered by a function of the request.
    void script(const QByteArray& method, const QByteArray& path, FakeHttpServer::Responder responder);

    [[nodiscard]] QList<FakeHttpServer::Request> requestsTo(const QByteArray& method, const QByteArray& path) const;
    // Query items of a request, in order, still encoded.
    [[nodiscard]] static QList<std::pair<QByteArray, QByteArray>> queryItems(const FakeHttpServer::Request& request);

    // A page of events with `count` timed events on `day` (yyyy-MM-dd,
    // UTC), ids "e0", "e1", ..., a minute apart from 09:00.
    [[nodiscard]] static QByteArray eventPage(int count, const QByteArray& day = "2026-03-10");

    FakeHttpServer server;

private:
    FakeHttpServer::Response answer(const FakeHttpServer::Request& request);

    QByteArray m_token;
    QHash<QByteArray, FakeHttpServer::Responder> m_scripts; // "METHOD path"
    QSet<QByteArray> m_routed;
};

} // namespace pellory::test
