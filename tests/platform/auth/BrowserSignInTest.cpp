// Browser sign-in with a scripted browser: the callback that counts, the ones
// that are ignored, one waiting sign-in per provider, Cancel, the time-out on
// a clock the test moves, and a callback through the real local socket of a
// second start.
#include "FakeBrowser.h"

#include "core/async/Cancelled.h"
#include "core/MessageLog.h"
#include "platform/auth/BrowserSignIn.h"
#include "platform/auth/CallbackRouter.h"
#include "platform/instance/SingleInstance.h"
#include "platform/timing/SleepClock.h"
#include "support/RunTask.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using pellory::Cancelled;
using pellory::auth::BrowserSignIn;
using pellory::auth::CallbackRouter;
using pellory::auth::SignInError;
using pellory::test::FakeBrowser;
using pellory::test::runTask;

namespace {

const QString kGitHubPath = u"/oauth/github/callback"_s;
const QString kState = u"8F14E45FCEEA167A5A36DEDD4BEA2543"_s;
const QUrl kAuthorize(u"https://sign-in.example.test/login/oauth/authorize?client_id=abc&state="_s + kState);

QUrl callback(const QString& query, const QString& path = u"oauth/github/callback"_s)
{
    return QUrl(u"pellory://"_s + path + u"?"_s + query);
}

// A sign-in on its own router and clock, with a scripted browser.
struct Fixture {
    CallbackRouter router;
    pellory::timing::ManualSleepClock clock;
    FakeBrowser browser;

    BrowserSignIn::Options options(const QString& path = kGitHubPath)
    {
        return {.callbackPath = path, .opener = browser.opener(), .clock = &clock, .router = &router};
    }
};

SignInError::Kind failureOf(QCoro::Task<QUrl> task, QString* message = nullptr)
{
    try {
        (void)runTask(std::move(task));
        ADD_FAILURE() << "the sign-in did not fail";
    } catch (const SignInError& error) {
        if (message)
            *message = error.message();
        return error.kind();
    }
    return SignInError::Kind::BrowserUnavailable;
}

void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

} // namespace

TEST(BrowserSignIn, OpensTheAddressAndReturnsTheCallbackWithItsState)
{
    Fixture f;
    BrowserSignIn signIn(f.options());
    f.browser.then([&f](const QUrl& opened) {
        f.router.route(callback(u"code=c0de&state="_s + FakeBrowser::stateOf(opened)));
    });
    const QUrl answer = runTask(signIn.start(kAuthorize, kState));
    EXPECT_EQ(answer, callback(u"code=c0de&state="_s + kState));
    EXPECT_EQ(f.browser.opened(), QList<QUrl>{kAuthorize});
    EXPECT_FALSE(signIn.isWaiting());
    EXPECT_FALSE(f.router.isWaiting(kGitHubPath));
    // The time-out ended with the sign-in.
    settle();
    EXPECT_EQ(f.clock.sleeping(), 0);
}

TEST(BrowserSignIn, OnlyTheExactStateOnTheProvidersPathCountsAndOnlyOnce)
{
    struct Ignored {
        const char* name;
        QString address;
        bool asText = false; // only as text can the letter case of a scheme be seen
    };
    const Ignored ignored[] = {
        {"another state", callback(u"code=c&state=0000E45FCEEA167A5A36DEDD4BEA2543"_s).toString()},
        {"state in other letter case", callback(u"code=c&state="_s + kState.toLower()).toString()},
        {"no state", callback(u"code=c"_s).toString()},
        {"no query", u"pellory://oauth/github/callback"_s},
        {"empty state", callback(u"state=&code=c"_s).toString()},
        {"the right state second", callback(u"state=X&state="_s + kState).toString()},
        {"state with a tail", callback(u"state="_s + kState + u"0"_s).toString()},
        {"another provider", callback(u"state="_s + kState, u"oauth/bitbucket/callback"_s).toString()},
        {"a path below", callback(u"state="_s + kState, u"oauth/github/callback/x"_s).toString()},
        {"another scheme", u"https://oauth/github/callback?state="_s + kState},
        {"scheme in capitals", u"Pellory://oauth/github/callback?state="_s + kState, true},
        {"not an address", u"pellory"_s},
    };
    Fixture f;
    BrowserSignIn signIn(f.options());
    auto task = signIn.start(kAuthorize, kState);
    for (const Ignored& c : ignored) {
        SCOPED_TRACE(c.name);
        f.router.routeAll({c.address});
        if (!c.asText) {
            EXPECT_FALSE(f.router.route(QUrl(c.address)));
        }
        settle();
        EXPECT_TRUE(signIn.isWaiting());
    }
    const QUrl right = callback(u"code=c&state="_s + kState + u"&error=x"_s);
    EXPECT_TRUE(f.router.route(right));
    EXPECT_EQ(runTask(std::move(task)), right);
    // Taken once: the same address again, and any other, finds nobody waiting.
    EXPECT_FALSE(f.router.route(right));
    EXPECT_FALSE(f.router.route(callback(u"code=other&state="_s + kState)));
}

TEST(BrowserSignIn, ACallbackCountsOnlyWhileASignInWaits)
{
    Fixture f;
    const QUrl early = callback(u"code=early&state="_s + kState);
    EXPECT_FALSE(f.router.route(early));
    BrowserSignIn signIn(f.options());
    f.browser.then([&f](const QUrl&) { f.router.route(callback(u"code=late&state="_s + kState)); });
    EXPECT_EQ(QUrlQuery(runTask(signIn.start(kAuthorize, kState))).queryItemValue(u"code"_s), u"late"_s);
}

TEST(BrowserSignIn, WithoutAStateAnyCallbackOnThePathCounts)
{
    Fixture f;
    BrowserSignIn signIn(f.options(u"/oauth/google/callback"_s));
    f.browser.then([&f](const QUrl&) {
        f.router.route(callback(u"access_token=t"_s, u"oauth/github/callback"_s));
        f.router.route(callback(u"access_token=t&expires_in=3600"_s, u"oauth/google/callback"_s));
    });
    EXPECT_EQ(runTask(signIn.start(QUrl(u"https://example.test/api/google/auth"_s), std::nullopt)),
              callback(u"access_token=t&expires_in=3600"_s, u"oauth/google/callback"_s));
}

TEST(BrowserSignIn, ASecondStartForTheSameProviderIsRefused)
{
    Fixture f;
    BrowserSignIn signIn(f.options());
    BrowserSignIn another(f.options());
    BrowserSignIn bitbucket(f.options(u"/oauth/bitbucket/callback"_s));
    auto first = signIn.start(kAuthorize, kState);
    QString message;
    EXPECT_EQ(failureOf(signIn.start(kAuthorize, kState), &message), SignInError::Kind::AlreadyWaiting);
    EXPECT_EQ(message, u"A sign-in is already waiting for the browser."_s);
    EXPECT_EQ(failureOf(another.start(kAuthorize, kState)), SignInError::Kind::AlreadyWaiting);
    EXPECT_EQ(f.browser.opened().size(), 1);
    EXPECT_TRUE(signIn.isWaiting());

    // Another provider waits beside it, each for its own callback.
    auto second = bitbucket.start(QUrl(u"https://bitbucket.example.test/site/oauth2/authorize"_s), u"B"_s);
    EXPECT_TRUE(f.router.route(callback(u"code=b&state=B"_s, u"oauth/bitbucket/callback"_s)));
    EXPECT_TRUE(f.router.route(callback(u"code=g&state="_s + kState)));
    EXPECT_EQ(QUrlQuery(runTask(std::move(second))).queryItemValue(u"code"_s), u"b"_s);
    EXPECT_EQ(QUrlQuery(runTask(std::move(first))).queryItemValue(u"code"_s), u"g"_s);
}

TEST(BrowserSignIn, CancelEndsTheWait)
{
    Fixture f;
    BrowserSignIn signIn(f.options());
    auto task = signIn.start(kAuthorize, kState);
    EXPECT_TRUE(signIn.isWaiting());
    signIn.cancel();
    QString message;
    EXPECT_EQ(failureOf(std::move(task), &message), SignInError::Kind::Cancelled);
    EXPECT_EQ(message, u"Sign-in cancelled."_s);
    EXPECT_FALSE(signIn.isWaiting());
    EXPECT_FALSE(f.router.route(callback(u"code=c&state="_s + kState)));
    settle();
    EXPECT_EQ(f.clock.sleeping(), 0);

    // The next sign-in starts afresh.
    f.browser.then([&f](const QUrl&) { f.router.route(callback(u"code=again&state="_s + kState)); });
    EXPECT_EQ(QUrlQuery(runTask(signIn.start(kAuthorize, kState))).queryItemValue(u"code"_s), u"again"_s);
    signIn.cancel(); // nothing waits: nothing happens
}

TEST(BrowserSignIn, GoingAwayCancelsAndAStopEndsSilently)
{
    Fixture f;
    auto signIn = std::make_unique<BrowserSignIn>(f.options());
    auto task = signIn->start(kAuthorize, kState);
    signIn.reset();
    EXPECT_EQ(failureOf(std::move(task)), SignInError::Kind::Cancelled);
    EXPECT_FALSE(f.router.isWaiting(kGitHubPath));

    BrowserSignIn stopped(f.options());
    std::stop_source stop;
    auto stopping = stopped.start(kAuthorize, kState, stop.get_token());
    stop.request_stop();
    EXPECT_THROW((void)runTask(std::move(stopping)), Cancelled);
    EXPECT_FALSE(stopped.isWaiting());
    EXPECT_FALSE(f.router.isWaiting(kGitHubPath));
}

TEST(BrowserSignIn, NoAnswerWithinTenMinutesEndsTheSignIn)
{
    Fixture f;
    BrowserSignIn signIn(f.options());
    EXPECT_EQ(BrowserSignIn::defaultTimeout, 10min);
    auto task = signIn.start(kAuthorize, kState);
    f.clock.advance(10min - 1ms);
    settle();
    EXPECT_TRUE(signIn.isWaiting());
    f.clock.advance(1ms);
    QString message;
    EXPECT_EQ(failureOf(std::move(task), &message), SignInError::Kind::TimedOut);
    EXPECT_EQ(message, u"Sign-in cancelled: no answer from the browser within 10 minutes."_s);
    EXPECT_FALSE(f.router.route(callback(u"code=c&state="_s + kState)));
}

TEST(BrowserSignIn, ABrowserThatCannotOpenEndsTheSignIn)
{
    Fixture f;
    f.browser.refuse();
    BrowserSignIn signIn(f.options());
    EXPECT_EQ(failureOf(signIn.start(kAuthorize, kState)), SignInError::Kind::BrowserUnavailable);
    EXPECT_FALSE(f.router.isWaiting(kGitHubPath));
    EXPECT_FALSE(signIn.isWaiting());
}

TEST(BrowserSignIn, TheCallbackOfASecondStartArrivesThroughTheLocalSocket)
{
    pellory::test::ScratchDir scratch;
    const QString name = scratch.filePath(u"pellory.socket"_s);
    pellory::instance::SingleInstance running(name);
    ASSERT_EQ(running.claim({}), pellory::instance::SingleInstance::Role::primary);
    Fixture f;
    QObject::connect(&running, &pellory::instance::SingleInstance::urlsReceived, &running,
                     [&f](const QStringList& urls) { f.router.routeAll(urls); });

    // The browser opens pellory://..., which starts the app a second time
    // with the address; that start hands it to the running one and leaves.
    const QString address = callback(u"code=s0cket&state="_s + kState).toString();
    f.browser.then([name, address](const QUrl&) {
        pellory::instance::SingleInstance second(name);
        EXPECT_EQ(second.claim({u"pellory://section/dashboard"_s, address}), pellory::instance::SingleInstance::Role::forwarded);
    });
    pellory::test::MessageLog messages;
    BrowserSignIn signIn(f.options());
    EXPECT_EQ(runTask(signIn.start(kAuthorize, kState)).toString(), address);
    // Addresses carry codes: nothing was logged.
    EXPECT_EQ(messages.warnings(), QStringList{}) << messages.warnings().join(u"\n"_s).toStdString();
}
