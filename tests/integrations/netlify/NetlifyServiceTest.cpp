// The Netlify client against the loopback fake: what a refresh asks in which
// order, what it keeps, the texts of its failures and what it reports, and
// when readers are told.
#include "NetlifyTestWorld.h"

#include "support/RunTask.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using namespace pellory;
using pellory::netlify::NetlifyService;
using pellory::test::FakeHttpServer;
using pellory::test::FakeNetlify;
using pellory::test::NetlifyWorld;
using pellory::test::runTask;

namespace {

QByteArrayList sevenSites()
{
    QByteArrayList sites;
    for (int i = 1; i <= 7; ++i)
        sites.append(FakeNetlify::site("s" + QByteArray::number(i), "site" + QByteArray::number(i), "team"));
    return sites;
}

void scriptDeploys(FakeNetlify& fake, const QByteArray& siteId, const QByteArrayList& deploys)
{
    fake.script("/api/v1/sites/" + siteId + "/deploys", FakeNetlify::json(FakeNetlify::list(deploys)));
}

} // namespace

TEST(NetlifyService, SevenSitesAskStatusBandwidthAndFiveDeployListsMergedNewestFirst)
{
    NetlifyWorld world;
    world.fake.script("/api/v1/sites", FakeNetlify::json(FakeNetlify::list(sevenSites())));
    world.fake.script("/api/v1/team/builds/status", FakeNetlify::json(FakeNetlify::buildStatus(2, 1)));
    world.fake.script("/api/v1/accounts/team/bandwidth", FakeNetlify::json(FakeNetlify::bandwidth(5368709120, 107374182400)));
    scriptDeploys(world.fake, "s1", {FakeNetlify::deploy("d1a", "ready", "2024-05-01T10:00:00Z"),
                                     FakeNetlify::deploy("d1b", "ready", "2024-04-01T10:00:00Z")});
    scriptDeploys(world.fake, "s2", {FakeNetlify::deploy("d2a", "building", "2024-05-03T10:00:00.250Z")});
    scriptDeploys(world.fake, "s3", {FakeNetlify::deploy("d3a", "error", "2024-05-02T10:00:00Z")});
    scriptDeploys(world.fake, "s4", {});
    scriptDeploys(world.fake, "s5", {FakeNetlify::deploy("d5a", "ready", "2024-05-01T10:00:00Z")});

    runTask(world.client->refreshAll());

    const QByteArrayList targets = world.fake.targets();
    ASSERT_EQ(targets.size(), 8);
    EXPECT_EQ(targets[0], "/api/v1/sites");
    // Status, bandwidth and the first deploy list go out together; their arrival order is the network's.
    EXPECT_TRUE(targets.mid(1, 3).contains("/api/v1/team/builds/status"));
    EXPECT_TRUE(targets.mid(1, 3).contains("/api/v1/accounts/team/bandwidth"));
    QByteArrayList deployTargets;
    for (const QByteArray& target : targets)
        if (target.contains("/deploys"))
            deployTargets.append(target);
    EXPECT_EQ(deployTargets, (QByteArrayList{"/api/v1/sites/s1/deploys?per_page=5", "/api/v1/sites/s2/deploys?per_page=5",
                                             "/api/v1/sites/s3/deploys?per_page=5", "/api/v1/sites/s4/deploys?per_page=5",
                                             "/api/v1/sites/s5/deploys?per_page=5"}));
    for (const FakeHttpServer::Request& request : world.fake.requests()) {
        EXPECT_EQ(request.method, "GET");
        EXPECT_EQ(request.header("Authorization"), "Bearer nfp_token");
        EXPECT_EQ(request.header("Content-Type"), "application/json");
        EXPECT_TRUE(request.body.isEmpty());
    }

    EXPECT_EQ(world.client->sites().size(), 7);
    QStringList order;
    for (const auto& deploy : world.client->deploys())
        order << deploy.id;
    EXPECT_EQ(order, (QStringList{"d2a", "d3a", "d1a", "d5a", "d1b"})) << "equal times keep the order collected";
    ASSERT_TRUE(world.client->buildStatus());
    EXPECT_EQ(world.client->buildStatus()->active, 2);
    ASSERT_TRUE(world.client->bandwidth());
    EXPECT_EQ(world.client->bandwidth()->included, 107374182400);
    EXPECT_EQ(world.client->accountSlug(), QStringLiteral("team"));
    EXPECT_FALSE(world.client->lastError());
    EXPECT_FALSE(world.client->isLoading());
    EXPECT_FALSE(world.client->isLoadingDeploys());
    EXPECT_EQ(world.reportCount, 0);
}

TEST(NetlifyService, A404OnOneSitesDeploysKeepsTheOthersAndIsReported)
{
    NetlifyWorld world;
    world.fake.script("/api/v1/sites", FakeNetlify::json(FakeNetlify::list(
        {FakeNetlify::site("s1", "a"), FakeNetlify::site("s2", "b"), FakeNetlify::site("s3", "c")})));
    scriptDeploys(world.fake, "s1", {FakeNetlify::deploy("d1", "ready", "2024-05-01T10:00:00Z")});
    world.fake.script("/api/v1/sites/s2/deploys", FakeNetlify::json(R"({"code":404})", 404));
    scriptDeploys(world.fake, "s3", {FakeNetlify::deploy("d3", "ready", "2024-05-02T10:00:00Z")});

    runTask(world.client->refreshAll());

    ASSERT_EQ(world.client->deploys().size(), 2);
    EXPECT_EQ(world.client->deploys()[0].id, "d3");
    EXPECT_EQ(world.client->lastError(), QStringLiteral("Netlify API returned HTTP 404."));
    EXPECT_TRUE(world.errors.recentErrors().contains(QStringLiteral("netlify.404")));
    EXPECT_EQ(world.reportCount, 1);
}

TEST(NetlifyService, AFirstSiteWithoutSlugAsksNeitherStatusNorBandwidth)
{
    NetlifyWorld world;
    world.fake.script("/api/v1/sites", FakeNetlify::json(FakeNetlify::list(
        {FakeNetlify::site("s1", "a"), FakeNetlify::site("s2", "b", "team")})));
    runTask(world.client->refreshAll());
    for (const QByteArray& target : world.fake.targets())
        EXPECT_FALSE(target.contains("builds") || target.contains("bandwidth")) << target.constData();
    EXPECT_FALSE(world.client->accountSlug());
    EXPECT_FALSE(world.client->buildStatus());
    EXPECT_FALSE(world.client->bandwidth());
}

TEST(NetlifyService, AnEmptySlugFormsPathsWithNothingBetweenTheSlashes)
{
    NetlifyWorld world;
    world.fake.script("/api/v1/sites", FakeNetlify::json(FakeNetlify::list({FakeNetlify::site("s1", "a", "")})));
    world.fake.script("/api/v1//builds/status", FakeNetlify::json(FakeNetlify::buildStatus(0, 0)));
    world.fake.script("/api/v1/accounts//bandwidth", FakeNetlify::json(FakeNetlify::bandwidth(1, 2)));
    runTask(world.client->refreshAll());
    EXPECT_EQ(world.fake.requestsTo("/api/v1//builds/status").size(), 1);
    EXPECT_EQ(world.fake.requestsTo("/api/v1/accounts//bandwidth").size(), 1);
    EXPECT_EQ(world.client->accountSlug(), QString());
    EXPECT_TRUE(world.client->buildStatus());
    EXPECT_TRUE(world.client->bandwidth());
}

TEST(NetlifyService, AChangedTokenIsSentAtTheNextRefresh)
{
    NetlifyWorld world;
    world.fake.script("/api/v1/sites", FakeNetlify::json("[]"));
    world.fake.script("/api/v1/user", FakeNetlify::json(R"({"id":"u"})"));
    runTask(world.client->refreshAll());
    ASSERT_TRUE(runTask(world.registry->updateCredentials(QStringLiteral("n-1"), QStringLiteral("Netlify"),
                                                          {{QStringLiteral("apiToken"), QStringLiteral("nfp_new")}})));
    runTask(world.client->refreshAll());
    const QList<FakeHttpServer::Request> sites = world.fake.requestsTo("/api/v1/sites");
    ASSERT_EQ(sites.size(), 2);
    EXPECT_EQ(sites[0].header("Authorization"), "Bearer nfp_token");
    EXPECT_EQ(sites[1].header("Authorization"), "Bearer nfp_new");

    world.registry->disconnect(QStringLiteral("n-1"));
    runTask(world.client->refreshAll());
    EXPECT_EQ(world.fake.requestsTo("/api/v1/sites").size(), 2) << "a removed connection stops requests";
}

struct NoTokenCase {
    const char* name;
    QList<test::NetlifyConnectionSpec> connections;
};

class NetlifyNoToken : public testing::TestWithParam<NoTokenCase> {};

TEST_P(NetlifyNoToken, RefreshSendsAndChangesNothingWhileAGetSaysSo)
{
    NetlifyWorld world(GetParam().connections);
    QSignalSpy loading(world.client.get(), &NetlifyService::isLoadingChanged);
    runTask(world.client->refreshAll());
    EXPECT_TRUE(world.fake.requests().isEmpty());
    EXPECT_EQ(loading.count(), 0);
    EXPECT_FALSE(world.client->lastError());

    EXPECT_FALSE(runTask(world.client->get<QList<netlify::NetlifySite>>(QStringLiteral("/sites"))));
    EXPECT_EQ(world.client->lastError(), QStringLiteral("No Netlify API token configured."));
    EXPECT_TRUE(world.fake.requests().isEmpty());
    EXPECT_EQ(world.reportCount, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, NetlifyNoToken,
                         testing::Values(NoTokenCase{"NoConnection", {}},
                                         NoTokenCase{"NoToken", {{QStringLiteral("n-1"), true, QString()}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NetlifyService, ATokenOfAConnectionNotMarkedConnectedIsStillUsed)
{
    NetlifyWorld world({{QStringLiteral("n-1"), false, QStringLiteral("nfp_off")}});
    world.fake.script("/api/v1/sites", FakeNetlify::json("[]"));
    runTask(world.client->refreshAll());
    ASSERT_EQ(world.fake.requests().size(), 1);
    EXPECT_EQ(world.fake.requests()[0].header("Authorization"), "Bearer nfp_off");
}

struct BadSitesCase {
    const char* name;
    FakeHttpServer::Response answer;
    QString error; // empty: the decoder's text, whatever it is
    QString reportKey;
    friend void PrintTo(const BadSitesCase& c, std::ostream* os) { *os << c.name; }
};

class NetlifyBadSites : public testing::TestWithParam<BadSitesCase> {};

TEST_P(NetlifyBadSites, KeepTheEarlierSitesAndAskNothingMore)
{
    NetlifyWorld world;
    world.fake.script("/api/v1/sites", {FakeNetlify::json(FakeNetlify::list({FakeNetlify::site("s1", "a")})), GetParam().answer});
    scriptDeploys(world.fake, "s1", {});
    runTask(world.client->fetchSites());
    ASSERT_EQ(world.client->sites().size(), 1);
    QSignalSpy sites(world.client.get(), &NetlifyService::sitesChanged);
    const int before = world.fake.requests().size();

    runTask(world.client->refreshAll());

    EXPECT_EQ(world.client->sites().size(), 1);
    EXPECT_EQ(world.client->sites()[0].name, "a");
    EXPECT_EQ(sites.count(), 0);
    ASSERT_TRUE(world.client->lastError());
    if (!GetParam().error.isEmpty())
        EXPECT_EQ(*world.client->lastError(), GetParam().error);
    else
        EXPECT_FALSE(world.client->lastError()->isEmpty());
    EXPECT_TRUE(world.errors.recentErrors().contains(GetParam().reportKey));
    EXPECT_EQ(world.reportCount, 1);
    // The earlier sites still get their deploys asked.
    EXPECT_EQ(world.fake.requests().size(), before + 2);
    EXPECT_FALSE(world.client->isLoadingSites());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NetlifyBadSites,
    testing::Values(
        BadSitesCase{"Status500", FakeNetlify::json("{}", 500), QStringLiteral("Netlify API returned HTTP 500."), QStringLiteral("netlify.500")},
        BadSitesCase{"Unauthorized", FakeNetlify::json("{}", 401), QStringLiteral("Netlify API returned HTTP 401."), QStringLiteral("netlify.401")},
        BadSitesCase{"MalformedJson", FakeNetlify::json("[{\"id\":"), {}, QStringLiteral("netlify.0")},
        BadSitesCase{"NameMissing", FakeNetlify::json(R"([{"id":"x","url":"u","state":"s","created_at":"2024-01-01T00:00:00Z"}])"), {}, QStringLiteral("netlify.0")},
        BadSitesCase{"CreatedAtNull", FakeNetlify::json(R"([{"id":"x","name":"n","url":"u","state":"s","created_at":null}])"), {}, QStringLiteral("netlify.0")},
        BadSitesCase{"DateNotIso", FakeNetlify::json(R"([{"id":"x","name":"n","url":"u","state":"s","created_at":"yesterday"}])"), {}, QStringLiteral("netlify.0")},
        BadSitesCase{"OneBadSiteAmongGood", FakeNetlify::json(FakeNetlify::list({FakeNetlify::site("s9", "ok"), R"({"id":"x"})"})), {}, QStringLiteral("netlify.0")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NetlifyService, ADecodeFailureHoldsTheDecodersText)
{
    NetlifyWorld world;
    world.fake.script("/api/v1/sites", FakeNetlify::json(R"([{"id":"x","url":"u","state":"s","created_at":"2024-01-01T00:00:00Z"}])"));
    runTask(world.client->fetchSites());
    ASSERT_TRUE(world.client->lastError());
    EXPECT_TRUE(world.client->lastError()->contains(QStringLiteral("name"))) << world.client->lastError()->toStdString();
}

TEST(NetlifyService, ATransportFailureIsReportedAndEmptiesNothingButDeploys)
{
    NetlifyWorld world;
    world.fake.script("/api/v1/sites", FakeNetlify::json(FakeNetlify::list({FakeNetlify::site("s1", "a", "team")})));
    world.fake.script("/api/v1/team/builds/status", FakeNetlify::json(FakeNetlify::buildStatus(1, 0)));
    world.fake.script("/api/v1/accounts/team/bandwidth", {FakeNetlify::json(FakeNetlify::bandwidth(1, 2)), FakeHttpServer::Response::drop()});
    scriptDeploys(world.fake, "s1", {FakeNetlify::deploy("d1", "ready", "2024-05-01T10:00:00Z")});
    runTask(world.client->refreshAll());
    ASSERT_TRUE(world.client->bandwidth());
    ASSERT_EQ(world.client->deploys().size(), 1);

    world.fake.script("/api/v1/sites/s1/deploys", FakeHttpServer::Response::drop());
    runTask(world.client->refreshAll());
    EXPECT_FALSE(world.client->bandwidth()) << "a failed request clears the earlier value";
    EXPECT_TRUE(world.client->deploys().isEmpty());
    EXPECT_TRUE(world.client->buildStatus());
    EXPECT_EQ(world.client->sites().size(), 1);
    ASSERT_TRUE(world.client->lastError());
    EXPECT_FALSE(world.client->lastError()->startsWith(QStringLiteral("Netlify API")));
    EXPECT_TRUE(world.errors.recentErrors().contains(QStringLiteral("netlify.0")));
    EXPECT_EQ(world.reportCount, 1) << "the second transport failure falls in the repeat window";
}

TEST(NetlifyService, AReloadWithTheSameIdsStaysSilentWhileStatusAndBandwidthAlwaysNotify)
{
    NetlifyWorld world;
    world.fake.script("/api/v1/sites", {
        FakeNetlify::json(FakeNetlify::list({FakeNetlify::site("s1", "a", "team")})),
        FakeNetlify::json(FakeNetlify::list({FakeNetlify::site("s1", "renamed", "team", R"("published_deploy":{"id":"p","state":"ready","created_at":"2024-01-01T00:00:00Z"})")})),
        FakeNetlify::json(FakeNetlify::list({FakeNetlify::site("s2", "b", "team")}))});
    world.fake.script("/api/v1/team/builds/status", FakeNetlify::json(FakeNetlify::buildStatus(1, 0)));
    world.fake.script("/api/v1/accounts/team/bandwidth", FakeNetlify::json(FakeNetlify::bandwidth(1, 2)));
    scriptDeploys(world.fake, "s1", {FakeNetlify::deploy("d1", "ready", "2024-05-01T10:00:00Z")});
    scriptDeploys(world.fake, "s2", {FakeNetlify::deploy("d1", "ready", "2024-05-01T10:00:00Z")});
    runTask(world.client->refreshAll());

    QSignalSpy sites(world.client.get(), &NetlifyService::sitesChanged);
    QSignalSpy deploys(world.client.get(), &NetlifyService::deploysChanged);
    QSignalSpy status(world.client.get(), &NetlifyService::buildStatusChanged);
    QSignalSpy bandwidth(world.client.get(), &NetlifyService::bandwidthChanged);
    runTask(world.client->refreshAll());
    EXPECT_EQ(sites.count(), 0);
    EXPECT_EQ(world.client->sites()[0].name, "renamed") << "stored all the same";
    EXPECT_TRUE(world.client->sites()[0].publishedDeploy);
    EXPECT_EQ(deploys.count(), 0);
    EXPECT_EQ(status.count(), 1);
    EXPECT_EQ(bandwidth.count(), 1);

    runTask(world.client->refreshAll());
    EXPECT_EQ(sites.count(), 1);
}

TEST(NetlifyService, OverlappingRefreshesEachSendTheirOwnRequests)
{
    NetlifyWorld world;
    world.fake.script("/api/v1/sites", FakeHttpServer::Response::json(200, FakeNetlify::list({FakeNetlify::site("s1", "a")}))
                                           .pause(std::chrono::milliseconds(150)));
    scriptDeploys(world.fake, "s1", {});
    QCoro::Task<> first = world.client->refreshAll();
    QCoro::Task<> second = world.client->refreshAll();
    EXPECT_TRUE(world.client->isLoading());
    runTask(std::move(first));
    runTask(std::move(second));
    EXPECT_EQ(world.fake.requestsTo("/api/v1/sites").size(), 2);
    EXPECT_EQ(world.fake.requestsTo("/api/v1/sites/s1/deploys").size(), 2);
    EXPECT_FALSE(world.client->isLoading());
}

TEST(NetlifyService, AnAddressThatIsNoUrlIsNotSent)
{
    NetlifyWorld world;
    NetlifyService client({world.registry.get(), &world.errors, QStringLiteral("no address")});
    EXPECT_FALSE(runTask(client.get<netlify::NetlifyBandwidth>(QStringLiteral("/accounts/x/bandwidth"))));
    EXPECT_EQ(client.lastError(), QStringLiteral("Invalid URL: /accounts/x/bandwidth"));
    EXPECT_EQ(world.reportCount, 0);
}
