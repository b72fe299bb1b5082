// The stand-in against clients that misbehave on the wire: bodies it would
// refuse, heads that never end or arrive a byte at a time, silent
// connections, and malformed requests that must not stop it.
#include "RequestHead.h"
#include "support/MarrowbyProcess.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpSocket>

using pellory::test::MarrowbyProcess;

namespace {

// A client socket driven by hand, so a test decides every byte.
class RawConnection {
public:
    explicit RawConnection(quint16 port)
    {
        m_socket.connectToHost(QHostAddress::LocalHost, port);
        m_connected = m_socket.waitForConnected(10000);
        m_socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    }

    [[nodiscard]] bool isConnected() const { return m_connected; }

    void send(QByteArrayView bytes)
    {
        if (m_socket.state() != QAbstractSocket::ConnectedState)
            return;
        m_socket.write(bytes.data(), bytes.size());
        while (m_socket.bytesToWrite() > 0 && m_socket.waitForBytesWritten(10000)) {
        }
    }

    // Reads until the server closes the connection; false when it is still
    // open after `timeoutMs`.
    bool waitClosed(int timeoutMs)
    {
        QElapsedTimer clock;
        clock.start();
        while (m_socket.state() == QAbstractSocket::ConnectedState) {
            const qint64 left = timeoutMs - clock.elapsed();
            if (left <= 0)
                return false;
            m_socket.waitForReadyRead(int(qMin<qint64>(left, 100)));
            m_received += m_socket.readAll();
        }
        m_received += m_socket.readAll();
        return true;
    }

    [[nodiscard]] const QByteArray& received() const { return m_received; }

private:
    QTcpSocket m_socket;
    QByteArray m_received;
    bool m_connected = false;
};

bool answersHealth(quint16 port)
{
    RawConnection connection(port);
    connection.send("GET /api/health HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    return connection.waitClosed(10000) && connection.received().startsWith("HTTP/1.1 200");
}

QStringList argumentsFor(MarrowbyProcess& engine, const QStringList& extra)
{
    return QStringList{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--state-dir"), engine.stateDir()} + extra;
}

} // namespace

TEST(MarrowbyConnections, RefusesABodyBeforeItIsSent)
{
    MarrowbyProcess engine;
    ASSERT_TRUE(engine.start()) << engine.errorString().toStdString();
    struct Case {
        const char* name;
        QByteArray head;  // TOKEN stands for the engine's token
        const char* status;
    };
    const Case cases[] = {
        {"no token, 60 MB", "POST /api/agents HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nContent-Length: 60000000\r\n\r\n",
         "HTTP/1.1 401"},
        {"wrong token, 60 MB to shutdown", "POST /api/shutdown HTTP/1.1\r\nAuthorization: Bearer wrong\r\nContent-Length: 60000000\r\n\r\n",
         "HTTP/1.1 401"},
        {"no token, unknown path", "PUT /api/nothing HTTP/1.1\r\nContent-Length: 60000000\r\n\r\n", "HTTP/1.1 401"},
        {"no token, chunked", "POST /api/agents HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", "HTTP/1.1 401"},
        {"token, past the body limit", "POST /api/agents HTTP/1.1\r\nAuthorization: Bearer TOKEN\r\nContent-Length: 70000000\r\n\r\n",
         "HTTP/1.1 413"},
        {"token, chunked", "POST /api/agents HTTP/1.1\r\nAuthorization: Bearer TOKEN\r\nTransfer-Encoding: chunked\r\n\r\n",
         "HTTP/1.1 501"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RawConnection connection(engine.port());
        ASSERT_TRUE(connection.isConnected());
        connection.send(QByteArray(c.head).replace("TOKEN", engine.token()));
        // Only the head was sent: the answer comes, and the connection ends, without the body.
        EXPECT_TRUE(connection.waitClosed(15000));
        EXPECT_TRUE(connection.received().startsWith(c.status)) << connection.received().toStdString();
        EXPECT_TRUE(connection.received().contains("Connection: close"));
    }
    EXPECT_TRUE(answersHealth(engine.port()));
    EXPECT_EQ(engine.stop(), 0);
}

TEST(MarrowbyConnections, ClosesAHeadNotCompleteWithinTenSecondsButNotAnIdleConnection)
{
    ASSERT_EQ(marrowby::limits::headTimeoutMs, 10000);
    ASSERT_GT(marrowby::limits::idleTimeoutMs, 30000);
    MarrowbyProcess engine;
    ASSERT_TRUE(engine.start()) << engine.errorString().toStdString();
    RawConnection partial(engine.port());
    RawConnection silent(engine.port());
    ASSERT_TRUE(partial.isConnected() && silent.isConnected());
    partial.send("GET /api/health HTTP/1.1\r\nHost: x\r\n");

    EXPECT_FALSE(partial.waitClosed(5000)) << "closed before its time";
    EXPECT_TRUE(partial.waitClosed(25000));
    EXPECT_TRUE(partial.received().isEmpty()) << partial.received().toStdString();

    // Silent since it opened, well past the head time-out: still served.
    silent.send("GET /api/health HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    EXPECT_TRUE(silent.waitClosed(10000));
    EXPECT_TRUE(silent.received().startsWith("HTTP/1.1 200")) << silent.received().toStdString();
    EXPECT_EQ(engine.stop(), 0);
}

TEST(MarrowbyConnections, HeadTimeOutHoldsWhileBytesKeepTrickling)
{
    MarrowbyProcess engine;
    ASSERT_TRUE(engine.startWith(argumentsFor(engine, {QStringLiteral("--head-timeout-ms"), QStringLiteral("1000")})))
        << engine.errorString().toStdString();
    RawConnection slow(engine.port());
    slow.send("GET /api/health HTTP/1.1\r\nX-Slow: ");
    bool closed = false;
    for (int i = 0; i < 200 && !closed; ++i) {
        slow.send("x");
        closed = slow.waitClosed(100);
    }
    EXPECT_TRUE(closed);
    EXPECT_TRUE(answersHealth(engine.port()));
    EXPECT_EQ(engine.stop(), 0);
}

TEST(MarrowbyConnections, ClosesConnectionsSilentForTheIdleTimeOut)
{
    MarrowbyProcess engine;
    // A long head time-out, so only the idle one can close these in time.
    ASSERT_TRUE(engine.startWith(argumentsFor(engine, {QStringLiteral("--idle-timeout-ms"), QStringLiteral("1000"),
                                                       QStringLiteral("--head-timeout-ms"), QStringLiteral("120000")})))
        << engine.errorString().toStdString();
    struct Case {
        const char* name;
        QByteArray sent;
        const char* answer;  // what arrives before the close
    };
    const Case cases[] = {
        {"nothing sent", "", ""},
        {"after an answer", "GET /api/health HTTP/1.1\r\nHost: x\r\n\r\n", "HTTP/1.1 200"},
        {"inside a body", "POST /api/agents HTTP/1.1\r\nAuthorization: Bearer TOKEN\r\nContent-Length: 10\r\n\r\nabc", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RawConnection connection(engine.port());
        connection.send(QByteArray(c.sent).replace("TOKEN", engine.token()));
        EXPECT_TRUE(connection.waitClosed(15000));
        EXPECT_TRUE(connection.received().startsWith(c.answer)) << connection.received().toStdString();
        if (!*c.answer) {
            EXPECT_TRUE(connection.received().isEmpty()) << connection.received().toStdString();
        }
    }

    // A connection that keeps asking stays open past the idle time-out.
    RawConnection busy(engine.port());
    QElapsedTimer clock;
    clock.start();
    qsizetype answered = 0;
    while (clock.elapsed() < 3000) {
        busy.send("GET /api/health HTTP/1.1\r\nHost: x\r\n\r\n");
        ++answered;
        ASSERT_FALSE(busy.waitClosed(100)) << "closed after " << answered << " requests";
    }
    // Once it stops asking, it is closed like the others, every answer sent.
    EXPECT_TRUE(busy.waitClosed(15000));
    EXPECT_EQ(busy.received().count("HTTP/1.1 200"), answered);
    EXPECT_EQ(engine.stop(), 0);
}

TEST(MarrowbyConnections, AHeadSentOneByteAtATimeLeavesItAnswering)
{
    MarrowbyProcess engine;
    ASSERT_TRUE(engine.startWith(argumentsFor(engine, {QStringLiteral("--head-timeout-ms"), QStringLiteral("600000")})))
        << engine.errorString().toStdString();
    QByteArray head = "GET /api/health HTTP/1.1\r\nHost: x\r\n";
    for (int i = 0; head.size() < 60 * 1024; ++i)
        head += "X-Fill-" + QByteArray::number(i) + ": " + QByteArray(100, 'f') + "\r\n";
    head += "Connection: close\r\n\r\n";
    ASSERT_LT(head.size(), marrowby::limits::maxHeadBytes);

    RawConnection slow(engine.port());
    ASSERT_TRUE(slow.isConnected());
    int checks = 0;
    for (qsizetype i = 0; i < head.size(); ++i) {
        slow.send(QByteArrayView(head).sliced(i, 1));
        if (i % 6000 == 0) {
            ++checks;
            ASSERT_TRUE(answersHealth(engine.port())) << "after " << i << " bytes";
        }
    }
    EXPECT_GE(checks, 10);
    EXPECT_TRUE(slow.waitClosed(10000));
    EXPECT_TRUE(slow.received().startsWith("HTTP/1.1 200")) << slow.received().left(200).toStdString();
    EXPECT_EQ(engine.stop(), 0);
}

TEST(MarrowbyConnections, MalformedRequestsLeaveItAnswering)
{
    MarrowbyProcess engine;
    ASSERT_TRUE(engine.start()) << engine.errorString().toStdString();
    QByteArray binary;
    for (int i = 0; i < 256; ++i)
        binary += char(i);
    const QByteArray hugeHeader = "GET /api/health HTTP/1.1\r\nX-Big: " + QByteArray(70 * 1024, 'h') + "\r\n\r\n";
    const QByteArray authorized = "Authorization: Bearer TOKEN\r\nConnection: close\r\n";
    const QByteArray upgrade = "Host: x\r\nConnection: Upgrade\r\nUpgrade: websocket\r\n";
    struct Case {
        const char* name;
        QByteArray bytes;  // TOKEN stands for the engine's token
        const char* answer;  // start of what arrives before the close; nullptr: any
    };
    // Spellings of the shutdown path come first: a late shutdown would still
    // show in what the engine writes when it stops.
    const Case cases[] = {
        {"shutdown with a trailing slash", "POST /api/shutdown/ HTTP/1.1\r\n" + authorized + "\r\n", "HTTP/1.1 404"},
        {"shutdown after a doubled slash", "POST //api/shutdown HTTP/1.1\r\n" + authorized + "\r\n", "HTTP/1.1 404"},
        {"shutdown with an inner doubled slash", "POST /api//shutdown HTTP/1.1\r\n" + authorized + "\r\n", "HTTP/1.1 404"},
        {"shutdown with an escaped letter", "POST /api/%73hutdown HTTP/1.1\r\n" + authorized + "\r\n", "HTTP/1.1 404"},
        {"shutdown through a dot segment", "POST /api/./shutdown HTTP/1.1\r\n" + authorized + "\r\n", "HTTP/1.1 404"},
        {"shutdown by GET", "GET /api/shutdown HTTP/1.1\r\n" + authorized + "\r\n", "HTTP/1.1 405"},
        {"shutdown with the method in lower case", "post /api/shutdown HTTP/1.1\r\n" + authorized + "\r\n", "HTTP/1.1 405"},
        {"shutdown without token", "POST /api/shutdown HTTP/1.1\r\nContent-Length: 2\r\n\r\n{}", "HTTP/1.1 401"},
        {"shutdown with a wrong token", "POST /api/shutdown HTTP/1.1\r\nAuthorization: Bearer TOKENx\r\n\r\n", "HTTP/1.1 401"},
        {"shutdown with the token in the query", "POST /api/shutdown?token=TOKEN HTTP/1.1\r\n\r\n", "HTTP/1.1 401"},
        {"shutdown as an upgrade without token", "POST /api/shutdown HTTP/1.1\r\n" + upgrade + "\r\n", "HTTP/1.1 401"},
        {"shutdown behind a smuggled length", "GET /api/health HTTP/1.1\r\nContent-Length: 0\r\n\r\nPOST /api/shutdown HTTP/1.1\r\n\r\n",
         "HTTP/1.1 200"},
        {"socket upgrade without key or token", "GET /api/agents/a/ws HTTP/1.1\r\n" + upgrade + "\r\n", "HTTP/1.1 401"},
        {"socket upgrade without key", "GET /api/agents/a/ws HTTP/1.1\r\n" + upgrade + "Authorization: Bearer TOKEN\r\n\r\n", nullptr},
        {"socket upgrade with a bad version",
         "GET /api/agents/a/ws HTTP/1.1\r\n" + upgrade
             + "Sec-WebSocket-Version: 99\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nAuthorization: Bearer TOKEN\r\n\r\n",
         nullptr},
        {"method with a bracket", "G(T /api/health HTTP/1.1\r\n\r\n", "HTTP/1.1 400"},
        {"no version", "GET /api/health\r\n\r\n", "HTTP/1.1 400"},
        {"HTTP/2.0", "GET /api/health HTTP/2.0\r\n\r\n", "HTTP/1.1 400"},
        {"bare LF ending a line", "GET /api/health HTTP/1.1\nHost: x\r\n\r\n", "HTTP/1.1 400"},
        {"folded header", "GET /api/health HTTP/1.1\r\nX: a\r\n b\r\n\r\n", "HTTP/1.1 400"},
        {"header without colon", "GET /api/health HTTP/1.1\r\nnonsense\r\n\r\n", "HTTP/1.1 400"},
        {"NUL in the target", QByteArray("GET /api/he\0alth HTTP/1.1\r\n\r\n", 30), "HTTP/1.1 400"},
        {"every byte value", binary + "\r\n\r\n", "HTTP/1.1 400"},
        {"empty lines only", "\r\n\r\n", "HTTP/1.1 400"},
        {"Content-Length abc", "POST /api/agents HTTP/1.1\r\n" + authorized + "Content-Length: abc\r\n\r\n", "HTTP/1.1 400"},
        {"Content-Length -1", "POST /api/agents HTTP/1.1\r\n" + authorized + "Content-Length: -1\r\n\r\n", "HTTP/1.1 400"},
        {"two Content-Length values", "POST /api/agents HTTP/1.1\r\nContent-Length: 5\r\nContent-Length: 1\r\n\r\n", "HTTP/1.1 400"},
        {"length past every number, no token", "POST /api/agents HTTP/1.1\r\nContent-Length: 99999999999999999999999\r\n\r\n",
         "HTTP/1.1 401"},
        {"length past every number", "POST /api/agents HTTP/1.1\r\n" + authorized + "Content-Length: 99999999999999999999999\r\n\r\n",
         "HTTP/1.1 413"},
        {"70 KB of headers", hugeHeader, "HTTP/1.1 431"},
        {"junk after a good request", "GET /api/health HTTP/1.1\r\nHost: x\r\n\r\n\x01\x02junk\xff\r\n\r\n", "HTTP/1.1 200"},
        {"event stream without token", "GET /api/comms/events/stream HTTP/1.1\r\n\r\n", "HTTP/1.1 401"},
        {"unknown path under the api", "DELETE /api/everything HTTP/1.1\r\n\r\n", "HTTP/1.1 401"},
        {"HTTP/1.0", "GET /api/health HTTP/1.0\r\n\r\n", "HTTP/1.1 200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RawConnection connection(engine.port());
        ASSERT_TRUE(connection.isConnected());
        connection.send(QByteArray(c.bytes).replace("TOKEN", engine.token()));
        EXPECT_TRUE(connection.waitClosed(15000));
        if (c.answer) {
            EXPECT_TRUE(connection.received().startsWith(c.answer)) << connection.received().left(300).toStdString();
        }
        ASSERT_TRUE(engine.isRunning()) << engine.standardError().toStdString();
        EXPECT_TRUE(answersHealth(engine.port()));
    }
    EXPECT_EQ(engine.stop(), 0);
    const QByteArray log = engine.standardError();
    EXPECT_FALSE(log.contains("at the request of")) << log.toStdString();
    EXPECT_TRUE(log.contains("stopping on signal")) << log.toStdString();
}

namespace {

// The status code of one request sent byte for byte on its own connection;
// 0 when no answer came.
int statusOf(const MarrowbyProcess& engine, const QByteArray& method, const QByteArray& target,
                    const QByteArray& body = {}, bool withToken = true)
{
    RawConnection connection(engine.port());
    if (!connection.isConnected())
        return 0;
    QByteArray request = method + ' ' + target + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n";
    if (withToken)
        request += "Authorization: Bearer " + engine.token() + "\r\n";
    if (!body.isNull())
        request += "Content-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n";
    connection.send(request + "\r\n" + body);
    if (!connection.waitClosed(15000) || !connection.received().startsWith("HTTP/1.1 "))
        return 0;
    return connection.received().mid(9, 3).toInt();
}

} // namespace

TEST(MarrowbyConnections, SegmentsThatNameNothingAreBadRequests)
{
    MarrowbyProcess engine;
    ASSERT_TRUE(engine.start()) << engine.errorString().toStdString();
    ASSERT_EQ(statusOf(engine, "POST", "/api/agents", R"({"manifest_toml":"","template":"Scout"})"), 201);

    struct Case {
        const char* name;
        QByteArray method;
        QByteArray target;
        int status;
    };
    const Case cases[] = {
        {"parent as id", "GET", "/api/agents/..", 400},
        {"current as id", "DELETE", "/api/agents/.", 400},
        {"escaped parent as id", "GET", "/api/agents/%2E%2e/session", 400},
        {"parent before a literal", "POST", "/api/agents/../clone", 400},
        {"empty id before a literal", "GET", "/api/agents//session", 400},
        {"empty id at the end", "GET", "/api/agents/", 400},
        {"parent in a note path", "GET", "/api/vault/notes/a/../b.md", 400},
        {"empty segment in a note path", "GET", "/api/vault/notes/a//b.md", 400},
        {"second capture", "DELETE", "/api/agents/x/runs/..", 400},
        // One segment that only starts with dots is an id like any other.
        {"escaped traversal stays one id", "GET", "/api/agents/..%2Fshutdown", 404},
        {"three dots", "GET", "/api/agents/...", 404},
        // Literal places are not captures: those paths stay unknown.
        {"dot in a literal place", "POST", "/api/./shutdown", 404},
    };
    for (const Case& c : cases)
        EXPECT_EQ(statusOf(engine, c.method, c.target), c.status) << c.name;
    // Without the token the path says nothing.
    EXPECT_EQ(statusOf(engine, "GET", "/api/agents/..", {}, false), 401);
    ASSERT_TRUE(engine.isRunning());
    EXPECT_EQ(engine.stop(), 0);
}

TEST(MarrowbyConnections, AgentNamesMustBeOneSegment)
{
    MarrowbyProcess engine;
    ASSERT_TRUE(engine.start()) << engine.errorString().toStdString();
    const std::pair<QByteArray, int> creates[] = {
        {R"({"manifest_toml":"","template":"."})", 400},
        {R"({"manifest_toml":"","template":".."})", 400},
        {R"({"manifest_toml":"","template":"a/b"})", 400},
        {R"({"manifest_toml":"name = \"../up\""})", 400},
        {R"({"manifest_toml":"","template":"/"})", 400},
        {R"({"manifest_toml":"","template":"a.b"})", 201},
        {R"({"manifest_toml":"","template":"..."})", 201},
        {R"({"manifest_toml":"","template":"My Agent"})", 201},
    };
    for (const auto& [body, status] : creates)
        EXPECT_EQ(statusOf(engine, "POST", "/api/agents", body), status) << body.toStdString();

    // Renaming follows the same rule; the agent keeps its name.
    RawConnection list(engine.port());
    ASSERT_TRUE(list.isConnected());
    list.send("GET /api/agents HTTP/1.1\r\nHost: x\r\nConnection: close\r\nAuthorization: Bearer " + engine.token() + "\r\n\r\n");
    ASSERT_TRUE(list.waitClosed(15000));
    const QByteArray listed = list.received().mid(list.received().indexOf("\r\n\r\n") + 4);
    const qsizetype idAt = listed.indexOf("\"id\":\"");
    ASSERT_GE(idAt, 0) << listed.toStdString();
    const QByteArray id = listed.mid(idAt + 6, listed.indexOf('"', idAt + 6) - idAt - 6);
    const QByteArray path = "/api/agents/" + id + "/identity";
    EXPECT_EQ(statusOf(engine, "PATCH", path, R"({"name":".."})"), 400);
    EXPECT_EQ(statusOf(engine, "PATCH", path, R"({"name":"x/y"})"), 400);
    EXPECT_EQ(statusOf(engine, "PATCH", path, R"({"name":"Renamed"})"), 200);
    EXPECT_EQ(engine.stop(), 0);
}
