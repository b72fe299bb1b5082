// The Render services snapshot: built from the client's loaded state, saved
// through the snapshot store, and its lenient JSON form.
#include "RenderTestWorld.h"

#include "integrations/render/RenderWidgetRefresh.h"
#include "support/RunTask.h"
#include "widgets/shared/SnapshotCodec.h"
#include "widgets/shared/SnapshotKeys.h"
#include "widgets/shared/WidgetSnapshotStore.h"

#include <gtest/gtest.h>

using namespace pellory;
using pellory::test::FakeRender;
using pellory::test::RenderWorld;
using pellory::test::runTask;
using Snapshot = widgets::RenderServicesSnapshot;

namespace {

const QDateTime kNow(QDate(2025, 1, 2), QTime(3, 4, 5), Qt::UTC);

void load(RenderWorld& world, const QByteArrayList& services, const QByteArray& serviceId, const QByteArrayList& deploys)
{
    world.fake.script("GET", "/v1/services", FakeRender::json(FakeRender::page("service", services)));
    runTask(world.client->fetchServices());
    world.fake.script("GET", "/v1/services/" + serviceId + "/deploys", FakeRender::json(FakeRender::page("deploy", deploys)));
    runTask(world.client->fetchRecentDeploys());
}

} // namespace

TEST(RenderSnapshot, NotConnectedGivesZerosWhateverTheClientHolds)
{
    RenderWorld world({{QStringLiteral("c-1"), false, QStringLiteral("rnd_key")}});
    const Snapshot snapshot = render::renderServicesSnapshot(*world.client, kNow);
    EXPECT_EQ(snapshot, (Snapshot{0, 0, {}, {}, {}, {}, false, kNow}));
}

TEST(RenderSnapshot, ConnectedWithNothingLoaded)
{
    RenderWorld world;
    EXPECT_EQ(render::renderServicesSnapshot(*world.client, kNow), (Snapshot{0, 0, {}, {}, {}, {}, true, kNow}));
}

TEST(RenderSnapshot, CountsAndListsFailedServicesOnce)
{
    RenderWorld world;
    load(world,
         {FakeRender::service("s1", "api", "private_service"), FakeRender::service("s2", "site", "static_site"),
          FakeRender::service("s3", "a"), FakeRender::service("s4", "b"), FakeRender::service("s5", "c"),
          FakeRender::service("s6", "held", "web_service", "suspended")},
         "s1",
         {FakeRender::deploy("d3", "live", "2025-01-02T03:00:05.678Z"), FakeRender::deploy("d2", "build_failed", "2025-01-01T00:00:00Z"),
          FakeRender::deploy("d1", "update_failed", "2024-12-31T00:00:00Z")});
    const Snapshot snapshot = render::renderServicesSnapshot(*world.client, kNow);
    EXPECT_EQ(snapshot.runningCount, 5);
    EXPECT_EQ(snapshot.totalCount, 6);
    EXPECT_EQ(snapshot.failedServices, (QList<Snapshot::FailedServiceItem>{{"s1", "api", "Private"}}));
    EXPECT_EQ(snapshot.latestDeployProject, "api");
    EXPECT_EQ(snapshot.latestDeployStatus, "live");
    EXPECT_EQ(snapshot.latestDeployTimeAgo, "3m ago") << "3m 59.3s, truncated";
}

struct AgoCase {
    qint64 secondsAgo;
    const char* text;
};

class RenderSnapshotAgo : public testing::TestWithParam<AgoCase> {};

TEST_P(RenderSnapshotAgo, WordsTheNewestDeploysAge)
{
    RenderWorld world;
    const QByteArray created = kNow.addSecs(-GetParam().secondsAgo).toString(Qt::ISODate).toUtf8();
    load(world, {FakeRender::service("s1", "api")}, "s1", {FakeRender::deploy("d", "canceled", created)});
    const Snapshot snapshot = render::renderServicesSnapshot(*world.client, kNow);
    EXPECT_EQ(snapshot.latestDeployTimeAgo, GetParam().text);
    EXPECT_TRUE(snapshot.failedServices.isEmpty()) << "a canceled deploy is no failure";
}

INSTANTIATE_TEST_SUITE_P(Cases, RenderSnapshotAgo,
                         testing::Values(AgoCase{59, "just now"}, AgoCase{60, "1m ago"}, AgoCase{3599, "59m ago"},
                                         AgoCase{3600, "1h ago"}, AgoCase{86399, "23h ago"}, AgoCase{86400, "1d ago"},
                                         AgoCase{-300, "just now"}));

TEST(RenderSnapshot, AnUnreadableCreationTimeLeavesOnlyTheAgeEmpty)
{
    RenderWorld world;
    load(world, {FakeRender::service("s1", "api")}, "s1", {FakeRender::deploy("d", "build_in_progress", "yesterday")});
    const Snapshot snapshot = render::renderServicesSnapshot(*world.client, kNow);
    EXPECT_EQ(snapshot.latestDeployProject, "api");
    EXPECT_EQ(snapshot.latestDeployStatus, "build_in_progress");
    EXPECT_EQ(snapshot.latestDeployTimeAgo, "");
}

TEST(RenderSnapshotJson, AnEmptyObjectDecodesToZerosAndTheTimeOfReading)
{
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
    const auto decoded = widgets::decodeSnapshot<Snapshot>("{}");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->runningCount, 0);
    EXPECT_TRUE(decoded->failedServices.isEmpty());
    EXPECT_EQ(decoded->latestDeployTimeAgo, "");
    EXPECT_FALSE(decoded->isConnected);
    EXPECT_GE(decoded->generatedAt, before);
}

TEST(RenderSnapshotJson, ItemsNeedIdAndNameButNotType)
{
    const auto decoded = widgets::decodeSnapshot<Snapshot>(R"({"failedServices":[{"id":"s1","name":"api"}]})");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->failedServices.first().type, "Web");
    EXPECT_FALSE(widgets::decodeSnapshot<Snapshot>(R"({"failedServices":[{"id":"s1"}]})"));
    EXPECT_FALSE(widgets::decodeSnapshot<Snapshot>(R"({"runningCount":"5"})"));
}

TEST(RenderSnapshotJson, SavesThroughTheStoreAndReadsBackTheSame)
{
    pellory::test::ScratchDir dir;
    widgets::WidgetSnapshotStore::setSuiteFilePath(dir.filePath(QStringLiteral("suite.ini")));
    RenderWorld world;
    load(world, {FakeRender::service("s1", "api")}, "s1", {FakeRender::deploy("d", "build_failed", "2025-01-02T02:04:05Z")});
    render::refreshRenderSnapshot(*world.client, kNow.addMSecs(250));
    const auto stored = widgets::WidgetSnapshotStore::read<Snapshot>(QString(widgets::SnapshotKey::renderServices));
    widgets::WidgetSnapshotStore::setSuiteFilePath({});
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, render::renderServicesSnapshot(*world.client, kNow.addMSecs(250)));
    EXPECT_EQ(stored->latestDeployTimeAgo, "1h ago");
    const auto json = Snapshot::placeholder().toJson();
    EXPECT_EQ(json.size(), 8);
    EXPECT_EQ(json.value("failedServices").toArray().first().toObject().value("type").toString(), "Worker");
    EXPECT_TRUE(json.value("generatedAt").isDouble());
}
