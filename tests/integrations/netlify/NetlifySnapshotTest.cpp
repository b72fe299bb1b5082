// The Netlify deploy feed snapshot: built from the client's loaded state,
// saved through the snapshot store, and its lenient JSON form.
#include "NetlifyTestWorld.h"

#include "integrations/netlify/NetlifyWidgetRefresh.h"
#include "support/RunTask.h"
#include "widgets/shared/SnapshotCodec.h"
#include "widgets/shared/SnapshotKeys.h"
#include "widgets/shared/WidgetSnapshotStore.h"

#include <gtest/gtest.h>

#include <QJsonArray>

using namespace pellory;
using pellory::test::FakeNetlify;
using pellory::test::NetlifyWorld;
using pellory::test::runTask;
using Snapshot = widgets::NetlifyDeployFeedSnapshot;
using SiteStatus = widgets::NetlifyDeployFeedSnapshot::NetlifySiteStatus;

namespace pellory::widgets {
void PrintTo(const NetlifyDeployFeedSnapshot::NetlifySiteStatus& s, std::ostream* os)
{
    *os << qPrintable(QString::fromUtf8(json::serialize(s.toJson())));
}
} // namespace pellory::widgets

namespace {

const QDateTime kNow(QDate(2025, 1, 2), QTime(3, 4, 5), Qt::UTC);

QByteArray published(const QByteArray& state, const QByteArray& createdAt, const QByteArray& extra = {})
{
    return R"("published_deploy":)" + FakeNetlify::deploy("p-" + state, state, createdAt, extra);
}

void load(NetlifyWorld& world, const QByteArrayList& sites, const QByteArray& status, const QByteArray& bandwidth)
{
    world.fake.script("/api/v1/sites", FakeNetlify::json(FakeNetlify::list(sites)));
    if (!status.isEmpty())
        world.fake.script("/api/v1/team/builds/status", FakeNetlify::json(status));
    if (!bandwidth.isEmpty())
        world.fake.script("/api/v1/accounts/team/bandwidth", FakeNetlify::json(bandwidth));
    for (int i = 0; i < sites.size(); ++i)
        world.fake.script("/api/v1/sites/s" + QByteArray::number(i + 1) + "/deploys", FakeNetlify::json("[]"));
    runTask(world.client->refreshAll());
}

} // namespace

TEST(NetlifySnapshot, NotConnectedGivesAnEmptyListWhateverTheClientHolds)
{
    NetlifyWorld world({{QStringLiteral("n-1"), false, QStringLiteral("nfp")}});
    load(world, {FakeNetlify::site("s1", "blog", "team")}, {}, {});
    ASSERT_EQ(world.client->sites().size(), 1);
    EXPECT_EQ(netlify::netlifyDeployFeedSnapshot(*world.client, kNow), (Snapshot{{}, false, kNow}));
}

TEST(NetlifySnapshot, ConnectedWithNothingLoaded)
{
    NetlifyWorld world;
    EXPECT_EQ(netlify::netlifyDeployFeedSnapshot(*world.client, kNow), (Snapshot{{}, true, kNow}));
}

TEST(NetlifySnapshot, OneEntryPerSiteFromItsPublishedDeploy)
{
    NetlifyWorld world;
    load(world,
         {FakeNetlify::site("s1", "blog", "team", published("building", "2025-01-02T02:00:00Z", R"("branch":"dev","published_at":"2025-01-02T03:03:05Z")")),
          FakeNetlify::site("s2", "docs", "team"),
          FakeNetlify::site("s3", "shop", "team", published("Building", "2025-01-01T00:00:00Z")),
          FakeNetlify::site("s4", "app", "team", published("enqueued", "2024-12-01T00:00:00Z"))},
         FakeNetlify::buildStatus(1, 0), FakeNetlify::bandwidth(50, 40));
    const Snapshot snapshot = netlify::netlifyDeployFeedSnapshot(*world.client, kNow);
    ASSERT_EQ(snapshot.sites.size(), 4);
    EXPECT_TRUE(snapshot.isConnected);
    EXPECT_EQ(snapshot.sites[0], (SiteStatus{"s1", "blog", "building", "dev", "1m ago", true, 125.0, 0}))
        << "published time before creation time";
    EXPECT_EQ(snapshot.sites[1], (SiteStatus{"s2", "docs", "unknown", "main", "", false, 125.0, 0}));
    EXPECT_EQ(snapshot.sites[2].buildingNow, false) << "the test is case-sensitive";
    EXPECT_EQ(snapshot.sites[2].latestDeployTimeAgo, "1d ago");
    EXPECT_EQ(snapshot.sites[3].buildingNow, true);
}

TEST(NetlifySnapshot, NoActiveBuildsOrNoBandwidthGiveNotBuildingAndZero)
{
    NetlifyWorld world;
    load(world, {FakeNetlify::site("s1", "blog", "team", published("building", "2025-01-02T03:04:00Z"))},
         FakeNetlify::buildStatus(0, 3), FakeNetlify::bandwidth(5, 0));
    const Snapshot snapshot = netlify::netlifyDeployFeedSnapshot(*world.client, kNow);
    ASSERT_EQ(snapshot.sites.size(), 1);
    EXPECT_FALSE(snapshot.sites[0].buildingNow);
    EXPECT_EQ(snapshot.sites[0].bandwidthUsedPercent, 0.0);
    EXPECT_EQ(snapshot.sites[0].latestDeployTimeAgo, "just now");
}

TEST(NetlifySnapshot, AgesReadInWholeUnitsFromThePublishTime)
{
    NetlifyWorld world;
    const qint64 ages[] = {-30, 59, 60, 3599, 3600, 86399, 86400, 900000};
    QByteArrayList sites;
    for (qint64 age : ages) {
        const QByteArray id = "s" + QByteArray::number(sites.size() + 1);
        const QByteArray at = kNow.addSecs(-age).toString(Qt::ISODate).toUtf8();
        sites.append(FakeNetlify::site(id, "site" + id, "team", published("ready", "2020-01-01T00:00:00Z", R"("published_at":")" + at + '"')));
    }
    load(world, sites, FakeNetlify::buildStatus(0, 0), FakeNetlify::bandwidth(0, 1));
    const Snapshot snapshot = netlify::netlifyDeployFeedSnapshot(*world.client, kNow);
    QStringList texts;
    for (const SiteStatus& site : snapshot.sites)
        texts << site.latestDeployTimeAgo;
    EXPECT_EQ(texts, (QStringList{"just now", "just now", "1m ago", "59m ago", "1h ago", "23h ago", "1d ago", "10d ago"}));
}

TEST(NetlifySnapshotJson, ASiteWithOnlyIdAndNameTakesTheDefaults)
{
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
    const auto decoded = widgets::decodeSnapshot<Snapshot>(R"({"sites":[{"id":"a","name":"b"}]})");
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->sites.size(), 1);
    EXPECT_EQ(decoded->sites[0], (SiteStatus{"a", "b", "ready", "main", "", false, 0, 0}));
    EXPECT_FALSE(decoded->isConnected);
    EXPECT_GE(decoded->generatedAt, before);
}

TEST(NetlifySnapshotJson, MissingNameOrAWrongTypeFailsTheRecord)
{
    EXPECT_FALSE(widgets::decodeSnapshot<Snapshot>(R"({"sites":[{"id":"a"}]})"));
    EXPECT_FALSE(widgets::decodeSnapshot<Snapshot>(R"({"sites":[{"id":"a","name":"b","buildingNow":"yes"}]})"));
    EXPECT_FALSE(widgets::decodeSnapshot<Snapshot>(R"({"isConnected":1})"));
    EXPECT_TRUE(widgets::decodeSnapshot<Snapshot>(R"({"sites":null,"isConnected":null})"));
}

TEST(NetlifySnapshotJson, SavesThroughTheStoreAndReadsBackTheSame)
{
    pellory::test::ScratchDir dir;
    widgets::WidgetSnapshotStore::setSuiteFilePath(dir.filePath(QStringLiteral("suite.ini")));
    NetlifyWorld world;
    load(world, {FakeNetlify::site("s1", "blog", "team", published("ready", "2025-01-02T02:04:05Z"))},
         FakeNetlify::buildStatus(0, 0), FakeNetlify::bandwidth(1, 4));
    netlify::refreshNetlifySnapshot(*world.client, kNow.addMSecs(250));
    const auto stored = widgets::WidgetSnapshotStore::read<Snapshot>(QString(widgets::SnapshotKey::netlifyDeploy));
    widgets::WidgetSnapshotStore::setSuiteFilePath({});
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, netlify::netlifyDeployFeedSnapshot(*world.client, kNow.addMSecs(250)));
    EXPECT_EQ(stored->sites[0].bandwidthUsedPercent, 25.0);

    const QJsonObject json = Snapshot::placeholder().toJson();
    EXPECT_EQ(json.size(), 3);
    EXPECT_TRUE(json.value("generatedAt").isDouble());
    const QJsonObject site = json.value("sites").toArray().at(1).toObject();
    EXPECT_EQ(site.size(), 8);
    EXPECT_EQ(site.value("latestDeployBranch").toString(), "staging");
    EXPECT_EQ(site.value("formSubmissionsToday").toInteger(), 3);
}
