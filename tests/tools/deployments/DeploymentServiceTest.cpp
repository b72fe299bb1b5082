#include "tools/deployments/DeploymentService.h"

#include "core/settings/Settings.h"
#include "core/time/Clock.h"
#include "platform/notifications/NotificationCenter.h"
#include "state/NotificationProfileManager.h"

#include "support/ClosedPort.h"
#include "support/FakeHttpServer.h"
#include "support/PollUntil.h"
#include "support/RunTask.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QJsonArray>

using namespace pellory;
using namespace pellory::deployments;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using test::FakeHttpServer;

namespace {

ConnectedDeployment entry(const QString& id, const QString& url, DeploymentStatus status = DeploymentStatus::unknown,
                          DeploymentPlatform platform = DeploymentPlatform::other)
{
    ConnectedDeployment d;
    d.id = id;
    d.platform = platform;
    d.projectName = u"app-"_s + id;
    d.url = url;
    d.currentStatus = status;
    d.lastDeployStatus = DeploymentStatus::live;
    d.uptimePercent = 99.9;
    return d;
}

class Deployments : public ::testing::Test {
protected:
    DeploymentService& make(std::chrono::milliseconds timeout = 10s, bool polling = false,
                            std::chrono::milliseconds interval = DeploymentService::defaultPollInterval)
    {
        DeploymentService::Dependencies deps;
        deps.settings = &settings;
        deps.profiles = &profiles;
        deps.center = [this] { return &center; };
        deps.requestTimeout = timeout;
        deps.startPolling = polling;
        deps.pollInterval = interval;
        service = std::make_unique<DeploymentService>(deps);
        return *service;
    }
    // The status after one check of an entry in `before` state at `url`.
    DeploymentStatus checkOnce(const QString& url, DeploymentStatus before = DeploymentStatus::unknown)
    {
        auto& deployments = service ? *service : make(500ms);
        deployments.setDeployments({entry(u"a"_s, url, before)});
        test::runTask(deployments.checkStatus(u"a"_s));
        return deployments.deployments().first().currentStatus;
    }
    QList<ConnectedDeployment> stored() const
    {
        return decodeDeploymentList(QByteArrayView(settings.storedText(DeploymentService::storageKey).value_or(QString()).toUtf8()));
    }
    void settleNotices()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    test::ScratchDir dir;
    Settings settings{dir.filePath(u"app.ini"_s)};
    NotificationProfileManager profiles{&settings};
    notifications::RecordingNotificationBackend backend;
    notifications::NotificationCenter center{&backend};
    FakeHttpServer server;
    std::unique_ptr<DeploymentService> service;
};

} // namespace

TEST_F(Deployments, OnlyAnExact200AfterRedirectsIsLive)
{
    FakeHttpServer other;
    other.on("/ok", FakeHttpServer::Response::text(200, "fine"));
    server.on("/moved", FakeHttpServer::Response(302).header("Location", other.url(u"/ok"_s).toEncoded()));
    server.on("/ok", FakeHttpServer::Response::text(200, "fine"));
    server.on("/empty", FakeHttpServer::Response(204));
    server.on("/nowhere", FakeHttpServer::Response(301));
    server.on("/missing", FakeHttpServer::Response::text(404, "no"));
    server.on("/busy", FakeHttpServer::Response::text(503, "busy"));
    server.on("/silent", FakeHttpServer::Response::never());
    test::ClosedPort closed;

    const std::pair<QString, DeploymentStatus> cases[] = {
        {server.url(u"/ok"_s).toString(), DeploymentStatus::live},
        {server.url(u"/moved"_s).toString(), DeploymentStatus::live},
        {server.url(u"/empty"_s).toString(), DeploymentStatus::down},
        {server.url(u"/nowhere"_s).toString(), DeploymentStatus::down},
        {server.url(u"/missing"_s).toString(), DeploymentStatus::down},
        {server.url(u"/busy"_s).toString(), DeploymentStatus::down},
        {server.url(u"/silent"_s).toString(), DeploymentStatus::down},
        {u"http://127.0.0.1:%1/"_s.arg(closed.port()), DeploymentStatus::down},
        {u"https://127.0.0.1:%1/ok"_s.arg(server.port()), DeploymentStatus::down},
    };
    make(500ms);
    for (const auto& [url, expected] : cases)
        EXPECT_EQ(checkOnce(url, DeploymentStatus::unknown), expected) << url.toStdString();
    EXPECT_EQ(other.requests().size(), 1);
}

TEST_F(Deployments, AnAddressThatIsNoWebAddressIsNeverRequestedAndCountsAsDown)
{
    make();
    for (const QString& url : {u"ftp://127.0.0.1:%1/"_s.arg(server.port()), u"127.0.0.1:%1"_s.arg(server.port()), QString()}) {
        EXPECT_EQ(checkOnce(url, DeploymentStatus::live), DeploymentStatus::down) << url.toStdString();
        EXPECT_EQ(stored().first().currentStatus, DeploymentStatus::down);
    }
    EXPECT_TRUE(server.requests().isEmpty());
    settleNotices();
    EXPECT_TRUE(backend.shown.isEmpty());
}

TEST_F(Deployments, TheCheckIsAPlainGetWithoutCredentials)
{
    server.on("/ok", FakeHttpServer::Response::text(200, "fine"));
    make();
    checkOnce(server.url(u"/ok"_s).toString());
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests().first().method, "GET");
    EXPECT_TRUE(server.requests().first().header("Authorization").isEmpty());
}

TEST_F(Deployments, GoingDownWithAnAnswerNotifiesButAFailedRequestDoesNot)
{
    server.on("/broken", FakeHttpServer::Response::text(500, "oops"));
    test::ClosedPort closed;
    make();

    EXPECT_EQ(checkOnce(u"http://127.0.0.1:%1/"_s.arg(closed.port()), DeploymentStatus::live), DeploymentStatus::down);
    settleNotices();
    EXPECT_TRUE(backend.shown.isEmpty());

    EXPECT_EQ(checkOnce(server.url(u"/broken"_s).toString(), DeploymentStatus::live), DeploymentStatus::down);
    ASSERT_TRUE(test::pollUntil([&] { return !backend.shown.isEmpty(); }, 5s));
    EXPECT_EQ(backend.shown.first().content.title, u"⚠️ app-a is down"_s);
    EXPECT_EQ(backend.shown.first().content.body, u"Pellory detected your app is not responding."_s);
}

TEST_F(Deployments, ComingBackNotifiesAndAnUnchangedStatusDoesNot)
{
    server.on("/ok", FakeHttpServer::Response::text(200, "fine"));
    make();
    for (DeploymentStatus before : {DeploymentStatus::unknown, DeploymentStatus::deploying, DeploymentStatus::down}) {
        backend.shown.clear();
        EXPECT_EQ(checkOnce(server.url(u"/ok"_s).toString(), before), DeploymentStatus::live);
        ASSERT_TRUE(test::pollUntil([&] { return !backend.shown.isEmpty(); }, 5s));
        EXPECT_EQ(backend.shown.first().content.title, u"✅ app-a is back online"_s);
        EXPECT_EQ(backend.shown.first().content.body, u"Your deployment is live again."_s);
    }
    backend.shown.clear();
    settings.remove(DeploymentService::storageKey);
    EXPECT_EQ(checkOnce(server.url(u"/ok"_s).toString(), DeploymentStatus::live), DeploymentStatus::live);
    settleNotices();
    EXPECT_TRUE(backend.shown.isEmpty());
    EXPECT_EQ(stored().size(), 1); // saved all the same
}

TEST_F(Deployments, TheProfileDecidesWhetherANoticeGoesOut)
{
    server.on("/ok", FakeHttpServer::Response::text(200, "fine"));
    server.on("/broken", FakeHttpServer::Response::text(500, "oops"));
    profiles.setCurrentProfile(NotificationProfile::deepWork);
    make();
    checkOnce(server.url(u"/ok"_s).toString(), DeploymentStatus::down); // back online: not through deep work
    settleNotices();
    EXPECT_TRUE(backend.shown.isEmpty());
    checkOnce(server.url(u"/broken"_s).toString(), DeploymentStatus::live); // down: always through
    ASSERT_TRUE(test::pollUntil([&] { return !backend.shown.isEmpty(); }, 5s));
    EXPECT_EQ(backend.shown.first().content.title, u"⚠️ app-a is down"_s);
}

TEST_F(Deployments, EveryCheckSavesTheWholeListAndChangesOnlyTheStatus)
{
    server.on("/ok", FakeHttpServer::Response::text(200, "fine"));
    auto& deployments = make();
    ConnectedDeployment first = entry(u"a"_s, server.url(u"/ok"_s).toString());
    first.recentErrors = {u"timeout"_s};
    first.lastDeployTime = QDateTime(QDate(2024, 5, 1), QTime(8, 0), Qt::UTC);
    deployments.setDeployments({first, entry(u"b"_s, u"https://b.example.test"_s)});
    EXPECT_FALSE(settings.contains(DeploymentService::storageKey)); // assigning does not save
    test::runTask(deployments.checkStatus(u"a"_s));
    ConnectedDeployment expected = first;
    expected.currentStatus = DeploymentStatus::live;
    ASSERT_EQ(stored().size(), 2);
    EXPECT_EQ(stored().first(), expected);
    EXPECT_EQ(deployments.deployments().first(), expected);
}

TEST_F(Deployments, AnUnknownIdChangesAndSavesNothing)
{
    auto& deployments = make();
    deployments.setDeployments({entry(u"a"_s, server.url(u"/ok"_s).toString())});
    test::runTask(deployments.checkStatus(u"zzz"_s));
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_FALSE(settings.contains(DeploymentService::storageKey));
}

TEST_F(Deployments, TheResultGoesToTheEntryWithTheSameIdFoundAfterTheWait)
{
    server.on("/slow", FakeHttpServer::Response(200).pause(300ms).body("late"));
    auto& deployments = make();
    const ConnectedDeployment a = entry(u"a"_s, server.url(u"/slow"_s).toString());
    const ConnectedDeployment b = entry(u"b"_s, u"https://b.example.test"_s);
    deployments.setDeployments({a, b});
    bool done = false;
    auto check = [&]() -> QCoro::Task<> {
        co_await deployments.checkStatus(u"a"_s);
        done = true;
    };
    auto running = check();
    ASSERT_TRUE(test::pollUntil([&] { return server.requests().size() == 1; }, 5s));
    deployments.setDeployments({b, a}); // reordered while the request runs
    ASSERT_TRUE(test::pollUntil([&] { return done; }, 5s));
    EXPECT_EQ(deployments.deployments().at(0).currentStatus, DeploymentStatus::unknown);
    EXPECT_EQ(deployments.deployments().at(1).currentStatus, DeploymentStatus::live);

    // Removed while it waits: nothing is written anywhere.
    done = false;
    auto again = check();
    ASSERT_TRUE(test::pollUntil([&] { return server.requests().size() == 2; }, 5s));
    deployments.setDeployments({b});
    ASSERT_TRUE(test::pollUntil([&] { return done; }, 5s));
    EXPECT_EQ(deployments.deployments(), QList<ConnectedDeployment>{b});
}

TEST_F(Deployments, SummaryCountsOnlyDownEntries)
{
    using S = DeploymentStatus;
    const std::pair<QList<S>, const char*> cases[] = {
        {{}, "No deployments connected"},
        {{S::live, S::live}, "All systems operational"},
        {{S::unknown, S::deploying}, "All systems operational"},
        {{S::down, S::deploying}, "1 issue detected"},
        {{S::down, S::live, S::down}, "2 issues detected"},
        {{S::down, S::down, S::down}, "3 issues detected"},
    };
    auto& deployments = make();
    for (const auto& [statuses, summary] : cases) {
        QList<ConnectedDeployment> list;
        for (S status : statuses)
            list << entry(QString::number(list.size()), QString(), status);
        deployments.setDeployments(list);
        EXPECT_EQ(deployments.statusSummary(), QString::fromUtf8(summary));
    }
}

TEST_F(Deployments, NeedsAttentionWhenAnEntryIsDownOrUnknown)
{
    using S = DeploymentStatus;
    const std::pair<QList<S>, bool> cases[] = {
        {{}, false}, {{S::live, S::deploying}, false}, {{S::live, S::unknown}, true}, {{S::down}, true},
    };
    auto& deployments = make();
    for (const auto& [statuses, expected] : cases) {
        QList<ConnectedDeployment> list;
        for (S status : statuses)
            list << entry(QString::number(list.size()), QString(), status);
        deployments.setDeployments(list);
        EXPECT_EQ(deployments.needsAttention(), expected);
    }
}

TEST_F(Deployments, RemovingAnIdRemovesEveryEntryWithItAndSaves)
{
    auto& deployments = make();
    deployments.setDeployments({entry(u"a"_s, {}), entry(u"b"_s, {}), entry(u"a"_s, {}), entry(u"c"_s, {})});
    deployments.removeDeployment(u"a"_s);
    ASSERT_EQ(deployments.deployments().size(), 2);
    EXPECT_EQ(deployments.deployments().at(0).id, u"b"_s);
    EXPECT_EQ(deployments.deployments().at(1).id, u"c"_s);
    EXPECT_EQ(stored(), deployments.deployments());

    settings.remove(DeploymentService::storageKey);
    deployments.removeDeployment(u"none"_s);
    EXPECT_EQ(stored().size(), 2); // saved also when nothing went
}

TEST_F(Deployments, RedeployWritesNoStatusAndNoTime)
{
    auto& deployments = make();
    const ConnectedDeployment a = entry(u"a"_s, {}, DeploymentStatus::down);
    deployments.setDeployments({a});
    deployments.redeploy(u"a"_s);
    QCoreApplication::processEvents();
    EXPECT_EQ(deployments.deployments().first(), a);
    EXPECT_FALSE(settings.contains(DeploymentService::storageKey));
}

TEST_F(Deployments, TheStoredListRoundTripsAndLeavesOutAMissingDeployTime)
{
    ConnectedDeployment a = entry(u"a"_s, u"https://a.example.test"_s, DeploymentStatus::live, DeploymentPlatform::railway);
    a.lastDeployTime = QDateTime(QDate(2001, 1, 2), QTime(0, 0), Qt::UTC);
    a.recentErrors = {u"502 at /api"_s, u"timeout"_s};
    a.isTracked = false;
    const ConnectedDeployment b = entry(u"b"_s, u"https://b.example.test"_s);
    const QJsonArray array = encodeDeploymentList({a, b})->toArray();
    EXPECT_EQ(array.at(0).toObject().value(u"lastDeployTime"_s).toDouble(), 86400.0);
    EXPECT_EQ(array.at(0).toObject().value(u"platform"_s).toString(), u"railway"_s);
    EXPECT_FALSE(array.at(1).toObject().contains(u"lastDeployTime"_s));
    EXPECT_EQ(array.at(1).toObject().keys().size(), 9);

    settings.setValue(DeploymentService::storageKey, array);
    auto& deployments = make();
    EXPECT_EQ(deployments.deployments(), (QList<ConnectedDeployment>{a, b}));
    EXPECT_EQ(deployments.deployments().at(1).lastDeployText(), u"Never"_s);
}

TEST_F(Deployments, ANullDeployTimeReadsAsNone)
{
    settings.setValue(DeploymentService::storageKey,
                      QJsonArray{QJsonObject{{u"id"_s, u"a"_s}, {u"platform"_s, u"vercel"_s}, {u"projectName"_s, u"web"_s},
                                             {u"url"_s, u"https://web.example.test"_s}, {u"lastDeployTime"_s, QJsonValue()},
                                             {u"lastDeployStatus"_s, u"live"_s}, {u"currentStatus"_s, u"down"_s},
                                             {u"uptimePercent"_s, 100}, {u"recentErrors"_s, QJsonArray()},
                                             {u"isTracked"_s, true}}});
    auto& deployments = make();
    ASSERT_EQ(deployments.deployments().size(), 1);
    EXPECT_FALSE(deployments.deployments().first().lastDeployTime.has_value());
    EXPECT_EQ(deployments.deployments().first().platform, DeploymentPlatform::vercel);
}

TEST_F(Deployments, AListThatDoesNotReadStartsEmptyAndIsKeptAsideBeforeTheFirstSave)
{
    QJsonArray array = encodeDeploymentList({entry(u"a"_s, {}), entry(u"b"_s, {})})->toArray();
    QJsonObject odd = array.at(1).toObject();
    odd.insert(u"platform"_s, u"heroku"_s);
    array.replace(1, odd);
    settings.setValue(DeploymentService::storageKey, array);
    const QString original = *settings.storedText(DeploymentService::storageKey);

    auto& deployments = make();
    EXPECT_TRUE(deployments.deployments().isEmpty());
    EXPECT_FALSE(settings.contains(DeploymentService::unreadableKey)); // nothing written yet

    deployments.removeDeployment(u"x"_s);
    EXPECT_EQ(settings.storedText(DeploymentService::unreadableKey), original);
    EXPECT_TRUE(stored().isEmpty());
}

TEST_F(Deployments, AMissingRequiredKeyDropsTheWholeList)
{
    QJsonArray array = encodeDeploymentList({entry(u"a"_s, {})})->toArray();
    QJsonObject object = array.at(0).toObject();
    object.remove(u"isTracked"_s);
    settings.setValue(DeploymentService::storageKey, QJsonArray{object});
    EXPECT_TRUE(make().deployments().isEmpty());
}

TEST_F(Deployments, ThePollLoopChecksEveryEntryInTurnAfterEachInterval)
{
    server.on("/one", FakeHttpServer::Response::text(200, "fine"));
    server.on("/two", FakeHttpServer::Response::text(503, "busy"));
    settings.setValue(DeploymentService::storageKey,
                      encodeDeploymentList({entry(u"a"_s, server.url(u"/one"_s).toString()),
                                            entry(u"b"_s, server.url(u"/two"_s).toString())})
                          ->toArray());
    auto& deployments = make(5s, true, 100ms);
    EXPECT_TRUE(deployments.isPolling());
    EXPECT_TRUE(server.requests().isEmpty()); // creation checks nothing
    ASSERT_TRUE(test::pollUntil([&] { return server.requests().size() >= 4; }, 10s));
    EXPECT_EQ(server.requests().at(0).path(), "/one");
    EXPECT_EQ(server.requests().at(1).path(), "/two");
    EXPECT_EQ(deployments.deployments().at(0).currentStatus, DeploymentStatus::live);
    EXPECT_EQ(deployments.deployments().at(1).currentStatus, DeploymentStatus::down);
}

TEST_F(Deployments, LastDeployTextIsRelativeToNow)
{
    time::ManualClock clock(QDateTime(QDate(2024, 6, 10), QTime(12, 0), Qt::UTC));
    time::ClockOverride pinned(clock);
    ConnectedDeployment d = entry(u"a"_s, {});
    EXPECT_EQ(d.lastDeployText(), u"Never"_s);
    d.lastDeployTime = QDateTime(QDate(2024, 6, 10), QTime(9, 0), Qt::UTC);
    EXPECT_EQ(d.lastDeployText(), u"3 hours ago"_s);
}
