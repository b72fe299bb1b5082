// The stand-in's project registration keeps every body it was sent, exactly,
// so tests of the new-project flow can read back what went out.

#include "HttpCall.h"
#include "support/MarrowbyProcess.h"

#include <gtest/gtest.h>

#include <QJsonArray>

using namespace pellory::test;

TEST(MarrowbyProjects, ReadsBackEveryBodyAsReceived)
{
    MarrowbyProcess engine;
    ASSERT_TRUE(engine.start()) << engine.errorString().toStdString();
    const QByteArray auth = "Bearer " + engine.token();
    const QByteArray first = R"({"name":"web","path":"/tmp/web","repo_url":"https://example.invalid/web.git"})";
    const QByteArray second = R"({"name":"  ","path":"/tmp/x"})";
    EXPECT_EQ(httpCall("POST", engine.url("/api/projects"), auth, first).status, 201);
    EXPECT_EQ(httpCall("POST", engine.url("/api/projects"), auth, second).status, 400);
    const HttpResult read = httpCall("GET", engine.url("/api/test/projects/received"), auth);
    ASSERT_EQ(read.status, 200);
    const QJsonArray bodies = read.json().value("bodies").toArray();
    ASSERT_EQ(bodies.size(), 2);
    EXPECT_EQ(bodies[0].toString().toUtf8(), first);
    EXPECT_EQ(bodies[1].toString().toUtf8(), second);
}
