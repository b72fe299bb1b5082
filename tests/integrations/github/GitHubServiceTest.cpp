// The GitHub request pipeline against a loopback GitHub fake: header fields,
// the token, the rate limit, worded and reported failures, where the token
// may go, and the notification writes.
#include "GitHubTestWorld.h"

#include "core/http/HttpError.h"
#include "support/RunTask.h"

#include <gtest/gtest.h>

using namespace pellory;
using namespace pellory::github;
using namespace pellory::test;
using namespace Qt::StringLiterals;
using Response = FakeHttpServer::Response;

namespace {

const QByteArray userJson = R"({"id":1,"login":"octo"})";

// The failure a task ends with, or none.
template <class T>
std::optional<GitHubError> githubFailure(QCoro::Task<T> task)
{
    try {
        runTask(std::move(task));
    } catch (const GitHubError& error) {
        return error;
    }
    return std::nullopt;
}

QList<QByteArray> headerNames(const FakeHttpServer::Request& request)
{
    QList<QByteArray> names;
    for (const auto& [name, value] : request.headers)
        names.append(name);
    return names;
}

} // namespace

TEST(GitHubService, SendsGitHubsFieldsAndContentTypeOnlyWithABody)
{
    GitHubWorld world;
    world.github.on("/user", Response::json(200, userJson));
    world.github.on("/repos/o/r/issues", Response::json(201, R"({"id":1,"number":3,"title":"t","state":"open",
        "user":{"id":1,"login":"octo"},"labels":[],"assignees":[],"created_at":"2024-03-05T10:00:00Z","updated_at":"2024-03-05T10:00:00Z"})"));

    EXPECT_EQ(runTask(world.service.currentUser()).login, u"octo"_s);
    (void)runTask(world.service.createIssue(u"o"_s, u"r"_s, u"Title"_s, u""_s, {}));

    ASSERT_EQ(world.github.requests().size(), 2);
    const auto& get = world.github.requests()[0];
    EXPECT_EQ(get.method, "GET");
    EXPECT_EQ(get.target, "/user");
    EXPECT_EQ(headerNames(get), (QList<QByteArray>{"Host", "Authorization", "Accept", "X-GitHub-Api-Version", "User-Agent", "Connection"}));
    EXPECT_EQ(get.header("Authorization"), "Bearer t0ken");
    EXPECT_EQ(get.header("Accept"), "application/vnd.github+json");
    EXPECT_EQ(get.header("X-GitHub-Api-Version"), "2022-11-28");
    EXPECT_EQ(get.header("User-Agent"), "Pellory/1.0");
    EXPECT_TRUE(get.body.isEmpty());

    const auto& post = world.github.requests()[1];
    EXPECT_EQ(post.method, "POST");
    EXPECT_EQ(post.header("Content-Type"), "application/json");
    // An empty body text and no labels leave only the title.
    EXPECT_EQ(post.body, R"({"title":"Title"})");
}

TEST(GitHubService, RateLimitHeaderStoresOnlyIntegers)
{
    struct Case {
        const char* header;
        int status;
        qint64 stored;
    };
    const Case cases[] = {
        {"4999", 200, 4999},
        {"4999", 403, 4999},
        {"+12", 200, 12},
        {"-3", 200, -3},
        {"9223372036854775807", 200, 9223372036854775807LL},
        {"9223372036854775808", 200, 5000},
        {"abc", 200, 5000},
        {"", 403, 5000},
        {"1.5", 200, 5000},
        {"7a", 200, 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        GitHubWorld world;
        world.github.on("/user", Response::json(c.status, c.status == 200 ? userJson : QByteArray(R"({"message":"no"})"))
                                     .header("X-RateLimit-Remaining", c.header));
        try {
            runTask(world.service.currentUser());
        } catch (const GitHubError&) {
        }
        EXPECT_EQ(world.appState.githubRateLimitRemaining(), c.stored);
    }
}

TEST(GitHubService, FailedStatusesAreWordedAndReportedOnce)
{
    struct Case {
        Response answer;
        QString description;
    };
    const Case cases[] = {
        {Response::json(404, R"({"message":"Not Found","documentation_url":"x"})"), u"GitHub API error (404): Not Found"_s},
        {Response(502).header("Content-Type", "text/html").body("<html><body>Bad gateway</body></html>"), u"GitHub API returned HTTP 502"_s},
        {Response::json(422, R"({"errors":[]})"), u"GitHub API returned HTTP 422"_s},
        {Response::json(401, R"({"message":"Bad credentials"})"), u"GitHub API error (401): Bad credentials"_s},
        {Response(304), u"GitHub API returned HTTP 304"_s},
        {Response(302).header("Location", "http://127.0.0.2:9/elsewhere"), u"GitHub API returned HTTP 302"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description.toStdString());
        GitHubWorld world;
        world.github.on("/user", c.answer);
        const std::optional<GitHubError> error = githubFailure(world.service.currentUser());
        ASSERT_TRUE(error);
        EXPECT_EQ(error->code(), GitHubError::Code::badServerResponse);
        EXPECT_EQ(error->description(), c.description);
        EXPECT_EQ(world.reports, 1);
        EXPECT_TRUE(world.errors.recentErrors().contains(u"github."_s + QString::number(error->statusCode())));
    }
}

TEST(GitHubService, UndecodableSuccessIsTheDecodersErrorAndNotReported)
{
    GitHubWorld world;
    world.github.on("/user", Response::json(200, R"({"login":"octo"})"));
    EXPECT_THROW(runTask(world.service.currentUser()), json::DecodeError);
    EXPECT_EQ(world.reports, 0);
}

TEST(GitHubService, EmptyTokenSendsNothing)
{
    GitHubWorld world;
    world.appState.setGithubToken(QString());
    world.github.on("/user", Response::json(200, userJson));
    const std::optional<GitHubError> error = githubFailure(world.service.currentUser());
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), GitHubError::Code::userAuthenticationRequired);
    EXPECT_FALSE(world.service.token());
    const std::optional<GitHubError> markError = githubFailure(world.service.markAllNotificationsRead());
    ASSERT_TRUE(markError);
    EXPECT_EQ(markError->code(), GitHubError::Code::userAuthenticationRequired);
    EXPECT_EQ(world.github.connectionCount(), 0);
    EXPECT_EQ(world.reports, 0);
}

TEST(GitHubService, TheTokenNeverLeavesTheBaseOrigin)
{
    GitHubWorld world;
    FakeHttpServer other(QHostAddress(u"127.0.0.2"_s));
    other.on("/x", Response::json(200, userJson));
    world.github.on("/user", Response(302).header("Location", other.url(u"/x"_s).toEncoded()));

    const std::optional<GitHubError> unsent = githubFailure(world.service.request<GitHubUser>(u"//127.0.0.2:"_s + QString::number(other.port()) + u"/x"_s));
    ASSERT_TRUE(unsent);
    EXPECT_EQ(unsent->code(), GitHubError::Code::badURL);
    const std::optional<GitHubError> otherScheme = githubFailure(world.service.request<GitHubUser>(u"ftp://127.0.0.1/x"_s));
    ASSERT_TRUE(otherScheme);
    EXPECT_EQ(otherScheme->code(), GitHubError::Code::badURL);

    const std::optional<GitHubError> redirected = githubFailure(world.service.currentUser());
    ASSERT_TRUE(redirected);
    EXPECT_EQ(redirected->description(), u"GitHub API returned HTTP 302"_s);
    EXPECT_EQ(other.connectionCount(), 0);
    EXPECT_EQ(world.github.requests().size(), 1);
}

TEST(GitHubService, APostWhoseConnectionClosesArrivesOnce)
{
    GitHubWorld world;
    world.github.on("/repos/o/r/issues", Response::drop());
    EXPECT_THROW(runTask(world.service.createIssue(u"o"_s, u"r"_s, u"t"_s, std::nullopt, {})), http::TransportError);
    EXPECT_EQ(world.github.requests().size(), 1);
    EXPECT_EQ(world.reports, 0);
}

TEST(GitHubService, AuthenticateKeepsTheTokenOnlyWhenGitHubTakesIt)
{
    struct Case {
        const char* name;
        QString token;
        std::optional<Response> answer;
        QString tokenAfter;
        int requests;
    };
    const Case cases[] = {
        {"accepted", u"new"_s, Response::json(200, userJson), u"new"_s, 1},
        {"rejected with 401", u"new"_s, Response::json(401, R"({"message":"Bad credentials"})"), u"t0ken"_s, 1},
        {"empty", QString(), std::nullopt, u"t0ken"_s, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GitHubWorld world;
        if (c.answer)
            world.github.on("/user", *c.answer);
        try {
            EXPECT_EQ(runTask(world.service.authenticate(c.token)).login, u"octo"_s);
        } catch (const GitHubError& error) {
            EXPECT_NE(c.tokenAfter, c.token);
            if (c.token.isEmpty())
                EXPECT_EQ(error.code(), GitHubError::Code::userAuthenticationRequired);
        }
        EXPECT_EQ(world.appState.githubToken(), c.tokenAfter);
        EXPECT_EQ(world.github.requests().size(), c.requests);
        if (c.requests == 1)
            EXPECT_EQ(world.github.requests()[0].header("Authorization"), "Bearer " + c.token.toUtf8());
    }
}

TEST(GitHubService, NotificationWritesFailOnlyOn401)
{
    struct Case {
        int status;
        bool fails;
    };
    for (const Case c : {Case{200, false}, Case{205, false}, Case{404, false}, Case{500, false}, Case{401, true}}) {
        SCOPED_TRACE(c.status);
        GitHubWorld world;
        world.github.on("/notifications/threads/42", Response::json(c.status, "{}").header("X-RateLimit-Remaining", "1"));
        world.github.on("/notifications", Response::json(c.status, "{}"));
        const std::optional<GitHubError> one = githubFailure(world.service.markNotificationRead(u"42"_s));
        const std::optional<GitHubError> all = githubFailure(world.service.markAllNotificationsRead());
        EXPECT_EQ(one.has_value(), c.fails);
        EXPECT_EQ(all.has_value(), c.fails);
        if (c.fails)
            EXPECT_EQ(one->code(), GitHubError::Code::userAuthenticationRequired);
        EXPECT_EQ(world.reports, 0);
        EXPECT_EQ(world.appState.githubRateLimitRemaining(), 5000);
        ASSERT_EQ(world.github.requests().size(), 2);
        EXPECT_EQ(world.github.requests()[0].method, "PATCH");
        EXPECT_EQ(world.github.requests()[0].header("Content-Type"), QByteArray());
        EXPECT_EQ(world.github.requests()[1].method, "PUT");
        EXPECT_EQ(world.github.requests()[1].body, R"({"read":true})");
        EXPECT_EQ(world.github.requests()[1].header("Content-Type"), "application/json");
    }
}
