// The Bitbucket client against a loopback Bitbucket fake: the paths and
// headers it sends, how answers and failures come back, the credentials
// check and what the client keeps.
#include "core/async/Cancelled.h"
#include "core/http/HttpError.h"
#include "integrations/bitbucket/BitbucketService.h"
#include "support/FakeHttpServer.h"
#include "support/RunTask.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

#include <algorithm>
#include <functional>
#include <mutex>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
namespace http = pellory::http;
namespace json = pellory::json;
using namespace pellory::bitbucket;
using pellory::test::FakeHttpServer;
using pellory::test::runTask;
using Response = FakeHttpServer::Response;
using BBError = BitbucketService::BBError;

namespace {

QByteArray basic(const QString& username, const QString& password)
{
    return "Basic " + (username + u':' + password).toUtf8().toBase64();
}

QByteArray pageOf(const QJsonArray& values, std::optional<QString> next = std::nullopt)
{
    QJsonObject page{{u"values"_s, values}, {u"pagelen"_s, values.size()}, {u"page"_s, 1}};
    if (next)
        page.insert(u"next"_s, *next);
    return QJsonDocument(page).toJson(QJsonDocument::Compact);
}

QJsonObject pullRequest(int id, const QString& state)
{
    return QJsonObject{
        {u"id"_s, id},
        {u"title"_s, u"PR %1"_s.arg(id)},
        {u"description"_s, u""_s},
        {u"state"_s, state},
        {u"author"_s, QJsonObject{{u"display_name"_s, u"Ada"_s}}},
        {u"source"_s, QJsonObject{{u"branch"_s, QJsonObject{{u"name"_s, u"f%1"_s.arg(id)}}}}},
        {u"destination"_s, QJsonObject{{u"branch"_s, QJsonObject{{u"name"_s, u"main"_s}}}}},
        {u"created_on"_s, u"2024-03-05T10:00:00.000000+00:00"_s},
        {u"updated_on"_s, u"2024-03-05T11:00:00+00:00"_s},
        {u"links"_s, QJsonObject{{u"html"_s, QJsonObject{{u"href"_s, u"https://example.test/%1"_s.arg(id)}}}}},
    };
}

// A small Bitbucket: one repository "team/tools" with 80 branches, 3 tags,
// 30 pipeline runs, pull requests in several states and one diff. Listings
// honour "pagelen", "state" and "sort" and always offer a next page.
class BitbucketFake {
public:
    BitbucketFake()
    {
        for (int i = 0; i < 80; ++i)
            m_branches << u"branch-%1"_s.arg(i, 2, 10, QChar(u'0'));
        const QString repo = u"/2.0/repositories/team/tools"_s;
        server.on((repo + u"/refs/branches"_s).toUtf8(), [this](const FakeHttpServer::Request& r) { return names(r, m_branches); });
        server.on((repo + u"/refs/tags"_s).toUtf8(), [this](const FakeHttpServer::Request& r) {
            return names(r, QStringList{u"v1.0"_s, u"v1.1"_s, u"v2.0"_s});
        });
        server.on((repo + u"/pipelines/"_s).toUtf8(), [this](const FakeHttpServer::Request& r) { return pipelines(r); });
        server.on((repo + u"/pullrequests"_s).toUtf8(), [](const FakeHttpServer::Request& r) {
            const QUrlQuery query(QString::fromUtf8(r.query()));
            QJsonArray values;
            const std::pair<int, QString> all[] = {{3, u"OPEN"_s}, {4, u"MERGED"_s}, {9, u"OPEN"_s}, {1, u"OPEN"_s}, {5, u"DECLINED"_s}};
            for (const auto& [id, state] : all) {
                if (!query.hasQueryItem(u"state"_s) || query.queryItemValue(u"state"_s) == state)
                    values.append(pullRequest(id, state));
            }
            return Response::json(200, pageOf(values, u"https://example.test/next"_s));
        });
        server.on((repo + u"/pullrequests/42/diff"_s).toUtf8(), Response::text(200, "diff --git a/x b/x\n+ä\n"));
    }

    FakeHttpServer server;

private:
    Response names(const FakeHttpServer::Request& request, const QStringList& all) const
    {
        const QUrlQuery query(QString::fromUtf8(request.query()));
        const int pagelen = query.hasQueryItem(u"pagelen"_s) ? query.queryItemValue(u"pagelen"_s).toInt() : 10;
        QJsonArray values;
        for (const QString& name : all.mid(0, pagelen))
            values.append(QJsonObject{{u"name"_s, name}, {u"type"_s, u"branch"_s}});
        return Response::json(200, pageOf(values, u"https://example.test/next"_s));
    }

    // Runs 1 to 30, run n created n minutes after 10:00.
    Response pipelines(const FakeHttpServer::Request& request) const
    {
        const QUrlQuery query(QString::fromUtf8(request.query()));
        QList<int> runs;
        for (int n = 1; n <= 30; ++n)
            runs << n;
        if (query.queryItemValue(u"sort"_s) == u"-created_on"_s)
            std::reverse(runs.begin(), runs.end());
        const int pagelen = query.hasQueryItem(u"pagelen"_s) ? query.queryItemValue(u"pagelen"_s).toInt() : 25;
        QJsonArray values;
        for (int n : runs.mid(0, pagelen)) {
            const QDateTime created = QDateTime(QDate(2024, 3, 5), QTime(10, 0), Qt::UTC).addSecs(60 * n);
            values.append(QJsonObject{
                {u"uuid"_s, u"{run-%1}"_s.arg(n)},
                {u"build_number"_s, n},
                {u"state"_s, QJsonObject{{u"name"_s, u"COMPLETED"_s}, {u"result"_s, QJsonObject{{u"name"_s, u"SUCCESSFUL"_s}}}}},
                {u"created_on"_s, created.toString(Qt::ISODateWithMs)},
                {u"target"_s, QJsonObject{{u"ref_name"_s, u"main"_s}}},
            });
        }
        return Response::json(200, pageOf(values, u"https://example.test/next"_s));
    }

    QStringList m_branches;
};

template <class E>
E failureOf(const std::function<void()>& run)
{
    try {
        run();
    } catch (const E& error) {
        return error;
    } catch (const std::exception& error) {
        ADD_FAILURE() << "another failure: " << error.what();
        throw;
    }
    ADD_FAILURE() << "no failure";
    throw std::runtime_error("no failure");
}

// Every message logged while it lives, debug ones included.
class AllMessages {
public:
    AllMessages()
    {
        instance() = this;
        m_previous = qInstallMessageHandler(&AllMessages::handle);
    }
    ~AllMessages()
    {
        qInstallMessageHandler(m_previous);
        instance() = nullptr;
    }
    [[nodiscard]] QStringList messages() const
    {
        const std::lock_guard lock(m_mutex);
        return m_messages;
    }

private:
    static AllMessages*& instance()
    {
        static AllMessages* current = nullptr;
        return current;
    }
    static void handle(QtMsgType, const QMessageLogContext&, const QString& message)
    {
        if (AllMessages* self = instance()) {
            const std::lock_guard lock(self->m_mutex);
            self->m_messages << message;
        }
    }
    mutable std::mutex m_mutex;
    QStringList m_messages;
    QtMessageHandler m_previous = nullptr;
};

} // namespace

TEST(BitbucketService, SharedClientStartsEmptyOnBitbucketsHttpsOrigin)
{
    BitbucketService& shared = BitbucketService::shared();
    EXPECT_EQ(&shared, &BitbucketService::shared());
    EXPECT_EQ(shared.baseUrl().scheme(), u"https"_s);
    EXPECT_TRUE(shared.baseUrl().path().isEmpty());
    EXPECT_FALSE(shared.baseUrl().host().isEmpty());
    EXPECT_TRUE(shared.username().isEmpty());
    EXPECT_TRUE(shared.appPassword().isEmpty());
}

TEST(BitbucketService, RequestsGoToTheirExactPathsAndQueries)
{
    FakeHttpServer server;
    BitbucketService client(server.baseUrl());
    struct Case {
        const char* name;
        std::function<void()> call;
        QByteArray path;
        QByteArray query;
    };
    // Every answer is a 404, so each call fails after its one request.
    const auto attempt = [](auto task) { EXPECT_THROW((void)runTask(std::move(task)), BBError); };
    const Case cases[] = {
        {"open pull requests", [&] { attempt(client.listPullRequests(u"team"_s, u"tools"_s)); },
         "/2.0/repositories/team/tools/pullrequests", "state=OPEN"},
        {"pipelines", [&] { attempt(client.listPipelines(u"team"_s, u"tools"_s)); },
         "/2.0/repositories/team/tools/pipelines/", "sort=-created_on&pagelen=10"},
        {"pull-request diff", [&] { attempt(client.pullRequestDiff(u"team"_s, u"tools"_s, 42)); },
         "/2.0/repositories/team/tools/pullrequests/42/diff", ""},
        {"branches", [&] { attempt(client.listBranches(u"team"_s, u"tools"_s)); },
         "/2.0/repositories/team/tools/refs/branches", "pagelen=50"},
        {"tags", [&] { attempt(client.listTags(u"team"_s, u"tools"_s)); },
         "/2.0/repositories/team/tools/refs/tags", "pagelen=50"},
        {"space in workspace and slug", [&] { attempt(client.listPullRequests(u"my team"_s, u"my tools"_s)); },
         "/2.0/repositories/my%20team/my%20tools/pullrequests", "state=OPEN"},
        {"user's repositories", [&] { attempt(client.fetchPage<BBRepo>(u"2.0/repositories/ada?role=member&pagelen=25"_s)); },
         "/2.0/repositories/ada", "role=member&pagelen=25"},
        {"file history with a space in the file",
         [&] { attempt(client.fetchPage<BBCommit>(BitbucketService::repositoryAddress(
                 u"team", u"tools", {u"commits"_s}, {{u"path"_s, u"src/a b.txt"_s}, {u"pagelen"_s, u"5"_s}}))); },
         "/2.0/repositories/team/tools/commits", "path=src/a%20b.txt&pagelen=5"},
        {"diff between revisions", [&] { attempt(client.fetchText(u"2.0/repositories/team/tools/diff/abc..def"_s)); },
         "/2.0/repositories/team/tools/diff/abc..def", ""},
        {"file text", [&] { attempt(client.fetchText(BitbucketService::repositoryAddress(
                 u"team", u"tools", {u"src"_s, u"main"_s, u"docs"_s, u"read me.md"_s}))); },
         "/2.0/repositories/team/tools/src/main/docs/read%20me.md", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype before = server.requests().size();
        c.call();
        ASSERT_EQ(server.requests().size(), before + 1);
        const FakeHttpServer::Request& sent = server.requests().constLast();
        EXPECT_EQ(sent.method, "GET");
        EXPECT_EQ(sent.path(), c.path);
        EXPECT_EQ(sent.query(), c.query);
        EXPECT_EQ(sent.target.contains('?'), !c.query.isEmpty());
    }
}

TEST(BitbucketService, HeadersByKindOfRequest)
{
    FakeHttpServer server;
    server.on("/2.0/user", Response::json(200, "{}"));
    BitbucketService client(server.baseUrl());
    client.setUsername(u"ada"_s);
    client.setAppPassword(u"pä:ss"_s);
    struct Case {
        const char* name;
        std::function<void()> call;
        QByteArray authorization;
        QByteArray accept;    // empty: not sent
        QByteArray userAgent; // empty: not sent
    };
    const Case cases[] = {
        {"paged fetch", [&] { EXPECT_THROW((void)runTask(client.listTags(u"a"_s, u"b"_s)), BBError); },
         basic(u"ada"_s, u"pä:ss"_s), "application/json", "Pellory/1.0"},
        {"text fetch", [&] { EXPECT_THROW((void)runTask(client.fetchText(u"2.0/x"_s)), BBError); },
         basic(u"ada"_s, u"pä:ss"_s), "text/plain", "Pellory/1.0"},
        {"credentials check uses its arguments",
         [&] { EXPECT_EQ(runTask(client.validateCredentials(u"bob"_s, u"other"_s)), u"bob"_s); },
         basic(u"bob"_s, u"other"_s), "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.call();
        ASSERT_FALSE(server.requests().isEmpty());
        const FakeHttpServer::Request& sent = server.requests().constLast();
        EXPECT_EQ(sent.header("Authorization"), c.authorization);
        EXPECT_EQ(sent.header("Accept"), c.accept);
        EXPECT_EQ(sent.header("User-Agent"), c.userAgent);
        EXPECT_TRUE(sent.header("Content-Type").isEmpty());
        EXPECT_TRUE(sent.body.isEmpty());
    }
    EXPECT_EQ(basic(u"ada"_s, u"pä:ss"_s), "Basic YWRhOnDDpDpzcw==");
}

TEST(BitbucketService, ListingsReadTheFirstPageOnly)
{
    BitbucketFake fake;
    BitbucketService client(fake.server.baseUrl());
    client.setUsername(u"ada"_s);
    client.setAppPassword(u"pw"_s);

    const QStringList branches = runTask(client.listBranches(u"team"_s, u"tools"_s));
    ASSERT_EQ(branches.size(), 50);
    EXPECT_EQ(branches.first(), u"branch-00"_s);
    EXPECT_EQ(branches.last(), u"branch-49"_s);
    EXPECT_EQ(runTask(client.listTags(u"team"_s, u"tools"_s)), (QStringList{u"v1.0"_s, u"v1.1"_s, u"v2.0"_s}));

    const QList<BBPipeline> pipelines = runTask(client.listPipelines(u"team"_s, u"tools"_s));
    QList<qint64> numbers;
    for (const BBPipeline& run : pipelines)
        numbers << run.buildNumber;
    EXPECT_EQ(numbers, (QList<qint64>{30, 29, 28, 27, 26, 25, 24, 23, 22, 21}));
    EXPECT_EQ(pipelines.first().createdOn, QDateTime(QDate(2024, 3, 5), QTime(10, 30), Qt::UTC));

    const QList<BBPullRequest> open = runTask(client.listPullRequests(u"team"_s, u"tools"_s));
    QList<qint64> ids;
    for (const BBPullRequest& pr : open)
        ids << pr.id;
    EXPECT_EQ(ids, (QList<qint64>{3, 9, 1}));

    EXPECT_EQ(runTask(client.pullRequestDiff(u"team"_s, u"tools"_s, 42)), u"diff --git a/x b/x\n+ä\n"_s);
    // Every page offered a next one; none was asked for.
    EXPECT_EQ(fake.server.requests().size(), 5);
}

TEST(BitbucketService, StatusesOfListingsAndTexts)
{
    struct Case {
        const char* name;
        Response answer;
        std::optional<BBError::Kind> failure; // none: succeeds
        QString text;                         // the text fetched, or the failure's description
    };
    const QString badResponse = u"The server returned a bad response."_s;
    const Case cases[] = {
        {"401", Response::json(401, R"({"type":"error"})"), BBError::Kind::InvalidCredentials, u"Invalid Bitbucket credentials."_s},
        {"404", Response::json(404, R"({"type":"error","error":{"message":"Repository not found"}})"), BBError::Kind::Network, badResponse},
        {"403", Response::json(403, "{}"), BBError::Kind::Network, badResponse},
        {"500", Response::text(500, "oops"), BBError::Kind::Network, badResponse},
        {"302 to elsewhere", Response(302).header("Location", "http://127.0.0.2:9/x"), BBError::Kind::Network, badResponse},
        {"200", Response::text(200, "plain ✓"), std::nullopt, u"plain ✓"_s},
        {"203 counts as success", Response::text(203, "fine"), std::nullopt, u"fine"_s},
        {"not UTF-8", Response::text(200, QByteArray("ab\xff\xfe" "cd")), std::nullopt, u""_s},
        {"empty", Response(204), std::nullopt, u""_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeHttpServer server;
        server.on("/2.0/some/text", c.answer);
        BitbucketService client(server.baseUrl());
        if (!c.failure) {
            EXPECT_EQ(runTask(client.fetchText(u"2.0/some/text"_s)), c.text);
            continue;
        }
        const BBError error = failureOf<BBError>([&] { (void)runTask(client.fetchText(u"2.0/some/text"_s)); });
        EXPECT_EQ(error.kind(), *c.failure);
        EXPECT_EQ(error.description(), c.text);
        EXPECT_EQ(QString::fromUtf8(error.what()), c.text);
        EXPECT_EQ(error.underlying().has_value(), *c.failure == BBError::Kind::Network);
        EXPECT_EQ(server.requests().size(), 1);
    }
}

TEST(BitbucketService, ListingFailuresReachTheCaller)
{
    FakeHttpServer server;
    server.on("/2.0/repositories/team/tools/refs/branches", Response::json(404, R"({"type":"error"})"));
    server.on("/2.0/repositories/team/tools/refs/tags", Response::json(401, "{}"));
    server.on("/2.0/repositories/team/tools/pipelines/", Response::json(200, R"({"values":[{"uuid":"u","build_number":1,
        "state":{"name":"PENDING"},"created_on":"2024-03-05","target":{}}]})"));
    server.on("/2.0/repositories/team/tools/pullrequests", Response::json(200, R"({"size":0})"));
    server.on("/2.0/repositories/gone/tools/pullrequests", Response::drop());
    BitbucketService client(server.baseUrl());

    EXPECT_EQ(failureOf<BBError>([&] { (void)runTask(client.listBranches(u"team"_s, u"tools"_s)); }).kind(),
              BBError::Kind::Network);
    EXPECT_EQ(failureOf<BBError>([&] { (void)runTask(client.listTags(u"team"_s, u"tools"_s)); }).description(),
              u"Invalid Bitbucket credentials."_s);
    const auto badDate = failureOf<json::DecodeError>([&] { (void)runTask(client.listPipelines(u"team"_s, u"tools"_s)); });
    EXPECT_EQ(badDate.kind(), json::DecodeErrorKind::DataCorrupted);
    EXPECT_EQ(badDate.message(), u"Cannot decode date: 2024-03-05"_s);
    EXPECT_EQ(failureOf<json::DecodeError>([&] { (void)runTask(client.listPullRequests(u"team"_s, u"tools"_s)); }).kind(),
              json::DecodeErrorKind::KeyNotFound);
    // Transport failures come unwrapped.
    EXPECT_EQ(failureOf<http::TransportError>([&] { (void)runTask(client.listPullRequests(u"gone"_s, u"tools"_s)); }).kind(),
              http::TransportError::Kind::ConnectionLost);
    server.stopListening();
    EXPECT_EQ(failureOf<http::TransportError>([&] { (void)runTask(client.fetchText(u"2.0/x"_s)); }).kind(),
              http::TransportError::Kind::CannotConnect);

    std::stop_source stop;
    stop.request_stop();
    EXPECT_THROW((void)runTask(client.listTags(u"team"_s, u"tools"_s, stop.get_token())), pellory::Cancelled);
}

TEST(BitbucketService, WithoutCredentialsAListingSendsAnEmptyPair)
{
    FakeHttpServer server;
    server.on("/2.0/repositories/team/tools/pullrequests", Response::json(401, "{}"));
    BitbucketService client(server.baseUrl());
    const BBError error = failureOf<BBError>([&] { (void)runTask(client.listPullRequests(u"team"_s, u"tools"_s)); });
    EXPECT_EQ(error.kind(), BBError::Kind::InvalidCredentials);
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests().first().header("Authorization"), "Basic Og==");
}

TEST(BitbucketService, CredentialsCheck)
{
    struct Case {
        const char* name;
        Response answer;
        QString result; // empty: fails
        enum { None, Invalid, Decode } failure = None;
    };
    const Case cases[] = {
        {"empty object gives the username", Response::json(200, "{}"), u"ada"_s},
        {"display name first", Response::json(200, R"({"display_name":"Ada L","account_id":"557"})"), u"Ada L"_s},
        {"account id next", Response::json(200, R"({"display_name":null,"account_id":"557"})"), u"557"_s},
        {"500 keeps the stored pair", Response::json(500, R"({"display_name":"x"})"), {}, Case::Invalid},
        {"401", Response::json(401, "{}"), {}, Case::Invalid},
        {"201 is no success here", Response::json(201, "{}"), {}, Case::Invalid},
        {"404", Response::json(404, "{}"), {}, Case::Invalid},
        {"not JSON", Response::text(200, "<html>"), {}, Case::Decode},
        {"name of the wrong type", Response::json(200, R"({"display_name":5})"), {}, Case::Decode},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeHttpServer server;
        server.on("/2.0/user", c.answer);
        BitbucketService client(server.baseUrl());
        client.setUsername(u"stored"_s);
        client.setAppPassword(u"stored-pw"_s);

        switch (c.failure) {
        case Case::None:
            EXPECT_EQ(runTask(client.validateCredentials(u"ada"_s, u"app-pw"_s)), c.result);
            EXPECT_EQ(client.username(), u"ada"_s);
            EXPECT_EQ(client.appPassword(), u"app-pw"_s);
            break;
        case Case::Invalid: {
            const BBError error = failureOf<BBError>([&] { (void)runTask(client.validateCredentials(u"ada"_s, u"app-pw"_s)); });
            EXPECT_EQ(error.kind(), BBError::Kind::InvalidCredentials);
            EXPECT_EQ(error.description(), u"Invalid Bitbucket credentials."_s);
            break;
        }
        case Case::Decode:
            EXPECT_THROW((void)runTask(client.validateCredentials(u"ada"_s, u"app-pw"_s)), json::DecodeError);
            break;
        }
        if (c.failure != Case::None) {
            EXPECT_EQ(client.username(), u"stored"_s);
            EXPECT_EQ(client.appPassword(), u"stored-pw"_s);
        }
        ASSERT_EQ(server.requests().size(), 1);
        EXPECT_EQ(server.requests().first().target, "/2.0/user");
    }

    // A transport failure of the check comes unwrapped and changes nothing.
    FakeHttpServer server;
    server.on("/2.0/user", Response::drop());
    BitbucketService client(server.baseUrl());
    EXPECT_THROW((void)runTask(client.validateCredentials(u"ada"_s, u"pw"_s)), http::TransportError);
    EXPECT_TRUE(client.username().isEmpty());
}

TEST(BitbucketService, EachRequestCarriesThePairHeldWhenItWasBuilt)
{
    FakeHttpServer server;
    server.on("/2.0/repositories/slow/r/refs/tags", Response::json(200, R"({"values":[{"name":"old"}]})").pause(200ms));
    server.on("/2.0/repositories/fast/r/refs/tags", Response::json(200, R"({"values":[{"name":"new"}]})"));
    BitbucketService client(server.baseUrl());
    client.setUsername(u"first"_s);
    client.setAppPassword(u"one"_s);
    auto slow = client.listTags(u"slow"_s, u"r"_s);
    client.setUsername(u"second"_s);
    client.setAppPassword(u"two"_s);
    EXPECT_EQ(runTask(client.listTags(u"fast"_s, u"r"_s)), QStringList{u"new"_s});
    EXPECT_EQ(runTask(std::move(slow)), QStringList{u"old"_s});

    ASSERT_EQ(server.requests().size(), 2);
    for (const FakeHttpServer::Request& sent : server.requests()) {
        const bool isSlow = sent.path().contains("/slow/");
        EXPECT_EQ(sent.header("Authorization"), isSlow ? basic(u"first"_s, u"one"_s) : basic(u"second"_s, u"two"_s));
    }
}

TEST(BitbucketService, NoCredentialIsLogged)
{
    FakeHttpServer server;
    server.on("/2.0/user", Response::json(200, R"({"display_name":"Ada"})"));
    server.on("/2.0/repositories/team/tools/refs/tags", Response::json(401, "{}"));
    server.on("/2.0/repositories/team/tools/refs/branches", Response::drop());
    server.on("/2.0/repositories/team/tools/pullrequests/1/diff", Response::text(500, "boom"));
    BitbucketService client(server.baseUrl());
    const QString user = u"secret-user-name"_s;
    const QString password = u"secret-app-password"_s;

    const AllMessages log;
    EXPECT_EQ(runTask(client.validateCredentials(user, password)), u"Ada"_s);
    EXPECT_THROW((void)runTask(client.listTags(u"team"_s, u"tools"_s)), BBError);
    EXPECT_THROW((void)runTask(client.listBranches(u"team"_s, u"tools"_s)), http::TransportError);
    EXPECT_THROW((void)runTask(client.pullRequestDiff(u"team"_s, u"tools"_s, 1)), BBError);
    const QByteArray encoded = (user + u':' + password).toUtf8().toBase64();
    for (const QString& message : log.messages()) {
        EXPECT_FALSE(message.contains(user)) << message.toStdString();
        EXPECT_FALSE(message.contains(password)) << message.toStdString();
        EXPECT_FALSE(message.contains(QString::fromLatin1(encoded))) << message.toStdString();
    }
    EXPECT_EQ(server.requests().size(), 4);
}
