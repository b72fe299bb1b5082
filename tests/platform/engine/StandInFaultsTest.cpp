// Scripted faults of the stand-in (status, body, delay, count, method), and
// the paths and agent names it refuses.
#include "HttpCall.h"
#include "support/MarrowbyProcess.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>

using pellory::test::HttpResult;
using pellory::test::MarrowbyProcess;
using pellory::test::httpCall;

namespace {

class StandInFaults : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(engine.start()) << engine.errorString().toStdString(); }

    HttpResult call(const QByteArray& method, const QString& path, const QJsonObject& body = {})
    {
        return httpCall(method, engine.url(path), "Bearer " + engine.token(),
                        body.isEmpty() ? QByteArray() : QJsonDocument(body).toJson(QJsonDocument::Compact));
    }
    int fault(const QJsonObject& body) { return call("POST", QStringLiteral("/api/test/faults"), body).status; }

    // The status of a request sent byte for byte, so its path reaches the stand-in as written.
    int rawStatus(const QByteArray& target)
    {
        QTcpSocket socket;
        socket.connectToHost(QStringLiteral("127.0.0.1"), engine.port());
        if (!socket.waitForConnected(5000))
            return -1;
        socket.write("GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + engine.token()
                     + "\r\nConnection: close\r\n\r\n");
        QByteArray answer;
        while (socket.waitForReadyRead(5000))
            answer += socket.readAll();
        const QList<QByteArray> words = answer.split(' ');
        return words.size() > 1 ? words[1].toInt() : 0;
    }

    MarrowbyProcess engine;
};

} // namespace

TEST_F(StandInFaults, AnswersTheNextRequestsInsteadOfTheRoute)
{
    ASSERT_EQ(fault({{"method", "GET"}, {"path", "/api/a2a/agents"}, {"status", 500}, {"body", "boom"}, {"count", 2}}), 201);
    // Another method is not matched.
    EXPECT_EQ(call("POST", QStringLiteral("/api/a2a/discover"), {{"url", "https://x.example"}}).status, 200);
    for (int i = 0; i < 2; ++i) {
        const HttpResult faulted = call("GET", QStringLiteral("/api/a2a/agents"));
        EXPECT_EQ(faulted.status, 500);
        EXPECT_EQ(faulted.json().value("error").toString(), "boom");
    }
    EXPECT_EQ(call("GET", QStringLiteral("/api/a2a/agents")).status, 200);

    // An object body is sent as it is; no method matches any.
    ASSERT_EQ(fault({{"path", "/api/health/detail"}, {"status", 418}, {"body", QJsonObject{{"why", "teapot"}}}}), 201);
    const HttpResult teapot = call("GET", QStringLiteral("/api/health/detail"));
    EXPECT_EQ(teapot.status, 418);
    EXPECT_EQ(teapot.json().value("why").toString(), "teapot");

    // Forgotten faults are never served.
    ASSERT_EQ(fault({{"path", "/api/a2a/agents"}, {"status", 500}}), 201);
    EXPECT_EQ(call("DELETE", QStringLiteral("/api/test/faults")).status, 204);
    EXPECT_EQ(call("GET", QStringLiteral("/api/a2a/agents")).status, 200);
}

TEST_F(StandInFaults, ADelayWithoutStatusLetsTheRouteAnswerLater)
{
    ASSERT_EQ(fault({{"path", "/api/a2a/agents"}, {"delay", 600}}), 201);
    QElapsedTimer timer;
    timer.start();
    const HttpResult held = call("GET", QStringLiteral("/api/a2a/agents"));
    EXPECT_EQ(held.status, 200);
    EXPECT_TRUE(held.json().contains("agents"));
    EXPECT_GE(timer.elapsed(), 550);
}

TEST_F(StandInFaults, RefusesBadFaults)
{
    const QJsonObject bad[] = {
        {{"status", 500}},
        {{"path", "api/no-slash"}},
        {{"path", "/x"}, {"status", 700}},
        {{"path", "/x"}, {"delay", -1}},
        {{"path", "/x"}, {"count", 0}},
    };
    for (const QJsonObject& body : bad)
        EXPECT_EQ(fault(body), 400) << QJsonDocument(body).toJson().toStdString();
}

TEST_F(StandInFaults, DotSegmentsAndAgentNamesThatLeaveTheirFolder)
{
    for (const QByteArray& target : {QByteArray("/api/agents/.."), QByteArray("/api/agents/%2E%2E/stop"),
                                     QByteArray("/api/agents/./sessions"), QByteArray("/api/sessions/%2e")})
        EXPECT_EQ(rawStatus(target), 400) << target.toStdString();
    EXPECT_EQ(rawStatus("/api/agents"), 200);

    for (const char* name : {".", "..", "a/b"}) {
        const HttpResult created = call("POST", QStringLiteral("/api/agents"),
                                        {{"manifest_toml", ""}, {"template", QString::fromLatin1(name)}});
        EXPECT_EQ(created.status, 400) << name;
    }
    const HttpResult created = call("POST", QStringLiteral("/api/agents"), {{"manifest_toml", ""}, {"template", "..hidden"}});
    ASSERT_EQ(created.status, 201);
    const QString id = created.json().value("agent_id").toString();
    EXPECT_EQ(call("PATCH", "/api/agents/" + id + "/identity", {{"name", ".."}}).status, 400);
    EXPECT_EQ(call("PATCH", "/api/agents/" + id + "/identity", {{"name", "Fine Name"}}).status, 200);
}

TEST_F(StandInFaults, SkipLetsMatchingRequestsThroughAndTheLogKeepsOrder)
{
    EXPECT_EQ(fault({{"path", "/api/a2a/agents"}, {"status", 500}, {"skip", -1}}), 400);
    ASSERT_EQ(fault({{"method", "GET"}, {"path", "/api/a2a/agents"}, {"status", 500}, {"skip", 2}}), 201);
    EXPECT_EQ(call("GET", QStringLiteral("/api/a2a/agents")).status, 200);
    EXPECT_EQ(call("GET", QStringLiteral("/api/a2a/agents")).status, 200);
    EXPECT_EQ(call("GET", QStringLiteral("/api/a2a/agents")).status, 500);
    EXPECT_EQ(call("GET", QStringLiteral("/api/a2a/agents")).status, 200);

    ASSERT_EQ(call("DELETE", QStringLiteral("/api/test/log")).status, 204);
    call("POST", QStringLiteral("/api/a2a/discover"), {{"url", "https://x.example"}});
    call("GET", QStringLiteral("/api/discord/channels/a%2Fb"));
    const QJsonArray requests = call("GET", QStringLiteral("/api/test/log")).json().value("requests").toArray();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].toObject().value("method").toString(), "POST");
    EXPECT_EQ(QJsonDocument::fromJson(requests[0].toObject().value("body").toString().toUtf8()).object().value("url").toString(),
              "https://x.example");
    // The path as sent: an escaped "/" stays escaped.
    EXPECT_EQ(requests[1].toObject().value("path").toString(), "/api/discord/channels/a%2Fb");
}
