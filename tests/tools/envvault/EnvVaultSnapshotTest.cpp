#include "tools/envvault/EnvVaultSnapshot.h"
#include "widgets/shared/SnapshotCodec.h"

#include <gtest/gtest.h>

using namespace pellory;
using data::EnvVaultEntry;
using data::VaultEnvironment;

namespace {

const QDateTime now = QDateTime::fromString(QStringLiteral("2026-03-04T05:06:07Z"), Qt::ISODate);

EnvVaultEntry updated(VaultEnvironment environment, qint64 secondsAgo)
{
    EnvVaultEntry entry;
    entry.environment = environment;
    entry.updatedAt = now.addSecs(-secondsAgo);
    return entry;
}

} // namespace

TEST(EnvVaultSnapshotBuilder, AnEmptyVaultHasNoLastAccessAndAnEmptyBreakdown)
{
    const auto snapshot = envvault::buildStatusSnapshot({}, now);
    EXPECT_EQ(snapshot.totalSecrets, 0);
    EXPECT_EQ(snapshot.staleCount, 0);
    const QByteArray bytes = *widgets::encodeSnapshot(snapshot);
    EXPECT_TRUE(bytes.contains(R"("environmentBreakdown":{})")) << bytes.constData();
    EXPECT_FALSE(bytes.contains("lastAccessedAt"));
}

TEST(EnvVaultSnapshotBuilder, StaleAfterNinetyDaysAndCountsPerEnvironment)
{
    const qint64 day = 86400;
    const auto snapshot = envvault::buildStatusSnapshot(
        {updated(VaultEnvironment::staging, 89 * day), updated(VaultEnvironment::staging, 91 * day),
         updated(VaultEnvironment::staging, 90 * day), updated(VaultEnvironment::custom, 3600)},
        now);
    EXPECT_EQ(snapshot.totalSecrets, 4);
    EXPECT_EQ(snapshot.staleCount, 1); // exactly at the bound is not stale
    EXPECT_EQ(snapshot.environmentBreakdown,
              (QMap<QString, qint64>{{QStringLiteral("staging"), 3}, {QStringLiteral("custom"), 1}}));
    EXPECT_EQ(snapshot.lastAccessedAt, now.addSecs(-3600));
    EXPECT_FALSE(snapshot.isLocked);
    EXPECT_EQ(snapshot.accessedToday, 0);
    EXPECT_EQ(snapshot.generatedAt, now);
}
