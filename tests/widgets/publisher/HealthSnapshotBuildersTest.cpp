// Building the health snapshots from what the services hold.

#include "core/time/Clock.h"
#include "integrations/firebase/FirebaseService.h"
#include "support/ScratchDir.h"
#include "support/supabase/SupabaseWorld.h"
#include "widgets/publisher/HealthSnapshotBuilders.h"
#include "widgets/shared/SnapshotKeys.h"
#include "widgets/shared/WidgetSnapshotStore.h"

#include <gtest/gtest.h>

using namespace pellory;
using namespace pellory::widgets;

namespace {

const QDateTime now(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC);

data::SupabaseEdgeFunction edgeFunction(std::optional<QString> status)
{
    data::SupabaseEdgeFunction f;
    f.id = f.slug = QStringLiteral("f");
    f.status = std::move(status);
    return f;
}

data::SupabaseAuthUser userCreated(qint64 secondsAgo)
{
    data::SupabaseAuthUser u;
    u.id = QStringLiteral("u");
    u.createdAt = now.addSecs(-secondsAgo);
    return u;
}

} // namespace

TEST(HealthSnapshotBuilders, SupabaseDisconnectedIsTheFixedRecord)
{
    const auto s = buildSupabaseHealthSnapshot(false, {{"auth", "UNHEALTHY"}}, {userCreated(1)}, {edgeFunction({})}, now);
    EXPECT_EQ(s, (SupabaseHealthSnapshot{false, 0, 100, 0.0, 8.0, 0, 0, false, now}));
}

TEST(HealthSnapshotBuilders, SupabaseConnectedCountsErrorsAndNewUsers)
{
    const auto healthy = buildSupabaseHealthSnapshot(true, {}, {userCreated(86400), userCreated(86399)},
                                                     {edgeFunction({}), edgeFunction("ACTIVE"), edgeFunction("active")}, now);
    EXPECT_TRUE(healthy.isHealthy);
    EXPECT_EQ(healthy.activeConnections, 0);
    EXPECT_EQ(healthy.authUsersLast24h, 1);
    EXPECT_EQ(healthy.functionErrors, 2);
    EXPECT_TRUE(healthy.isConnected);
    const auto comingUp = buildSupabaseHealthSnapshot(true, {{"auth", "ACTIVE_HEALTHY"}, {"rest", "COMING_UP"}}, {}, {}, now);
    EXPECT_FALSE(comingUp.isHealthy);
}

TEST(HealthSnapshotBuilders, FirebaseFromTheClientsMemory)
{
    firebase::FirebaseService service({});
    firebase::FirebaseService::Sections sections;
    for (int i = 0; i < 3; ++i) {
        firebase::CloudFunction f;
        f.name = QStringLiteral("f%1").arg(i);
        f.state = i == 0 ? QStringLiteral("FAILED") : QStringLiteral("ACTIVE");
        sections.functions.append(f);
    }
    sections.hostingSites = {firebase::FirebaseHostingSite{"s", {}, {}}};
    for (const qint64 hoursAgo : {23, 25}) {
        firebase::FirebaseAuthUser user;
        user.localId = QString::number(hoursAgo);
        user.createdAt = QString::number(now.addSecs(-hoursAgo * 3600).toMSecsSinceEpoch());
        sections.authUsers.append(user);
    }
    firebase::FirebaseAuthUser unreadable;
    unreadable.localId = QStringLiteral("x");
    unreadable.createdAt = QStringLiteral("soon");
    sections.authUsers.append(unreadable);
    sections.authSummary.totalUsers = 3;
    service.setSections(sections);

    const auto s = buildFirebaseHealthSnapshot(true, service, now);
    EXPECT_NEAR(s.functionsErrorRatePercent, 100.0 / 3.0, 1e-9);
    EXPECT_EQ(s.functionsHealthColorHex(), QStringLiteral("#EF4444"));
    EXPECT_EQ(s.hostingStatus, QStringLiteral("ACTIVE"));
    EXPECT_EQ(s.newAuthUsersToday, 1);
    EXPECT_EQ(s.totalAuthUsers, 3);
    EXPECT_EQ(s.firestoreOpsPercent, 0.0);

    const auto off = buildFirebaseHealthSnapshot(false, service, now);
    EXPECT_EQ(off, (FirebaseHealthSnapshot{0.0, "UNKNOWN", 0, 0.0, 0, false, now}));
    firebase::FirebaseService empty({});
    EXPECT_EQ(buildFirebaseHealthSnapshot(true, empty, now).functionsErrorRatePercent, 0.0);
}

TEST(HealthSnapshotBuilders, PublishingWritesTheSharedSuiteFromTheRegistrysMemory)
{
    test::ScratchDir scratch;
    WidgetSnapshotStore::setSuiteFilePath(scratch.path() + QStringLiteral("/group.ini"));
    const time::ManualClock clock(now);
    const time::ClockOverride pinned(clock);
    test::SupabaseWorld world(scratch.path(), {});
    world.serveUserCount(4321);
    world.serveFunctions(R"([{"id":"a","slug":"a","version":1,"status":"ACTIVE","created_at":"2026-03-01T00:00:00Z","updated_at":"2026-03-01T00:00:00Z"},
                             {"id":"b","slug":"b","version":1,"created_at":"2026-03-01T00:00:00Z","updated_at":"2026-03-01T00:00:00Z"}])");
    world.load("userCount");
    world.load("functions");
    ASSERT_EQ(world.registry().supabaseUserCount(), 4321);

    publishSupabaseHealth(world.registry());
    const auto stored = WidgetSnapshotStore::read<SupabaseHealthSnapshot>(QString(SnapshotKey::supabaseHealth));
    ASSERT_TRUE(stored.has_value());
    EXPECT_TRUE(stored->isConnected);
    EXPECT_TRUE(stored->isHealthy);
    // The user total is no connection count.
    EXPECT_EQ(stored->activeConnections, 0);
    EXPECT_EQ(stored->functionErrors, 1);
    EXPECT_EQ(stored->generatedAt, now);

    firebase::FirebaseService service({});
    publishFirebaseHealth(world.registry(), service);
    const auto firebaseStored = WidgetSnapshotStore::read<FirebaseHealthSnapshot>(QString(SnapshotKey::firebaseHealth));
    ASSERT_TRUE(firebaseStored.has_value());
    EXPECT_FALSE(firebaseStored->isConnected); // no Firebase connection in this registry
    WidgetSnapshotStore::setSuiteFilePath({});
}
