// Google sign-in against the loopback stand-in of our web service: the
// browser follows the service's real redirect to the pellory:// callback.
// The token store's items and migration, each callback variant, Cancel and
// the time-out, renewal, and signing out.
#include "GoogleTestWorld.h"

#include "core/MessageLog.h"
#include "core/json/Json.h"
#include "support/RunTask.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <QUrlQuery>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using pellory::google::GoogleAuthError;
using pellory::google::GoogleAuthService;
using pellory::test::FakeHttpServer;
using pellory::test::GoogleWorld;
using pellory::test::runTask;

namespace {

const QDateTime kNow(QDate(2026, 3, 10), QTime(10, 0), Qt::UTC);

// A browser that asks the address it is given and follows the answer's
// Location to the app, as the system browser would.
struct FollowingBrowser {
    explicit FollowingBrowser(GoogleWorld& world)
        : world(world)
    {
        world.opener = [this](const QUrl& address) {
            opened.append(address);
            if (!follow)
                return true;
            QNetworkReply* reply = network.get(QNetworkRequest(address));
            QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply] {
                reply->deleteLater();
                const QUrl location = QUrl::fromEncoded(reply->rawHeader("Location"));
                routed.append(this->world.router.route(location));
            });
            return true;
        };
    }

    GoogleWorld& world;
    QNetworkAccessManager network;
    QList<QUrl> opened;
    QList<bool> routed;
    bool follow = true;
};

QString failureOf(QCoro::Task<> task)
{
    try {
        runTask(std::move(task));
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
    return u"(no failure)"_s;
}

struct SignIn {
    SignIn() { world.driveSync = [this]() -> QCoro::Task<> { ++followUps; co_return; }; }
    GoogleWorld world{"Europe/Berlin", kNow};
    FollowingBrowser browser{world};
    int followUps = 0;
};

} // namespace

TEST(GoogleSignIn, FromTheRedirectToStoredTokens)
{
    SignIn f;
    f.world.web.callbackQuery("access_token=ya29.first&refresh_token=1%2F%2Fr1&expires_in=3600&state=%s");
    auto auth = f.world.makeAuth();
    EXPECT_FALSE(auth->isAuthenticated());
    pellory::test::MessageLog messages;
    runTask(auth->authenticate({u"calendar"_s}));
    f.world.clock.advance(std::chrono::hours(1));
    EXPECT_EQ(runTask(auth->validAccessToken()), u"ya29.renewed"_s);
    // Callback addresses, tokens and refresh bodies are never logged.
    const QString logged = messages.warnings().join(u'\n');
    for (const QString& secret : {u"ya29.first"_s, u"1//r1"_s, u"1%2F%2Fr1"_s, u"ya29.renewed"_s, u"pellory://"_s})
        EXPECT_FALSE(logged.contains(secret)) << secret.toStdString();

    // The sign-in page: the ten scopes joined by spaces, and our state.
    ASSERT_EQ(f.browser.opened.size(), 1);
    const QUrl opened = f.browser.opened.first();
    EXPECT_EQ(opened.path(), u"/api/google/auth"_s);
    EXPECT_TRUE(opened.query(QUrl::FullyEncoded).startsWith(u"scope=openid%20email%20profile%20https://www.googleapis.com/auth/drive%20"_s))
        << opened.query(QUrl::FullyEncoded).toStdString();
    const QUrlQuery query(opened);
    EXPECT_EQ(query.queryItemValue(u"scope"_s, QUrl::FullyDecoded).split(u' '), GoogleAuthService::scopes());
    EXPECT_EQ(GoogleAuthService::scopes().size(), 10);
    EXPECT_EQ(GoogleAuthService::scopes().last(), u"https://www.googleapis.com/auth/meetings.space.created"_s);
    EXPECT_FALSE(query.queryItemValue(u"state"_s).isEmpty());

    EXPECT_EQ(f.browser.routed, QList<bool>{true});
    EXPECT_TRUE(auth->isAuthenticated());
    EXPECT_EQ(auth->refreshToken(), u"1//r1"_s);
    EXPECT_EQ(f.world.item(GoogleAuthService::refreshTokenKey), QByteArray("1//r1"));
    // The expiry written at sign-in, renewed an hour later with the held refresh token.
    EXPECT_EQ(auth->tokenExpiry(), kNow.addSecs(3600 + 3540));
    EXPECT_EQ(f.world.item(GoogleAuthService::accessTokenKey), QByteArray("ya29.renewed"));
    EXPECT_EQ(f.world.item(GoogleAuthService::tokenExpiryKey), QByteArray("2026-03-10T11:59:00Z"));
    EXPECT_EQ(QJsonDocument::fromJson(f.world.web.requestsTo("/api/google/refresh").first().body).object(),
              (QJsonObject{{u"refresh_token"_s, u"1//r1"_s}}));
    EXPECT_EQ(f.followUps, 1);
    EXPECT_FALSE(auth->isSigningIn());
    EXPECT_FALSE(f.world.router.isWaiting(QString(GoogleAuthService::callbackPath)));
}

struct LifetimeCase {
    const char* name;
    QByteArray query;
    qint64 expirySeconds; // from now
};

class GoogleSignInLifetime : public testing::TestWithParam<LifetimeCase> {};

TEST_P(GoogleSignInLifetime, SetsTheExpiry)
{
    SignIn f;
    f.world.web.callbackQuery(GetParam().query);
    auto auth = f.world.makeAuth();
    runTask(auth->authenticate());
    EXPECT_EQ(auth->tokenExpiry(), kNow.addSecs(GetParam().expirySeconds));
    EXPECT_EQ(f.world.web.requestsTo("/api/google/refresh").size(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GoogleSignInLifetime,
    testing::Values(LifetimeCase{"Given", "access_token=t&expires_in=3600", 3540},
                    LifetimeCase{"Missing", "access_token=t", 3540},
                    LifetimeCase{"Empty", "access_token=t&expires_in=", 3540},
                    LifetimeCase{"NotANumber", "access_token=t&expires_in=abc", 3540},
                    LifetimeCase{"Plus", "access_token=t&expires_in=%2B7200", 7140},
                    LifetimeCase{"Negative", "access_token=t&expires_in=-5", -65}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GoogleSignIn, ANegativeLifetimeRefreshesOnTheNextCall)
{
    SignIn f;
    f.world.web.callbackQuery("access_token=t&refresh_token=r&expires_in=-5");
    auto auth = f.world.makeAuth();
    runTask(auth->authenticate());
    EXPECT_EQ(runTask(auth->validAccessToken()), u"ya29.renewed"_s);
    EXPECT_EQ(f.world.web.requestsTo("/api/google/refresh").size(), 1);
}

struct CallbackFailureCase {
    const char* name;
    QByteArray query;
    const char* message;
};

class GoogleSignInFailure : public testing::TestWithParam<CallbackFailureCase> {};

TEST_P(GoogleSignInFailure, StoresNothing)
{
    SignIn f;
    f.world.web.callbackQuery(GetParam().query);
    auto auth = f.world.makeAuth();
    EXPECT_EQ(failureOf(auth->authenticate()), QString::fromUtf8(GetParam().message));
    EXPECT_FALSE(auth->isAuthenticated());
    EXPECT_FALSE(auth->accessToken());
    EXPECT_TRUE(f.world.store->accounts(pellory::test::kKeychainService).isEmpty());
    EXPECT_EQ(f.followUps, 0);
    EXPECT_FALSE(auth->isSigningIn());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GoogleSignInFailure,
    testing::Values(
        CallbackFailureCase{"Error", "error=access_denied", "Google sign-in failed: access_denied"},
        CallbackFailureCase{"ErrorEncoded", "error=consent%20refused", "Google sign-in failed: consent refused"},
        CallbackFailureCase{"ErrorEmpty", "error=", "Google sign-in failed: "},
        CallbackFailureCase{"ErrorWithoutValue", "error", "Google sign-in failed: "},
        CallbackFailureCase{"ErrorBesideToken", "access_token=t&error=denied", "Google sign-in failed: denied"},
        CallbackFailureCase{"NoToken", "refresh_token=r", "No Google access token received."},
        CallbackFailureCase{"EmptyToken", "access_token=&refresh_token=r", "No Google access token received."},
        CallbackFailureCase{"NoQuery", "", "No Google access token received."},
        CallbackFailureCase{"OtherState", "access_token=t&state=not-ours", "Google sign-in failed: state mismatch"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GoogleSignIn, CancelAndTheTimeOutReadAsCancelled)
{
    for (const bool timeOut : {false, true}) {
        SignIn f;
        f.browser.follow = false;
        auto auth = f.world.makeAuth();
        if (timeOut)
            QTimer::singleShot(10ms, [&] { f.world.sleepClock.advance(10min); });
        else
            QTimer::singleShot(10ms, [&] { auth->cancelSignIn(); });
        EXPECT_EQ(failureOf(auth->authenticate()), u"Google sign-in was cancelled."_s);
        EXPECT_FALSE(auth->isSigningIn());
        // The late callback finds nobody waiting and is dropped.
        EXPECT_FALSE(f.world.router.route(QUrl(u"pellory://oauth/google/callback?access_token=late"_s)));
        EXPECT_FALSE(auth->isAuthenticated());
    }
}

TEST(GoogleSignIn, ASecondStartWhileOneWaitsChangesNothing)
{
    SignIn f;
    f.browser.follow = false;
    auto auth = f.world.makeAuth();
    auto both = [](GoogleAuthService* service) -> QCoro::Task<QStringList> {
        QCoro::Task<> first = service->authenticate();
        QStringList outcomes;
        try {
            co_await service->authenticate();
        } catch (const pellory::auth::SignInError& error) {
            outcomes.append(error.kind() == pellory::auth::SignInError::Kind::AlreadyWaiting ? u"refused"_s : u"other"_s);
        }
        outcomes.append(service->isSigningIn() ? u"still waiting"_s : u"idle"_s);
        service->cancelSignIn();
        try {
            co_await first;
        } catch (const GoogleAuthError& error) {
            outcomes.append(error.message());
        }
        co_return outcomes;
    };
    EXPECT_EQ(runTask(both(auth.get())),
              (QStringList{u"refused"_s, u"still waiting"_s, u"Google sign-in was cancelled."_s}));
    EXPECT_EQ(f.browser.opened.size(), 1);
}

TEST(GoogleSignIn, ACallbackWhileNoSignInWaitsIsDropped)
{
    SignIn f;
    auto auth = f.world.makeAuth();
    EXPECT_FALSE(f.world.router.route(QUrl(u"pellory://oauth/google/callback?access_token=t"_s)));
    EXPECT_FALSE(f.world.router.route(QUrl(u"pellory://oauth/google/callback?error=x"_s)));
    EXPECT_FALSE(auth->isAuthenticated());
}

TEST(GoogleSignIn, ASecondSignInWithoutRefreshTokenKeepsTheOldOne)
{
    SignIn f;
    f.world.web.callbackQuery("access_token=one&refresh_token=keep-me");
    auto auth = f.world.makeAuth();
    runTask(auth->authenticate());
    f.world.web.callbackQuery("access_token=two");
    runTask(auth->authenticate());
    EXPECT_EQ(auth->accessToken(), u"two"_s);
    EXPECT_EQ(auth->refreshToken(), u"keep-me"_s);
    EXPECT_EQ(f.world.item(GoogleAuthService::refreshTokenKey), QByteArray("keep-me"));
}

TEST(GoogleSignIn, ReturnsOnlyAfterTheFirstLoadsReachedTheApiAndTheirFailuresStayTheirs)
{
    SignIn f;
    f.world.web.callbackQuery("access_token=ya29.good&refresh_token=r");
    f.world.api.script("GET", pellory::test::FakeGoogleApi::calendarListPath, FakeHttpServer::Response::json(500, "{}"));
    std::unique_ptr<GoogleAuthService> auth;
    std::unique_ptr<pellory::google::GoogleCalendarService> calendar;
    bool gmail = false;
    bool drive = false;
    f.world.driveSync = [&]() -> QCoro::Task<> { drive = true; co_return; };
    f.world.gmailRefresh = [&]() -> QCoro::Task<> { gmail = true; co_return; };
    f.world.calendarRefresh = [&]() { return calendar->refreshAll(); };
    auth = f.world.makeAuth();
    calendar = f.world.makeCalendar([&] { return auth->validAccessToken(); });
    runTask(auth->authenticate());
    EXPECT_TRUE(auth->isAuthenticated());
    EXPECT_TRUE(drive);
    EXPECT_TRUE(gmail);
    using Api = pellory::test::FakeGoogleApi;
    EXPECT_EQ(f.world.api.requestsTo("GET", Api::calendarListPath).size(), 1);
    EXPECT_EQ(f.world.api.requestsTo("GET", Api::eventsPath).size(), 3);
    EXPECT_EQ(f.world.api.requestsTo("POST", Api::freeBusyPath).size(), 1);
    EXPECT_TRUE(calendar->lastRefreshed());
}

TEST(GoogleSignIn, AKeychainFailureFailsTheSignInAfterMemoryChanged)
{
    namespace status = pellory::data::keychain_status;
    const std::pair<int, QString> cases[] = {
        {status::authFailed, u"Keychain save failed (4: Access to the secret store was denied)"_s},
        {status::userCanceled, u"Keychain save failed (3: Access to the secret store was denied by the user)"_s},
        {status::notAvailable, u"Keychain save failed (5: No secret store is available)"_s},
        {status::interactionNotAllowed, u"Keychain save failed (4: Access to the secret store was denied)"_s},
        {status::internalComponent, u"Keychain save failed (7: The secret store failed (status -2070))"_s},
    };
    for (const auto& [storeStatus, text] : cases) {
        SCOPED_TRACE(storeStatus);
        SignIn f;
        f.world.store->failAdd(storeStatus);
        auto auth = f.world.makeAuth();
        EXPECT_EQ(failureOf(auth->authenticate()), text);
        EXPECT_TRUE(auth->isAuthenticated());
        EXPECT_EQ(f.followUps, 0);
        EXPECT_FALSE(auth->isSigningIn());
    }
}

// ---- the token store ----

TEST(GoogleTokenStore, LegacyItemsAreMovedAndDeleted)
{
    GoogleWorld world("Europe/Berlin", kNow);
    world.put(GoogleAuthService::legacyAccessTokenKey, "old-access");
    world.put(GoogleAuthService::legacyRefreshTokenKey, "old-refresh");
    world.put(GoogleAuthService::legacyTokenExpiryKey, "2026-03-10T12:00:00Z");
    auto auth = world.makeAuth();
    EXPECT_TRUE(auth->isAuthenticated());
    EXPECT_EQ(auth->accessToken(), u"old-access"_s);
    EXPECT_EQ(world.item(GoogleAuthService::accessTokenKey), QByteArray("old-access"));
    EXPECT_EQ(world.item(GoogleAuthService::refreshTokenKey), QByteArray("old-refresh"));
    EXPECT_EQ(world.item(GoogleAuthService::tokenExpiryKey), QByteArray("2026-03-10T12:00:00Z"));
    EXPECT_FALSE(world.item(GoogleAuthService::legacyAccessTokenKey));
    EXPECT_FALSE(world.item(GoogleAuthService::legacyRefreshTokenKey));
    EXPECT_FALSE(world.item(GoogleAuthService::legacyTokenExpiryKey));
}

TEST(GoogleTokenStore, AnEmptyCurrentItemBesideALegacyOneStaysSignedOut)
{
    GoogleWorld world("Europe/Berlin", kNow);
    world.put(GoogleAuthService::accessTokenKey, "");
    world.put(GoogleAuthService::legacyAccessTokenKey, "old-access");
    auto auth = world.makeAuth();
    EXPECT_FALSE(auth->isAuthenticated());
    EXPECT_EQ(world.item(GoogleAuthService::legacyAccessTokenKey), QByteArray("old-access"));
}

TEST(GoogleTokenStore, AnOffsetExpiryIsReadAndRewrittenInUtc)
{
    GoogleWorld world("Europe/Berlin", kNow);
    world.put(GoogleAuthService::accessTokenKey, "a");
    world.put(GoogleAuthService::tokenExpiryKey, "2026-03-10T14:30:00+02:00");
    auto auth = world.makeAuth();
    EXPECT_EQ(auth->tokenExpiry(), QDateTime(QDate(2026, 3, 10), QTime(12, 30), Qt::UTC));
    EXPECT_EQ(world.item(GoogleAuthService::tokenExpiryKey), QByteArray("2026-03-10T12:30:00Z"));
}

TEST(GoogleTokenStore, AnUnreadableExpiryNeverRefreshes)
{
    for (const QByteArray expiry : {QByteArray("tomorrow"), QByteArray("2026-03-10T09:00:00.000Z")}) {
        GoogleWorld world("Europe/Berlin", kNow);
        world.put(GoogleAuthService::accessTokenKey, "held");
        world.put(GoogleAuthService::refreshTokenKey, "r");
        world.put(GoogleAuthService::tokenExpiryKey, expiry);
        auto auth = world.makeAuth();
        EXPECT_TRUE(auth->isAuthenticated());
        EXPECT_FALSE(auth->tokenExpiry());
        EXPECT_EQ(runTask(auth->validAccessToken()), u"held"_s);
        EXPECT_TRUE(world.web.requestsTo("/api/google/refresh").isEmpty());
    }
}

TEST(GoogleTokenStore, SignOutDeletesAllSixItemsAndTheAccount)
{
    GoogleWorld world("Europe/Berlin", kNow);
    for (const QLatin1StringView key :
         {GoogleAuthService::accessTokenKey, GoogleAuthService::refreshTokenKey, GoogleAuthService::tokenExpiryKey})
        world.put(key, "x");
    auto auth = world.makeAuth();
    for (const QLatin1StringView key : {GoogleAuthService::legacyAccessTokenKey, GoogleAuthService::legacyRefreshTokenKey,
                                        GoogleAuthService::legacyTokenExpiryKey})
        world.put(key, "y");
    auth->setUserEmail(u"ada@example.test"_s);
    auth->setUserDisplayName(u"Ada"_s);
    auth->signOut();
    EXPECT_FALSE(auth->isAuthenticated());
    EXPECT_FALSE(auth->accessToken());
    EXPECT_FALSE(auth->refreshToken());
    EXPECT_TRUE(auth->userEmail().isEmpty());
    EXPECT_TRUE(auth->userDisplayName().isEmpty());
    EXPECT_TRUE(world.store->accounts(pellory::test::kKeychainService).isEmpty());
    EXPECT_EQ(failureOf([](GoogleAuthService* a) -> QCoro::Task<> { co_await a->validAccessToken(); }(auth.get())),
              u"Not signed in to Google. Connect via Integrations → Google Workspace."_s);
}

// ---- renewal ----

struct Expired {
    Expired()
    {
        world.put(GoogleAuthService::accessTokenKey, "stale");
        world.put(GoogleAuthService::refreshTokenKey, "1//refresh");
        world.put(GoogleAuthService::tokenExpiryKey, "2026-03-10T10:00:00Z"); // exactly now
        auth = world.makeAuth();
    }
    GoogleWorld world{"Europe/Berlin", kNow};
    std::unique_ptr<GoogleAuthService> auth;
};

TEST(GoogleTokenRenewal, SendsOnlyTheRefreshTokenAndStoresTheAnswer)
{
    Expired f;
    EXPECT_EQ(runTask(f.auth->validAccessToken()), u"ya29.renewed"_s);
    const auto sent = f.world.web.requestsTo("/api/google/refresh");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.first().method, "POST");
    EXPECT_EQ(sent.first().header("Content-Type"), "application/json");
    EXPECT_TRUE(sent.first().header("Authorization").isEmpty());
    EXPECT_EQ(QJsonDocument::fromJson(sent.first().body).object(), (QJsonObject{{u"refresh_token"_s, u"1//refresh"_s}}));
    EXPECT_EQ(f.auth->refreshToken(), u"1//refresh"_s);
    EXPECT_EQ(f.auth->tokenExpiry(), kNow.addSecs(3540));
    EXPECT_EQ(f.world.item(GoogleAuthService::accessTokenKey), QByteArray("ya29.renewed"));
    // Still valid: no second request.
    EXPECT_EQ(runTask(f.auth->validAccessToken()), u"ya29.renewed"_s);
    EXPECT_EQ(f.world.web.requestsTo("/api/google/refresh").size(), 1);
}

TEST(GoogleTokenRenewal, AFailedRefreshKeepsTheTokensAndTriesAgain)
{
    Expired f;
    f.world.web.refreshAnswers(FakeHttpServer::Response::json(400, R"({"error":"invalid_grant"})"));
    EXPECT_THROW(runTask(f.auth->validAccessToken()), pellory::json::DecodeError);
    EXPECT_EQ(f.auth->accessToken(), u"stale"_s);
    EXPECT_EQ(f.auth->tokenExpiry(), kNow);
    EXPECT_TRUE(f.auth->isAuthenticated());
    f.world.web.refreshAnswers(FakeHttpServer::Response::json(200, R"({"access_token":"fresh","expires_in":60,"x":1})"));
    EXPECT_EQ(runTask(f.auth->validAccessToken()), u"fresh"_s);
    EXPECT_EQ(f.world.web.requestsTo("/api/google/refresh").size(), 2);
}

TEST(GoogleTokenRenewal, TwoCallersOfAnExpiredTokenSendTwoRefreshes)
{
    Expired f;
    f.world.web.refreshAnswers(
        FakeHttpServer::Response::json(200, R"({"access_token":"slow","expires_in":3600})").pause(100ms));
    auto both = [](GoogleAuthService* auth) -> QCoro::Task<QStringList> {
        QCoro::Task<QString> first = auth->validAccessToken();
        QCoro::Task<QString> second = auth->validAccessToken();
        QStringList tokens;
        tokens.append(co_await first);
        tokens.append(co_await second);
        co_return tokens;
    };
    EXPECT_EQ(runTask(both(f.auth.get())), (QStringList{u"slow"_s, u"slow"_s}));
    EXPECT_EQ(f.world.web.requestsTo("/api/google/refresh").size(), 2);
}

TEST(GoogleTokenRenewal, WithoutARefreshTokenIsNotSignedIn)
{
    GoogleWorld world("Europe/Berlin", kNow);
    world.put(GoogleAuthService::accessTokenKey, "stale");
    world.put(GoogleAuthService::tokenExpiryKey, "2026-03-10T09:00:00Z");
    auto auth = world.makeAuth();
    EXPECT_EQ(failureOf([](GoogleAuthService* a) -> QCoro::Task<> { co_await a->validAccessToken(); }(auth.get())),
              u"Not signed in to Google. Connect via Integrations → Google Workspace."_s);
    EXPECT_TRUE(world.web.requestsTo("/api/google/refresh").isEmpty());
}
