#pragma once

// A loopback stand-in for Stripe's REST interface, version 1, under the path
// "/v1". It serves the lists a test puts in (paged by `limit` and
// `starting_after`, balance transactions filtered by `created[gte]`), the
// balance, the two search endpoints and the four creations, and records every
// request. A test can script one path's answer (429, 404, a broken body, a
// slow reply) for every request or for the n-th one only.
//
//   FakeStripe stripe;
//   stripe.setList("/charges", {charge("ch_1"), charge("ch_2")});
//   stripe.script("/charges", FakeHttpServer::Response::json(429, "{}"));
//   service options.baseUrl = stripe.baseUrl();

#include "support/FakeHttpServer.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QUrlQuery>

#include <optional>

namespace pellory::test {

class FakeStripe {
public:
    FakeStripe();

    // The client's base address: http://127.0.0.1:<port>/v1
    [[nodiscard]] QUrl baseUrl() const;
    [[nodiscard]] FakeHttpServer& server() { return m_server; }

    // The records a list path serves ("/charges", "/balance_transactions", ...).
    void setList(const QByteArray& path, QJsonArray records);
    void setBalance(QJsonObject balance);
    // What "/customers/search" and "/invoices/search" answer, whatever the query.
    void setSearchResult(const QByteArray& path, QJsonArray records);
    // Answers every request to `path` (after "/v1") with `response`.
    void script(const QByteArray& path, FakeHttpServer::Response response);
    // Answers only the n-th request (1-based) to `path` with `response`.
    void scriptNth(const QByteArray& path, int n, FakeHttpServer::Response response);
    // Every page of `path` says has_more, even the last one.
    void alwaysHasMore(const QByteArray& path) { m_alwaysHasMore.insert(path, true); }

    // Requests received, optionally only those for one path (after "/v1").
    [[nodiscard]] QList<FakeHttpServer::Request> requests(const QByteArray& path = {}) const;
    [[nodiscard]] static QUrlQuery query(const FakeHttpServer::Request& request);
    // The form body's fields as sent (values decoded).
    [[nodiscard]] static QList<std::pair<QString, QString>> form(const FakeHttpServer::Request& request);

    // Records with every required key, for tests to adjust.
    static QJsonObject charge(const QString& id, qint64 amount = 1000, const QString& status = QStringLiteral("succeeded"),
                              qint64 created = 1'700'000'000);
    static QJsonObject subscription(const QString& id, const QString& status = QStringLiteral("active"),
                                    qint64 unitAmount = 1000, const QString& interval = QStringLiteral("month"),
                                    qint64 created = 1'700'000'000);
    static QJsonObject invoice(const QString& id, qint64 amountDue = 5000);
    static QJsonObject dispute(const QString& id, const QString& status = QStringLiteral("needs_response"));
    static QJsonObject payout(const QString& id);
    static QJsonObject event(const QString& id, const QString& type = QStringLiteral("charge.succeeded"));
    static QJsonObject product(const QString& id, const QString& name = QStringLiteral("Pro"));
    static QJsonObject price(const QString& id, const QString& product = QStringLiteral("prod_1"));
    static QJsonObject customer(const QString& id, const QString& name = {}, const QString& email = {});
    static QJsonObject balanceTransaction(const QString& id, qint64 amount, qint64 created,
                                          const QString& type = QStringLiteral("charge"));
    static QJsonObject refund(const QString& id);
    static QJsonObject envelope(const QJsonArray& data, bool hasMore, const QString& url);

private:
    FakeHttpServer::Response answer(const FakeHttpServer::Request& request);
    FakeHttpServer::Response listPage(const QByteArray& path, const QUrlQuery& query);

    FakeHttpServer m_server;
    QMap<QByteArray, QJsonArray> m_lists;
    QMap<QByteArray, QJsonArray> m_searches;
    std::optional<QJsonObject> m_balance;
    QMap<QByteArray, FakeHttpServer::Response> m_scripts;
    QMap<std::pair<QByteArray, int>, FakeHttpServer::Response> m_nthScripts;
    QMap<QByteArray, int> m_counts;
    QMap<QByteArray, bool> m_alwaysHasMore;
};

} // namespace pellory::test
