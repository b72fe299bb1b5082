#pragma once

// The engine stand-in for the dev environment tests, with helpers that set
// its reply fixtures and read its record of stop requests.

#include "engine/client/MarrowbyAPI.h"
#include "support/MarrowbyProcess.h"
#include "support/PollUntil.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <chrono>

namespace devenvtest {

struct Answer {
    int status = 0;
    QJsonValue body;
};

inline Answer call(const pellory::test::MarrowbyProcess& engine, const QByteArray& method, const QString& path,
                   const QJsonValue& body = {})
{
    QNetworkAccessManager network;
    QNetworkRequest request(engine.url(path));
    request.setRawHeader("Authorization", "Bearer " + engine.token());
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    const QByteArray bytes = body.isUndefined() ? QByteArray()
        : body.isObject()                       ? QJsonDocument(body.toObject()).toJson(QJsonDocument::Compact)
                                                : QJsonDocument(body.toArray()).toJson(QJsonDocument::Compact);
    QNetworkReply* reply = network.sendCustomRequest(request, method, bytes);
    pellory::test::pollUntil([reply] { return reply->isFinished(); }, std::chrono::seconds(10));
    Answer answer;
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.body = QJsonDocument::fromJson(reply->readAll()).object();
    reply->deleteLater();
    return answer;
}

class StandIn : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(engine.start()) << engine.errorString().toStdString();
        pellory::engine::MarrowbyAPI::Connection::configure(engine.baseUrl(), QString::fromUtf8(engine.token()));
    }

    // Every request to `path` gets this reply until the fixtures are cleared.
    void fix(const QString& path, const QJsonValue& body, int status = 200)
    {
        ASSERT_EQ(call(engine, "POST", QStringLiteral("/api/test/faults"),
                       QJsonObject{{"path", path}, {"status", status}, {"body", body}, {"keep", true}})
                      .status,
                  201);
    }
    void clearFixtures() { ASSERT_EQ(call(engine, "DELETE", QStringLiteral("/api/test/faults")).status, 204); }
    QJsonArray kills() { return call(engine, "GET", QStringLiteral("/api/test/kills")).body.toObject().value("kills").toArray(); }

    pellory::test::MarrowbyProcess engine;
};

} // namespace devenvtest
