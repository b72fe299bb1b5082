// GitHub sign-in with a scripted browser, a loopback stand-in for our
// code-exchange service and the loopback GitHub: what the authorization
// address carries, how callbacks, exchange answers and the user request are
// judged, what survives each failure, one sign-in at a time, the 10-minute
// time-out, and the token manager's keychain items.
#include "GitHubTestWorld.h"
#include "platform/auth/FakeBrowser.h"

#include "core/MessageLog.h"
#include "data/keychain/KeychainService.h"
#include "data/keychain/KeychainStore.h"
#include "integrations/github/GitHubSignIn.h"
#include "platform/auth/CallbackRouter.h"
#include "platform/timing/SleepClock.h"
#include "state/AppNotifications.h"
#include "support/RunTask.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrlQuery>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using pellory::auth::SignInError;
using pellory::github::GitHubOAuthService;
using pellory::github::GitHubTokenManager;
using pellory::github::OAuthError;
using pellory::test::FakeBrowser;
using pellory::test::FakeHttpServer;
using pellory::test::runTask;

namespace {

const QString kApp = u"app.pellory.Pellory"_s;
const QByteArray kUserJson = R"({"id":7,"login":"octo-lin","avatar_url":"https://avatars.example.test/7"})";

QUrl callback(const QString& query)
{
    return QUrl(query.isNull() ? u"pellory://oauth/github/callback"_s : u"pellory://oauth/github/callback?"_s + query);
}

struct SignIn {
    explicit SignIn(FakeHttpServer::Response user = FakeHttpServer::Response::json(200, kUserJson))
    {
        world.appState.setGithubToken(u"old-token"_s);
        world.appState.setGithubUsername(u"old-user"_s);
        world.github.on("GET", "/user", std::move(user));
        QObject::connect(&notifications, &pellory::AppNotifications::githubCredentialsChanged,
                         [this] { ++credentialsChanged; });
    }

    GitHubOAuthService::Settings settings()
    {
        return {.clientId = u"Iv1a2b3c4d5e6f7a8b9c"_s,
                .tokenExchangeURL = exchange.url("/api/github/exchange").toString(),
                .authURL = u"https://github.example.test/login/oauth/authorize"_s};
    }

    std::unique_ptr<GitHubOAuthService> service(std::optional<GitHubOAuthService::Settings> with = std::nullopt)
    {
        return std::make_unique<GitHubOAuthService>(
            with.value_or(settings()),
            GitHubOAuthService::Dependencies{
                &world.service, tokens(), {.opener = browser.opener(), .clock = &clock, .router = &router}});
    }

    GitHubTokenManager::Dependencies tokens() { return {&keychain, &world.appState, &notifications}; }

    // The browser comes back with `query`; "%s" stands for the state it was
    // sent, "%l" for that state in lower case.
    void answerWith(const QString& query)
    {
        browser.then([this, query](const QUrl& opened) {
            const QString state = FakeBrowser::stateOf(opened);
            router.route(callback(QString(query).replace(u"%s"_s, state).replace(u"%l"_s, state.toLower())));
        });
    }

    void exchangeAnswers(int status, const QByteArray& body)
    {
        exchange.on("POST", "/api/github/exchange", FakeHttpServer::Response::json(status, body));
    }

    [[nodiscard]] std::optional<QByteArray> storedToken() const
    {
        return store->item(kApp, u"github.oauth.token"_s);
    }

    pellory::test::GitHubWorld world;
    FakeHttpServer exchange;
    std::shared_ptr<pellory::data::InMemoryKeychainStore> store = std::make_shared<pellory::data::InMemoryKeychainStore>();
    pellory::data::KeychainService keychain{{.store = store, .serviceName = kApp, .log = [](const QString&) {}}};
    pellory::AppNotifications notifications;
    pellory::auth::CallbackRouter router;
    pellory::timing::ManualSleepClock clock;
    FakeBrowser browser;
    int credentialsChanged = 0;
};

// The message of the OAuthError the task fails with; empty when it fails otherwise.
QString oauthFailure(QCoro::Task<> task, std::optional<OAuthError::Kind>* kind = nullptr)
{
    try {
        runTask(std::move(task));
        ADD_FAILURE() << "the sign-in did not fail";
    } catch (const OAuthError& error) {
        if (kind)
            *kind = error.kind();
        return error.message();
    } catch (const std::exception& other) {
        ADD_FAILURE() << "failed otherwise: " << other.what();
    }
    return {};
}

void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

} // namespace

TEST(GitHubSignIn, SignsInExchangesTheCodeAndStoresTokenAndLogin)
{
    SignIn f;
    f.answerWith(u"code=c0de-42&state=%s"_s);
    f.exchangeAnswers(200, R"({"access_token":"gho_new","scope":"repo"})");
    pellory::test::MessageLog messages;
    auto service = f.service();
    runTask(service->startOAuthFlow());

    // The authorization address: exactly these four items, in this order.
    ASSERT_EQ(f.browser.opened().size(), 1);
    const QUrl opened = f.browser.opened().first();
    EXPECT_EQ(opened.host(), u"github.example.test"_s);
    EXPECT_EQ(opened.path(), u"/login/oauth/authorize"_s);
    const auto items = QUrlQuery(opened).queryItems(QUrl::FullyDecoded);
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[0], qMakePair(u"client_id"_s, u"Iv1a2b3c4d5e6f7a8b9c"_s));
    EXPECT_EQ(items[1], qMakePair(u"redirect_uri"_s, u"pellory://oauth/github/callback"_s));
    EXPECT_EQ(items[2], qMakePair(u"scope"_s, u"repo,read:user,read:org,notifications"_s));
    EXPECT_EQ(items[3].first, u"state"_s);
    EXPECT_TRUE(QRegularExpression(u"^[0-9A-F]{32}$"_s).match(items[3].second).hasMatch()) << items[3].second.toStdString();
    EXPECT_TRUE(opened.query(QUrl::FullyEncoded).contains(u"scope=repo,read:user,read:org,notifications"_s));

    // The exchange: only the code, as JSON.
    ASSERT_EQ(f.exchange.requests().size(), 1);
    const auto& posted = f.exchange.requests().first();
    EXPECT_EQ(posted.method, "POST");
    EXPECT_EQ(posted.header("Content-Type"), "application/json");
    EXPECT_EQ(posted.header("User-Agent"), "Pellory/1.0");
    EXPECT_EQ(QJsonDocument::fromJson(posted.body).object(), (QJsonObject{{u"code"_s, u"c0de-42"_s}}));

    // The user request carried the new token.
    ASSERT_EQ(f.world.github.requests().size(), 1);
    EXPECT_EQ(f.world.github.requests().first().header("Authorization"), "Bearer gho_new");

    EXPECT_EQ(f.storedToken(), QByteArray("gho_new"));
    EXPECT_EQ(f.world.appState.githubToken(), u"gho_new"_s);
    EXPECT_EQ(f.world.appState.githubUsername(), u"octo-lin"_s);
    EXPECT_EQ(f.credentialsChanged, 1);
    EXPECT_FALSE(service->isActive());
    // Codes and tokens are never logged.
    EXPECT_FALSE(messages.warnings().join(u'\n').contains(u"c0de-42"_s));
    EXPECT_FALSE(messages.warnings().join(u'\n').contains(u"gho_new"_s));
}

struct CallbackCase {
    const char* name;
    QString query; // "%s" = the state sent; a null text = no query at all
    OAuthError::Kind expected;
};

class GitHubSignInCallback : public testing::TestWithParam<CallbackCase> {};

TEST_P(GitHubSignInCallback, FailsWithoutUsingTheCode)
{
    SignIn f;
    f.answerWith(GetParam().query);
    f.exchangeAnswers(200, R"({"access_token":"gho_new"})");
    auto service = f.service();
    std::optional<OAuthError::Kind> kind;
    oauthFailure(service->startOAuthFlow(), &kind);
    EXPECT_EQ(kind, GetParam().expected);
    EXPECT_TRUE(f.exchange.requests().isEmpty());
    EXPECT_EQ(f.world.appState.githubToken(), u"old-token"_s);
    EXPECT_FALSE(f.storedToken());
    EXPECT_EQ(f.credentialsChanged, 0);
    EXPECT_FALSE(service->isActive());
    EXPECT_FALSE(f.router.isWaiting(u"/oauth/github/callback"_s));
}

INSTANTIATE_TEST_SUITE_P(
    Callbacks, GitHubSignInCallback,
    testing::Values(
        CallbackCase{"StateInOtherLetterCase", u"code=c&state=%l"_s, OAuthError::Kind::stateMismatch},
        CallbackCase{"OnlyTheFirstStateCounts", u"state=nope&state=%s&code=c"_s, OAuthError::Kind::stateMismatch},
        CallbackCase{"StateWithoutValue", u"state=&code=c"_s, OAuthError::Kind::stateMismatch},
        CallbackCase{"NoQueryAtAll", QString(), OAuthError::Kind::stateMismatch},
        CallbackCase{"ErrorReportButNoCode", u"error=access_denied&state=%s"_s, OAuthError::Kind::noAuthorizationCode},
        CallbackCase{"EmptyCode", u"state=%s&code="_s, OAuthError::Kind::noAuthorizationCode}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GitHubSignIn, FirstStateItemCountsWhenItIsTheRightOne)
{
    SignIn f;
    f.answerWith(u"state=%s&state=other&code=c"_s);
    f.exchangeAnswers(200, R"({"access_token":"gho_new"})");
    runTask(f.service()->startOAuthFlow());
    EXPECT_EQ(f.world.appState.githubToken(), u"gho_new"_s);
}

struct ExchangeCase {
    const char* name;
    int status;
    QByteArray body;
    QString message;
};

class GitHubSignInExchange : public testing::TestWithParam<ExchangeCase> {};

TEST_P(GitHubSignInExchange, RefusedAnswersStoreNothing)
{
    SignIn f;
    f.answerWith(u"code=c&state=%s"_s);
    f.exchangeAnswers(GetParam().status, GetParam().body);
    auto service = f.service();
    std::optional<OAuthError::Kind> kind;
    EXPECT_EQ(oauthFailure(service->startOAuthFlow(), &kind), GetParam().message);
    EXPECT_EQ(kind, OAuthError::Kind::backendExchangeFailed);
    EXPECT_TRUE(f.world.github.requests().isEmpty());
    EXPECT_EQ(f.world.appState.githubToken(), u"old-token"_s);
    EXPECT_EQ(f.world.appState.githubUsername(), u"old-user"_s);
    EXPECT_FALSE(f.storedToken());
    EXPECT_EQ(f.credentialsChanged, 0);
    EXPECT_FALSE(service->isActive());
}

INSTANTIATE_TEST_SUITE_P(
    Answers, GitHubSignInExchange,
    testing::Values(
        ExchangeCase{"Status201EvenWithAToken", 201, R"({"access_token":"gho_new"})", u"Token exchange failed: HTTP 201."_s},
        ExchangeCase{"Status500", 500, R"({})", u"Token exchange failed: HTTP 500."_s},
        ExchangeCase{"ErrorBesideAToken", 200, R"({"access_token":"gho_new","error":"bad_verification_code"})",
                     u"Token exchange failed: bad_verification_code."_s},
        ExchangeCase{"EmptyToken", 200, R"({"access_token":""})", u"Token exchange failed: Empty access token in response."_s},
        ExchangeCase{"NullToken", 200, R"({"access_token":null})", u"Token exchange failed: Empty access token in response."_s}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GitHubSignIn, AnUndecodableExchangeAnswerFailsWithTheDecodingError)
{
    SignIn f;
    f.answerWith(u"code=c&state=%s"_s);
    f.exchangeAnswers(200, R"({"access_token":42})");
    auto service = f.service();
    EXPECT_THROW(runTask(service->startOAuthFlow()), pellory::json::DecodeError);
    EXPECT_EQ(f.world.appState.githubToken(), u"old-token"_s);
    EXPECT_FALSE(service->isActive());
}

TEST(GitHubSignIn, SettingsThatAreMissingFailBeforeAnythingIsSent)
{
    SignIn f;
    auto noClient = f.settings();
    noClient.clientId.clear();
    std::optional<OAuthError::Kind> kind;
    EXPECT_EQ(oauthFailure(f.service(noClient)->startOAuthFlow(), &kind),
              u"GitHub OAuth is not configured. Add your client ID to GitHubOAuthService."_s);
    EXPECT_TRUE(f.browser.opened().isEmpty());

    for (const QString& address : {QString(), u"not an address"_s}) {
        auto noBackend = f.settings();
        noBackend.tokenExchangeURL = address;
        f.answerWith(u"code=c&state=%s"_s);
        kind.reset();
        EXPECT_EQ(oauthFailure(f.service(noBackend)->startOAuthFlow(), &kind),
                  u"Token exchange backend URL is not configured. Deploy the backend and update GitHubOAuthService.tokenExchangeURL."_s);
        EXPECT_EQ(kind, OAuthError::Kind::backendNotConfigured);
    }
    EXPECT_EQ(f.world.appState.githubToken(), u"old-token"_s);
}

TEST(GitHubSignIn, AFailedUserRequestKeepsThePreviousTokenAndStoresNothing)
{
    SignIn f(FakeHttpServer::Response::json(401, R"({"message":"Bad credentials"})"));
    f.answerWith(u"code=c&state=%s"_s);
    f.exchangeAnswers(200, R"({"access_token":"gho_new"})");
    auto service = f.service();
    EXPECT_EQ(oauthFailure(service->startOAuthFlow()), u"Failed to fetch GitHub user information."_s);
    EXPECT_EQ(f.world.github.requests().first().header("Authorization"), "Bearer gho_new");
    EXPECT_EQ(f.world.appState.githubToken(), u"old-token"_s);
    EXPECT_EQ(f.world.appState.githubUsername(), u"old-user"_s);
    EXPECT_FALSE(f.storedToken());
    EXPECT_EQ(f.credentialsChanged, 0);
    EXPECT_FALSE(service->isActive());
}

TEST(GitHubSignIn, AFailedKeychainSaveKeepsThePreviousTokenAndName)
{
    SignIn f;
    f.store->failAdd(-25308, u"github.oauth.token"_s);
    f.answerWith(u"code=c&state=%s"_s);
    f.exchangeAnswers(200, R"({"access_token":"gho_new"})");
    auto service = f.service();
    try {
        runTask(service->startOAuthFlow());
        ADD_FAILURE() << "the save did not fail";
    } catch (const pellory::data::KeychainError& error) {
        EXPECT_EQ(error.status(), -25308);
    }
    EXPECT_EQ(f.world.appState.githubToken(), u"old-token"_s);
    EXPECT_EQ(f.world.appState.githubUsername(), u"old-user"_s);
    EXPECT_EQ(f.credentialsChanged, 0);
    EXPECT_FALSE(service->isActive());
}

TEST(GitHubSignIn, ASecondStartWhileOneWaitsIsRefused)
{
    SignIn f;
    f.exchangeAnswers(200, R"({"access_token":"gho_new"})");
    auto service = f.service();
    auto first = service->startOAuthFlow();
    settle();
    ASSERT_TRUE(service->isActive());
    try {
        runTask(service->startOAuthFlow());
        ADD_FAILURE() << "the second start was not refused";
    } catch (const SignInError& error) {
        EXPECT_EQ(error.kind(), SignInError::Kind::AlreadyWaiting);
    }
    EXPECT_EQ(f.browser.opened().size(), 1);

    // The first one still finishes with its own state.
    const QString state = FakeBrowser::stateOf(f.browser.opened().first());
    EXPECT_TRUE(f.router.route(callback(u"code=c&state="_s + state)));
    runTask(std::move(first));
    EXPECT_EQ(f.world.appState.githubToken(), u"gho_new"_s);
    // Once: a second delivery of the same callback finds nobody waiting.
    EXPECT_FALSE(f.router.route(callback(u"code=c&state="_s + state)));
}

TEST(GitHubSignIn, CancelAndTheTenMinuteTimeOutEndTheWait)
{
    SignIn f;
    auto service = f.service();

    auto cancelled = service->startOAuthFlow();
    settle();
    service->cancel();
    try {
        runTask(std::move(cancelled));
        ADD_FAILURE() << "not cancelled";
    } catch (const SignInError& error) {
        EXPECT_EQ(error.message(), u"Sign-in cancelled."_s);
    }
    EXPECT_FALSE(service->isActive());

    auto waiting = service->startOAuthFlow();
    settle();
    f.clock.advance(10min - 1ms);
    settle();
    EXPECT_TRUE(service->isActive());
    f.clock.advance(1ms);
    try {
        runTask(std::move(waiting));
        ADD_FAILURE() << "no time-out";
    } catch (const SignInError& error) {
        EXPECT_EQ(error.kind(), SignInError::Kind::TimedOut);
        EXPECT_EQ(error.message(), u"Sign-in cancelled: no answer from the browser within 10 minutes."_s);
    }
    EXPECT_FALSE(service->isActive());
    EXPECT_TRUE(f.exchange.requests().isEmpty());
    EXPECT_EQ(f.world.appState.githubToken(), u"old-token"_s);
}

TEST(GitHubTokenManager, SaveReplacesTheItemAndClearRemovesAllThree)
{
    SignIn f;
    f.store->put(kApp, u"github.oauth.token"_s, "earlier");
    runTask(GitHubTokenManager::save(f.tokens(), u"gho_pasted"_s, u"octo-lin"_s));
    EXPECT_EQ(f.storedToken(), QByteArray("gho_pasted"));
    EXPECT_EQ(f.world.appState.githubToken(), u"gho_pasted"_s);
    EXPECT_EQ(f.world.appState.githubUsername(), u"octo-lin"_s);
    // The user name never goes to the keychain.
    EXPECT_EQ(f.store->accounts(kApp), QList<QString>{u"github.oauth.token"_s});
    EXPECT_EQ(f.credentialsChanged, 1);

    // The same values again still announce.
    runTask(GitHubTokenManager::save(f.tokens(), u"gho_pasted"_s, u"octo-lin"_s));
    EXPECT_EQ(f.credentialsChanged, 2);

    f.store->put(kApp, u"github.pat"_s, "legacy");
    f.store->put(kApp, u"github.repo.pat"_s, "legacy-repo");
    f.store->put(kApp, u"other.key"_s, "kept");
    GitHubTokenManager::clear(f.tokens());
    EXPECT_EQ(f.store->accounts(kApp), QList<QString>{u"other.key"_s});
    EXPECT_EQ(f.world.appState.githubToken(), QString());
    EXPECT_EQ(f.world.appState.githubUsername(), std::nullopt);
    EXPECT_EQ(f.credentialsChanged, 3);
}

TEST(GitHubTokenManager, ClearWithNothingStoredStillEmptiesAndAnnounces)
{
    SignIn f;
    GitHubTokenManager::clear(f.tokens());
    EXPECT_EQ(f.world.appState.githubToken(), QString());
    EXPECT_EQ(f.world.appState.githubUsername(), std::nullopt);
    EXPECT_EQ(f.credentialsChanged, 1);
}

TEST(GitHubTokenManager, AFailedSaveChangesNothing)
{
    SignIn f;
    f.store->failAdd(-25308);
    EXPECT_THROW(runTask(GitHubTokenManager::save(f.tokens(), u"gho_new"_s, u"x"_s)), pellory::data::KeychainError);
    EXPECT_EQ(f.world.appState.githubToken(), u"old-token"_s);
    EXPECT_EQ(f.world.appState.githubUsername(), u"old-user"_s);
    EXPECT_EQ(f.credentialsChanged, 0);
}

TEST(GitHubSignIn, SettingsComeFromTheEnvironmentOverTheBuild)
{
    qputenv("PELLORY_GITHUB_CLIENT_ID", "Ov23liEnvClient00001");
    qputenv("PELLORY_GITHUB_TOKEN_EXCHANGE_URL", "https://exchange.example.test/api/github/exchange");
    const auto fromEnv = GitHubOAuthService::Settings::fromBuildAndEnvironment();
    EXPECT_EQ(fromEnv.clientId, u"Ov23liEnvClient00001"_s);
    EXPECT_EQ(fromEnv.tokenExchangeURL, u"https://exchange.example.test/api/github/exchange"_s);
    EXPECT_EQ(QUrl(fromEnv.authURL).path(), u"/login/oauth/authorize"_s);

    qunsetenv("PELLORY_GITHUB_CLIENT_ID");
    qunsetenv("PELLORY_GITHUB_TOKEN_EXCHANGE_URL");
    // Back to what the build was configured with.
    const auto fromBuild = GitHubOAuthService::Settings::fromBuildAndEnvironment();
    EXPECT_NE(fromBuild.clientId, fromEnv.clientId);
    EXPECT_NE(fromBuild.tokenExchangeURL, fromEnv.tokenExchangeURL);
}
