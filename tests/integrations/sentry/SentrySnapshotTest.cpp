// The Sentry error pulse and release health snapshots: built from the
// client's loaded state, their display values and their strict JSON form.
#include "SentryTestWorld.h"

#include "integrations/sentry/SentryWidgetRefresh.h"
#include "support/RunTask.h"
#include "widgets/shared/SnapshotCodec.h"

#include <gtest/gtest.h>

using namespace pellory;
using pellory::test::FakeSentry;
using pellory::test::SentryWorld;
using pellory::test::runTask;
using Pulse = widgets::SentryErrorPulseSnapshot;
using Release = widgets::SentryReleaseHealthSnapshot;

namespace {
const QDateTime kNow(QDate(2024, 6, 1), QTime(12, 0), Qt::UTC);
}

TEST(SentrySnapshot, BeforeAnyLoadAConnectedAccountShowsAFullRate)
{
    SentryWorld world;
    const Pulse pulse = sentry::sentryErrorPulseSnapshot(*world.client, kNow);
    EXPECT_EQ(pulse, (Pulse{0, 0, 0, 1.0, 0, std::nullopt, true, kNow}));
    EXPECT_EQ(pulse.crashFreePercent(), "100.0%");
    EXPECT_EQ(pulse.crashFreeColorHex(), "#22C55E");
    EXPECT_EQ(sentry::sentryReleaseHealthSnapshot(*world.client, kNow), (Release{"", 1.0, 0, 0, true, kNow}));
}

TEST(SentrySnapshot, CountsUnresolvedIssuesByLevel)
{
    SentryWorld world;
    world.fake.script("issues/", FakeSentry::json('[' + FakeSentry::issue("1", "fatal", "resolved") + ','
                                                  + FakeSentry::issue("2", "info", "unresolved", "\"12k\"") + ','
                                                  + FakeSentry::issue("3", "fatal") + ',' + FakeSentry::issue("4", "warning") + ','
                                                  + FakeSentry::issue("5", "error") + ']'));
    world.fake.script("releases/", FakeSentry::json('[' + FakeSentry::release("2.0.0+build", 4, R"J("shortVersion":"2.0.0")J") + ','
                                                    + FakeSentry::release("1.9.0", 1) + ']'));
    world.fake.script("sessions/", FakeSentry::json(R"J({"groups":[{"totals":{"crash_free_rate(session)":0.9949}}]})J"));
    runTask(world.client->fetchIssues());
    runTask(world.client->fetchReleases());
    runTask(world.client->fetchSessionHealth());
    const Pulse pulse = sentry::sentryErrorPulseSnapshot(*world.client, kNow);
    EXPECT_EQ(pulse.unresolvedFatal, 1);
    EXPECT_EQ(pulse.unresolvedError, 1);
    EXPECT_EQ(pulse.unresolvedWarning, 1);
    ASSERT_TRUE(pulse.topError);
    EXPECT_EQ(*pulse.topError, (Pulse::TopErrorItem{"Error 2", 0, 3})) << "the first unresolved issue, info or not";
    EXPECT_EQ(pulse.crashFreeSessionRate, 0.9949);
    const Release release = sentry::sentryReleaseHealthSnapshot(*world.client, kNow);
    EXPECT_EQ(release.latestVersion, "2.0.0");
    EXPECT_EQ(release.issuesIntroduced, 4);
}

TEST(SentrySnapshot, DisconnectedStillReadsTheClient)
{
    SentryWorld world({{QStringLiteral("s-1"), false, SentryWorld::usual()}});
    EXPECT_FALSE(sentry::sentryErrorPulseSnapshot(*world.client, kNow).isConnected);
}

TEST(SentrySnapshot, CrashFreeColoursAndPercents)
{
    const std::pair<double, const char*> colours[] = {{0.995, "#22C55E"}, {0.9949, "#F59E0B"}, {0.99, "#F59E0B"},
                                                      {0.9899, "#EF4444"}, {std::nan(""), "#EF4444"}};
    for (const auto& [rate, hex] : colours)
        EXPECT_EQ(widgets::sentryCrashFreeColorHex(rate), hex) << rate;
    EXPECT_EQ(widgets::sentryCrashFreePercent(0.99949), "99.9%");
    EXPECT_EQ(widgets::sentryCrashFreePercent(0.997), "99.7%");
    EXPECT_EQ(Release::placeholder().adoptionPercent(), "78%");
}

TEST(SentrySnapshotJson, TopErrorIsOptionalButTheRestIsRequired)
{
    const Pulse pulse{1, 2, 3, 0.99, 0, std::nullopt, true, kNow.addMSecs(500)};
    const auto bytes = widgets::encodeSnapshot(pulse);
    ASSERT_TRUE(bytes);
    EXPECT_FALSE(bytes->contains("topError"));
    EXPECT_EQ(widgets::decodeSnapshot<Pulse>(*bytes), pulse);
    QJsonObject missing = pulse.toJson();
    missing.remove("newIssuesLastHour");
    EXPECT_FALSE(widgets::decodeSnapshot<Pulse>(QJsonDocument(missing).toJson()));
    QJsonObject badTop = Pulse::placeholder().toJson();
    badTop.insert("topError", QJsonObject{{"title", "x"}, {"count", 1}});
    EXPECT_FALSE(widgets::decodeSnapshot<Pulse>(QJsonDocument(badTop).toJson()));
    const Release release = Release::placeholder();
    EXPECT_EQ(widgets::decodeSnapshot<Release>(*widgets::encodeSnapshot(release)), release);
}
