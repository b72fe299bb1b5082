// Ids and names put into a path travel as one segment: whatever they hold,
// the engine receives the path the operation means, escaped exactly once.
#include "engine/client/EngineConnection.h"
#include "engine/client/EngineRESTClient.h"
#include "engine/client/MarrowbyAPI.h"
#include "support/FakeHttpServer.h"
#include "support/RunTask.h"

#include <gtest/gtest.h>

using namespace pellory::engine;
using namespace pellory::engine::MarrowbyAPI;
using namespace std::chrono_literals;
using pellory::test::FakeHttpServer;
using pellory::test::runTask;

namespace {

// Runs the operation to its end; only the request it sent matters here.
template <class T>
QCoro::Task<> settle(QCoro::Task<T> task)
{
    try {
        co_await std::move(task);
    } catch (const std::exception&) {
    }
}

class PathSegments : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.on("/", [](const FakeHttpServer::Request&) {
            return FakeHttpServer::Response::json(200, R"({"id":"x","status":"approved"})");
        });
        Connection::configure(server.baseUrl(), std::nullopt);
    }
    void TearDown() override { Connection::configure(EngineConnection::defaultBaseURL(), std::nullopt); }

    // The target of the one request the operation sent.
    template <class T>
    std::string targetOf(QCoro::Task<T> task)
    {
        const auto before = server.requests().size();
        runTask(settle(std::move(task)), 20s);
        QByteArray targets;
        for (auto i = before; i < server.requests().size(); ++i) {
            // The connection's event stream opens on its own; only the operation's request counts.
            if (server.requests()[i].path().startsWith("/api/comms/events"))
                continue;
            targets += (targets.isEmpty() ? "" : " ") + server.requests()[i].method + " " + server.requests()[i].target;
        }
        return targets.toStdString();
    }

    FakeHttpServer server;
};

} // namespace

TEST_F(PathSegments, ApprovalIdsStayOneSegment)
{
    const struct {
        const char* id;
        const char* escaped;
    } cases[] = {
        {"apr-1", "apr-1"},
        {"a/b", "a%2Fb"},
        {"../../shutdown", "..%2F..%2Fshutdown"},
        {"a?force=1", "a%3Fforce%3D1"},
        {"a#frag", "a%23frag"},
        {"a b", "a%20b"},
        {"100%", "100%25"},
        {"a%2Fb", "a%252Fb"},
        {"é", "%C3%A9"},
    };
    for (const auto& c : cases) {
        const QString id = QString::fromUtf8(c.id);
        const QByteArray escaped(c.escaped);
        EXPECT_EQ(targetOf(Approvals::approve(id)), ("POST /api/approvals/" + escaped + "/approve").toStdString()) << c.id;
        EXPECT_EQ(targetOf(Approvals::reject(id)), ("POST /api/approvals/" + escaped + "/reject").toStdString()) << c.id;
    }
}

TEST_F(PathSegments, OtherCatalogueCallsEscapeTheirIdsToo)
{
    EXPECT_EQ(targetOf(Workflows::runs("w/1")), "GET /api/workflows/w%2F1/runs");
    EXPECT_EQ(targetOf(Sessions::exportSession("s?1")), "POST /api/sessions/s%3F1/export");
    EXPECT_EQ(targetOf(Providers::deleteKey("p#1")), "DELETE /api/providers/p%231/key");
}

TEST_F(PathSegments, IdsJoinedOntoAPathAreEscapedAsOneSegment)
{
    const QString id = QStringLiteral("../x?y#z");
    const std::string escaped = "..%2Fx%3Fy%23z";
    EXPECT_EQ(targetOf(Agents::remove(id)), "DELETE /api/agents/" + escaped);
    EXPECT_EQ(targetOf(Agents::clone(id)), "POST /api/agents/" + escaped + "/clone");
    EXPECT_EQ(targetOf(Chat::cancelRun(id, id)), "DELETE /api/agents/" + escaped + "/runs/" + escaped);
    EXPECT_EQ(targetOf(Sessions::remove(id)), "DELETE /api/sessions/" + escaped);
    EXPECT_EQ(targetOf(Workflows::remove(id)), "DELETE /api/workflows/" + escaped);
    EXPECT_EQ(targetOf(Triggers::remove(id)), "DELETE /api/triggers/" + escaped);
    EXPECT_EQ(targetOf(Schedules::remove(id)), "DELETE /api/schedules/" + escaped);
    EXPECT_EQ(targetOf(A2A::taskStatus(id)), "GET /api/a2a/tasks/" + escaped + "/status");
    EXPECT_EQ(targetOf(DevicePairing::removeDevice(id)), "DELETE /api/pairing/devices/" + escaped);
    EXPECT_EQ(targetOf(Skills::detail(id)), "GET /api/skills/" + escaped);
    EXPECT_EQ(targetOf(Skills::setEnabled(id, true)), "PATCH /api/skills/" + escaped);
    EXPECT_EQ(targetOf(Models::deleteCustom(id)), "DELETE /api/models/custom/" + escaped);
    EXPECT_EQ(targetOf(Hatch::detail(id)), "GET /api/hatches/" + escaped);
    EXPECT_EQ(targetOf(Hatch::removeInstance(id)), "DELETE /api/hatches/instances/" + escaped);
    EXPECT_EQ(targetOf(Batch::status(id)), "GET /api/batch/" + escaped);
}

TEST_F(PathSegments, NotePathsKeepTheirFoldersAndAreEscapedOnce)
{
    EXPECT_EQ(targetOf(Vault::getNote("My Notes/a b.md")), "GET /api/vault/notes/My%20Notes/a%20b.md");
    EXPECT_EQ(targetOf(Vault::getNote("50% off?.md")), "GET /api/vault/notes/50%25%20off%3F.md");
    EXPECT_EQ(targetOf(Vault::getNote("a%2Fb.md")), "GET /api/vault/notes/a%252Fb.md");
}

TEST_F(PathSegments, IdsThatNameNoSegmentSendNothing)
{
    // Only requests other than the connection's own event stream count.
    const auto sent = [this] {
        qsizetype count = 0;
        for (const auto& request : server.requests())
            count += request.path().startsWith("/api/comms/events") ? 0 : 1;
        return count;
    };
    const auto expectBadURL = [](auto task, const std::string& what) {
        try {
            runTask(std::move(task), 20s);
            ADD_FAILURE() << what << ": expected an error";
        } catch (const EngineTransportError& error) {
            EXPECT_EQ(error.kind(), EngineTransportError::Kind::BadURL) << what;
            EXPECT_TRUE(error.neverReachedEngine()) << what;
        }
    };
    for (const QString id : {QStringLiteral(".."), QStringLiteral("."), QString()}) {
        const std::string name = '"' + id.toStdString() + '"';
        expectBadURL(Agents::remove(id), "remove " + name);
        expectBadURL(Agents::clone(id), "clone " + name);
        expectBadURL(Chat::upload(id, "x", "text/plain", "x.txt"), "upload " + name);
        expectBadURL(Approvals::approve(id), "approve " + name);
        expectBadURL(Chat::cancelRun(QStringLiteral("a1"), id), "cancel run " + name);
        expectBadURL(Sessions::remove(id), "remove session " + name);
        expectBadURL(EngineConnection::shared().sessionHistory(id), "session history " + name);
    }
    EXPECT_EQ(sent(), 0);
    // A name that only holds dots among other characters is one segment like any other.
    EXPECT_EQ(targetOf(Agents::remove(QStringLiteral("..."))), "DELETE /api/agents/...");
    EXPECT_EQ(targetOf(Agents::remove(QStringLiteral("%2E%2E"))), "DELETE /api/agents/%252E%252E");
    EXPECT_EQ(sent(), 2);
}

TEST(PathSegment, URLsRefuseEmptyAndDotSegments)
{
    const EngineRESTClient client(QUrl(QStringLiteral("http://127.0.0.1:4200/base/")));
    const std::pair<const char*, bool> cases[] = {
        {"/api/agents/a1", true},
        {"/api/agents/a.b/x", true},
        {"/api/agents/..%2Fx", true},
        {"/api/agents//session", false},
        {"/api/agents/", false},
        {"/api/agents/./session", false},
        {"/api/agents/../shutdown", false},
        {"/api/agents/..", false},
        {"/api/agents/%2e%2E/session", false},
        {"/api/agents/%2E", false},
        {"/api/vault/notes/My Notes/../secret.md", false},
    };
    for (const auto& [path, allowed] : cases) {
        const QString text = QString::fromUtf8(path);
        try {
            const QUrl url = client.requestURL(text);
            EXPECT_TRUE(allowed) << path << " gave " << url.toEncoded().toStdString();
        } catch (const EngineTransportError& error) {
            EXPECT_FALSE(allowed) << path;
            EXPECT_EQ(error.kind(), EngineTransportError::Kind::BadURL) << path;
        }
        // Upload joins its path unencoded, and refuses the same segments.
        bool uploadRefused = false;
        try {
            (void)client.uploadURL(text + QStringLiteral("/upload"));
        } catch (const EngineTransportError& error) {
            EXPECT_EQ(error.kind(), EngineTransportError::Kind::BadURL) << path;
            uploadRefused = true;
        }
        EXPECT_EQ(uploadRefused, !allowed) << path << "/upload";
    }
}

TEST(PathSegment, EscapesEverythingButUnreservedCharacters)
{
    EXPECT_EQ(EngineRESTClient::pathSegment("a-b_c.d~e"), "a-b_c.d~e");
    EXPECT_EQ(EngineRESTClient::pathSegment("a/b?c#d e%f"), "a%2Fb%3Fc%23d%20e%25f");
}

TEST_F(PathSegments, EmptyAndDotIdsAreNeverSent)
{
    for (const QString& id : {QString(), QStringLiteral("."), QStringLiteral("..")}) {
        const auto before = server.requests().size();
        try {
            runTask(Agents::stop(id), 20s);
            ADD_FAILURE() << "expected an error for \"" << id.toStdString() << "\"";
        } catch (const EngineTransportError& error) {
            EXPECT_EQ(error.kind(), EngineTransportError::Kind::BadURL) << id.toStdString();
        }
        EXPECT_EQ(targetOf(Sessions::remove(id)), "") << id.toStdString();
        EXPECT_EQ(targetOf(Sessions::switchSession(QStringLiteral("a"), id)), "") << id.toStdString();
        EXPECT_EQ(targetOf(Agents::clone(id)), "") << id.toStdString();
        for (auto i = before; i < server.requests().size(); ++i)
            EXPECT_TRUE(server.requests()[i].path().startsWith("/api/comms/events")) << server.requests()[i].target.toStdString();
    }
    // Dots inside an id are ordinary characters.
    EXPECT_EQ(targetOf(Agents::clone(QStringLiteral("..a"))), "POST /api/agents/..a/clone");
    EXPECT_EQ(targetOf(Agents::clone(QStringLiteral("a.b"))), "POST /api/agents/a.b/clone");
}
