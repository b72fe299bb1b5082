// The stand-in's request-head reader and route matching, fed bytes directly.
#include "RequestHead.h"
#include "Router.h"

#include <gtest/gtest.h>

#include <limits>
#include <variant>

using namespace marrowby;

namespace {

// What reading one input produced, comparable however the bytes were split.
struct Outcome {
    RequestHeadReader::Status status = RequestHeadReader::Status::NeedMore;
    qsizetype taken = 0;
    qsizetype headLength = 0;
    int errorStatus = 0;
    QByteArray method;
    QByteArray rawPath;

    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o)
{
    return out << "status " << int(o.status) << " taken " << o.taken << " head " << o.headLength << " error "
               << o.errorStatus << " " << o.method.toStdString() << " " << o.rawPath.toStdString();
}

Outcome readInPieces(QByteArrayView bytes, qsizetype piece, qsizetype limit = limits::maxHeadBytes)
{
    RequestHeadReader reader(limit);
    Outcome outcome;
    for (qsizetype at = 0; at < bytes.size(); at += piece)
        outcome.taken += reader.feed(bytes.sliced(at, qMin(piece, bytes.size() - at)));
    outcome.status = reader.status();
    if (outcome.status == RequestHeadReader::Status::Complete) {
        outcome.headLength = reader.headLength();
        outcome.method = reader.head().request.method;
        outcome.rawPath = reader.head().request.rawPath;
    } else if (outcome.status == RequestHeadReader::Status::Failed) {
        outcome.errorStatus = reader.error().status;
    }
    return outcome;
}

RequestHead parsed(QByteArrayView head)
{
    auto result = parseRequestHead(head);
    if (auto* error = std::get_if<HeadError>(&result)) {
        ADD_FAILURE() << error->message.toStdString();
        return {};
    }
    return std::get<RequestHead>(std::move(result));
}

} // namespace

TEST(RequestHead, ReadsTheRequestLineAndHeaders)
{
    const RequestHead head = parsed("POST /api/agents/a%2Fb/files?x=1&y=%C3%A9 HTTP/1.1\r\n"
                                    "Host: 127.0.0.1\r\n"
                                    "Content-Length: 12\r\n"
                                    "X-Tag:\t first \r\n"
                                    "x-tag: second\r\n"
                                    "Authorization: Bearer abc\r\n");
    EXPECT_EQ(head.request.method, "POST");
    EXPECT_EQ(head.version, "HTTP/1.1");
    EXPECT_EQ(head.request.rawPath, "/api/agents/a%2Fb/files");
    EXPECT_EQ(head.request.path, QStringLiteral("/api/agents/a/b/files"));
    EXPECT_EQ(head.request.query.queryItemValue(QStringLiteral("y"), QUrl::FullyDecoded), QStringLiteral("\u00e9"));
    EXPECT_EQ(head.contentLength, 12);
    EXPECT_EQ(head.request.header("x-tag"), "first, second");
    EXPECT_EQ(head.request.header("authorization"), "Bearer abc");
    EXPECT_FALSE(head.hasTransferEncoding);
    EXPECT_TRUE(head.keepsAlive());
    EXPECT_FALSE(head.wantsWebSocket());
}

TEST(RequestHead, KnowsWhetherTheConnectionStaysAndWhetherItUpgrades)
{
    struct Case {
        const char* head;
        bool keepsAlive;
        bool webSocket;
    };
    const Case cases[] = {
        {"GET / HTTP/1.1\r\n", true, false},
        {"GET / HTTP/1.1\r\nConnection: close\r\n", false, false},
        {"GET / HTTP/1.0\r\n", false, false},
        {"GET / HTTP/1.0\r\nConnection: Keep-Alive\r\n", true, false},
        {"GET / HTTP/1.1\r\nConnection: keep-alive, Upgrade\r\nUpgrade: WebSocket\r\n", true, true},
        {"GET / HTTP/1.1\r\nUpgrade: websocket\r\n", true, false},
        {"GET / HTTP/1.1\r\nConnection: upgrade\r\nUpgrade: h2c\r\n", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.head);
        const RequestHead head = parsed(c.head);
        EXPECT_EQ(head.keepsAlive(), c.keepsAlive);
        EXPECT_EQ(head.wantsWebSocket(), c.webSocket);
    }
}

TEST(RequestHead, RefusesMalformedHeads)
{
    struct Case {
        const char* name;
        QByteArray head;  // without the final empty line
    };
    const Case cases[] = {
        {"no request line", ""},
        {"missing final CRLF", "GET / HTTP/1.1"},
        {"bare LF ending a line", "GET / HTTP/1.1\nHost: x\r\n"},
        {"bare CR inside a line", "GET / HTTP/1.1\r\nHost: x\ry\r\n"},
        {"no version", "GET /api/health\r\n"},
        {"HTTP/ without a version", "GET / HTTP/\r\n"},
        {"HTTP/2.0", "GET / HTTP/2.0\r\n"},
        {"HTTP/1.2", "GET / HTTP/1.2\r\n"},
        {"version in lower case", "GET / http/1.1\r\n"},
        {"two spaces", "GET  / HTTP/1.1\r\n"},
        {"four parts", "GET / x HTTP/1.1\r\n"},
        {"empty method", " / HTTP/1.1\r\n"},
        {"method with a bracket", "G(T / HTTP/1.1\r\n"},
        {"target without slash", "GET api/health HTTP/1.1\r\n"},
        {"absolute target", "GET http://x/api/health HTTP/1.1\r\n"},
        {"asterisk target", "OPTIONS * HTTP/1.1\r\n"},
        {"NUL in target", QByteArray("GET /a\0b HTTP/1.1\r\n", 19)},
        {"raw UTF-8 in target", "GET /api/\xc3\xa9 HTTP/1.1\r\n"},
        {"tab in target", "GET /a\tb HTTP/1.1\r\n"},
        {"header without colon", "GET / HTTP/1.1\r\nHost\r\n"},
        {"header with empty name", "GET / HTTP/1.1\r\n: x\r\n"},
        {"space before colon", "GET / HTTP/1.1\r\nHost : x\r\n"},
        {"folded header", "GET / HTTP/1.1\r\nX: a\r\n b\r\n"},
        {"NUL in a value", QByteArray("GET / HTTP/1.1\r\nX: a\0b\r\n", 25)},
        {"DEL in a value", "GET / HTTP/1.1\r\nX: a\x7f\r\n"},
        {"empty line inside", "GET / HTTP/1.1\r\n\r\nX: a\r\n"},
        {"Content-Length abc", "POST / HTTP/1.1\r\nContent-Length: abc\r\n"},
        {"Content-Length -5", "POST / HTTP/1.1\r\nContent-Length: -5\r\n"},
        {"Content-Length +2", "POST / HTTP/1.1\r\nContent-Length: +2\r\n"},
        {"Content-Length empty", "POST / HTTP/1.1\r\nContent-Length: \r\n"},
        {"Content-Length list", "POST / HTTP/1.1\r\nContent-Length: 2, 2\r\n"},
        {"Content-Length hex", "POST / HTTP/1.1\r\nContent-Length: 0x10\r\n"},
        {"differing Content-Length", "POST / HTTP/1.1\r\nContent-Length: 5\r\nContent-Length: 6\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = parseRequestHead(c.head);
        ASSERT_TRUE(std::holds_alternative<HeadError>(result));
        EXPECT_EQ(std::get<HeadError>(result).status, 400);
        EXPECT_FALSE(std::get<HeadError>(result).message.isEmpty());
    }
}

TEST(RequestHead, ContentLengthIsDigitsAndSaturatesPastTheLargestNumber)
{
    struct Case {
        const char* value;
        qint64 length;
    };
    const Case cases[] = {
        {"0", 0},
        {"0042", 42},
        {"67108864", 67108864},
        {"9223372036854775807", std::numeric_limits<qint64>::max()},
        {"9223372036854775808", std::numeric_limits<qint64>::max()},
        {"99999999999999999999999999999", std::numeric_limits<qint64>::max()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(parsed("POST / HTTP/1.1\r\nContent-Length: " + QByteArray(c.value) + "\r\n").contentLength, c.length);
    }
    // The same value twice is one value.
    EXPECT_EQ(parsed("POST / HTTP/1.1\r\nContent-Length: 3\r\ncontent-length: 3\r\n").contentLength, 3);
    EXPECT_TRUE(parsed("POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n").hasTransferEncoding);
}

TEST(RequestHeadReader, GivesTheSameResultWholeAndInPieces)
{
    const QByteArray filler = "X-Fill: " + QByteArray(2000, 'a') + "\r\n";
    const QByteArray inputs[] = {
        "GET /api/health HTTP/1.1\r\nHost: x\r\n\r\n",
        "GET /api/health HTTP/1.1\r\n\r\nGET /next HTTP/1.1\r\n\r\n",
        "POST /api/agents HTTP/1.1\r\nContent-Length: 4\r\n\r\nbody",
        "GET / HTTP/1.1\r\r\n\r\n",
        "GET / HTTP/1.1\r\nHost: x\n\r\n\r\n",
        "\r\n\r\n",
        "NONSENSE\r\n\r\n",
        "GET / HTTP/1.1\nHost: x\n\n",
        "GET / HTTP/1.1\r\n" + filler.repeated(20) + "\r\n",
        "GET / HTTP/1.1\r\n" + filler.repeated(40) + "\r\n",
        QByteArray(70 * 1024, 'x'),
    };
    for (const QByteArray& input : inputs) {
        SCOPED_TRACE(input.left(60).toStdString());
        const Outcome whole = readInPieces(input, input.size());
        for (const qsizetype piece : {qsizetype(1), qsizetype(2), qsizetype(3), qsizetype(7), qsizetype(4096)})
            EXPECT_EQ(readInPieces(input, piece), whole) << "pieces of " << piece;
    }
}

TEST(RequestHeadReader, TakesOnlyTheHeadAndThenNothing)
{
    RequestHeadReader reader;
    const QByteArray head = "POST /api/agents HTTP/1.1\r\nContent-Length: 4\r\n\r\n";
    EXPECT_EQ(reader.feed(head.left(10)), 10);
    EXPECT_TRUE(reader.started());
    EXPECT_EQ(reader.status(), RequestHeadReader::Status::NeedMore);
    EXPECT_EQ(reader.feed(head.mid(10) + "bodyGET"), head.size() - 10);
    ASSERT_EQ(reader.status(), RequestHeadReader::Status::Complete);
    EXPECT_EQ(reader.headLength(), head.size());
    EXPECT_EQ(reader.head().contentLength, 4);
    EXPECT_EQ(reader.feed("more"), 0);

    reader.reset();
    EXPECT_FALSE(reader.started());
    EXPECT_EQ(reader.feed("GET / HTTP/1.1\r\n\r\n"), 18);
    EXPECT_EQ(reader.head().request.rawPath, "/");
}

TEST(RequestHeadReader, AHeadPastTheLimitFailsWithoutBeingKept)
{
    const QByteArray start = "GET / HTTP/1.1\r\nX: ";
    const qsizetype limit = 100;
    struct Case {
        qsizetype headSize;
        RequestHeadReader::Status status;
    };
    const Case cases[] = {
        {limit - 1, RequestHeadReader::Status::Complete},
        {limit, RequestHeadReader::Status::Complete},
        {limit + 1, RequestHeadReader::Status::Failed},
        {limit * 100, RequestHeadReader::Status::Failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.headSize);
        const QByteArray head = start + QByteArray(c.headSize - start.size() - 4, 'v') + "\r\n\r\n";
        for (const qsizetype piece : {qsizetype(1), head.size()}) {
            RequestHeadReader reader(limit);
            for (qsizetype at = 0; at < head.size() && reader.status() == RequestHeadReader::Status::NeedMore; at += piece)
                reader.feed(QByteArrayView(head).sliced(at, qMin(piece, head.size() - at)));
            EXPECT_EQ(reader.status(), c.status);
            EXPECT_LE(reader.headLength(), limit);
            if (c.status == RequestHeadReader::Status::Failed) {
                EXPECT_EQ(reader.error().status, 431);
            }
        }
    }
}

namespace {

struct RouteCase {
    const char* name;
    QByteArray method;
    QByteArray rawPath;
    bool upgrade;
    const char* route;  // pattern of the matched route, or nullptr
    bool pathKnown;
    QHash<QString, QString> params;
};

QString patternOf(const Route& route)
{
    return QLatin1Char('/') + route.segments.join(QLatin1Char('/'));
}

} // namespace

TEST(RouteTable, MatchesOnlyPathsSpelledAsRegistered)
{
    RouteTable routes;
    const auto answer = [](const HttpRequest&) { return HttpResponse::noContent(); };
    routes.post(QStringLiteral("/api/shutdown"), answer);
    routes.get(QStringLiteral("/api/health"), answer, Access::Public);
    routes.get(QStringLiteral("/api/agents"), answer);
    routes.get(QStringLiteral("/api/agents/:id"), answer);
    routes.get(QStringLiteral("/api/agents/:id/sessions"), answer);
    routes.get(QStringLiteral("/api/agents/new/sessions"), answer);
    routes.get(QStringLiteral("/api/vault/notes/*path"), answer);
    routes.websocket(QStringLiteral("/api/agents/:id/ws"), [](const HttpRequest&, QWebSocket*) {});

    using P = QHash<QString, QString>;
    const RouteCase cases[] = {
        {"shutdown", "POST", "/api/shutdown", false, "/api/shutdown", true, {}},
        {"shutdown with another method", "GET", "/api/shutdown", false, nullptr, true, {}},
        {"trailing slash", "POST", "/api/shutdown/", false, nullptr, false, {}},
        {"leading double slash", "POST", "//api/shutdown", false, nullptr, false, {}},
        {"inner double slash", "POST", "/api//shutdown", false, nullptr, false, {}},
        {"escaped letter", "POST", "/api/%73hutdown", false, nullptr, false, {}},
        {"dot segment", "POST", "/api/./shutdown", false, nullptr, false, {}},
        {"parent segment", "POST", "/api/x/../shutdown", false, nullptr, false, {}},
        {"upper case", "POST", "/API/shutdown", false, nullptr, false, {}},
        {"no leading slash", "POST", "api/shutdown", false, nullptr, false, {}},
        {"empty path", "POST", "", false, nullptr, false, {}},
        {"method in lower case", "post", "/api/shutdown", false, nullptr, true, {}},
        {"list", "GET", "/api/agents", false, "/api/agents", true, {}},
        {"id", "GET", "/api/agents/a1", false, "/api/agents/:id", true, P{{"id", "a1"}}},
        {"escaped slash stays in the id", "GET", "/api/agents/a%2Fb", false, "/api/agents/:id", true, P{{"id", "a/b"}}},
        {"traversal stays in the id", "GET", "/api/agents/..%2F..%2Fshutdown", false, "/api/agents/:id", true,
         P{{"id", "../../shutdown"}}},
        {"empty id", "GET", "/api/agents/", false, nullptr, false, {}},
        {"empty id before a literal", "GET", "/api/agents//sessions", false, nullptr, false, {}},
        {"literal wins over capture", "GET", "/api/agents/new/sessions", false, "/api/agents/new/sessions", true, {}},
        {"capture", "GET", "/api/agents/x/sessions", false, "/api/agents/:id/sessions", true, P{{"id", "x"}}},
        {"rest", "GET", "/api/vault/notes/dir/a%20b.md", false, "/api/vault/notes/*path", true,
         P{{"path", "dir/a b.md"}}},
        {"rest with an empty segment", "GET", "/api/vault/notes/dir//a.md", false, nullptr, false, {}},
        {"empty rest", "GET", "/api/vault/notes/", false, nullptr, false, {}},
        {"socket route without upgrade", "GET", "/api/agents/x/ws", false, nullptr, false, {}},
        {"socket route", "GET", "/api/agents/x/ws", true, "/api/agents/:id/ws", true, P{{"id", "x"}}},
        {"plain route with upgrade", "GET", "/api/health", true, nullptr, false, {}},
    };
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(c.name);
        const RouteTable::Match match = routes.match(c.method, c.rawPath, c.upgrade);
        if (c.route) {
            ASSERT_NE(match.route, nullptr);
            EXPECT_EQ(patternOf(*match.route), QLatin1String(c.route));
            EXPECT_EQ(match.params, c.params);
        } else {
            EXPECT_EQ(match.route, nullptr);
        }
        EXPECT_EQ(match.pathKnown, c.pathKnown);
    }
}

TEST(RouteTable, CapturesThatNameNothingMarkABadSegment)
{
    RouteTable routes;
    const auto answer = [](const HttpRequest&) { return HttpResponse::noContent(); };
    routes.post(QStringLiteral("/api/shutdown"), answer);
    routes.get(QStringLiteral("/api/agents/:id"), answer);
    routes.get(QStringLiteral("/api/agents/:id/session"), answer);
    routes.get(QStringLiteral("/api/vault/notes/*path"), answer);
    routes.websocket(QStringLiteral("/api/agents/:id/ws"), [](const HttpRequest&, QWebSocket*) {});

    const struct {
        QByteArray method;
        QByteArray rawPath;
        bool upgrade;
        bool badSegment;
    } cases[] = {
        {"GET", "/api/agents/..", false, true},
        {"GET", "/api/agents/.", false, true},
        {"GET", "/api/agents/", false, true},
        {"GET", "/api/agents//session", false, true},
        {"GET", "/api/agents/%2e%2E/session", false, true},
        {"GET", "/api/vault/notes/a/./b", false, true},
        {"GET", "/api/vault/notes/a//b", false, true},
        {"GET", "/api/agents/../ws", true, true},
        {"GET", "/api/agents/..%2Fx", false, false},
        {"GET", "/api/agents/...", false, false},
        {"GET", "/api/vault/notes/a/b", false, false},
        {"POST", "/api/./shutdown", false, false},
        {"POST", "/api/shutdown/", false, false},
        // Another method still makes the segment the problem, not the method.
        {"DELETE", "/api/agents/..", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rawPath.toStdString());
        const RouteTable::Match match = routes.match(c.method, c.rawPath, c.upgrade);
        EXPECT_EQ(match.badSegment, c.badSegment);
        if (c.badSegment) {
            EXPECT_EQ(match.route, nullptr);
            EXPECT_TRUE(match.params.isEmpty());
        }
    }
}

TEST(RouteTable, UnknownPathsUnderTheApiNeedTheTokenHoweverSpelled)
{
    RouteTable routes;
    const auto answer = [](const HttpRequest&) { return HttpResponse::noContent(); };
    routes.get(QStringLiteral("/api/health"), answer, Access::Public);
    routes.post(QStringLiteral("/api/shutdown"), answer);

    struct Case {
        QByteArray method;
        QByteArray rawPath;
        bool needsToken;
    };
    const Case cases[] = {
        {"GET", "/api/health", false},
        {"POST", "/api/health", true},
        {"POST", "/api/shutdown", true},
        {"POST", "/api/shutdown/", true},
        {"POST", "//api/shutdown", true},
        {"POST", "/%61pi/shutdown", true},
        {"GET", "/api", true},
        {"GET", "/api/", true},
        {"GET", "/elsewhere", false},
        {"GET", "/apix", false},
        {"GET", "/", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method.toStdString() + " " + c.rawPath.toStdString());
        EXPECT_EQ(RouteTable::needsToken(routes.match(c.method, c.rawPath, false), c.rawPath), c.needsToken);
    }
}
