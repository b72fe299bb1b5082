#include "core/time/Clock.h"
#include "widgets/shared/EnvVaultStatusSnapshot.h"
#include "widgets/shared/SnapshotCodec.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

using namespace pellory;
using namespace pellory::widgets;

namespace {

std::optional<EnvVaultStatusSnapshot> read(const QByteArray& text)
{
    return decodeSnapshot<EnvVaultStatusSnapshot>(QByteArrayView(text));
}

const QByteArray complete =
    R"({"totalSecrets":2,"staleCount":1,"accessedToday":0,"isLocked":true,"lastAccessedAt":0,)"
    R"("environmentBreakdown":{"staging":2},"generatedAt":86400})";

} // namespace

TEST(EnvVaultStatusSnapshot, ReadsSecondsSince2001AndRoundTrips)
{
    const auto snapshot = read(complete);
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->lastAccessedAt, QDateTime::fromString(QStringLiteral("2001-01-01T00:00:00Z"), Qt::ISODate));
    EXPECT_EQ(snapshot->generatedAt, QDateTime::fromString(QStringLiteral("2001-01-02T00:00:00Z"), Qt::ISODate));
    EXPECT_EQ(snapshot->environmentBreakdown, (QMap<QString, qint64>{{QStringLiteral("staging"), 2}}));
    EXPECT_EQ(read(*encodeSnapshot(*snapshot)), snapshot);
}

TEST(EnvVaultStatusSnapshot, OnlyLastAccessedAtMayBeMissing)
{
    QJsonObject object = QJsonDocument::fromJson(complete).object();
    object.remove(QStringLiteral("lastAccessedAt"));
    const auto without = read(QJsonDocument(object).toJson());
    ASSERT_TRUE(without);
    EXPECT_FALSE(without->lastAccessedAt.has_value());
    EXPECT_FALSE(encodeSnapshot(*without)->contains("lastAccessedAt"));
    for (const char* key : {"totalSecrets", "staleCount", "accessedToday", "isLocked", "environmentBreakdown", "generatedAt"}) {
        QJsonObject lacking = QJsonDocument::fromJson(complete).object();
        lacking.remove(QString::fromLatin1(key));
        EXPECT_FALSE(read(QJsonDocument(lacking).toJson())) << key;
    }
}

TEST(EnvVaultStatusSnapshot, IndicatorColours)
{
    EnvVaultStatusSnapshot snapshot;
    EXPECT_EQ(snapshot.lockStatusColorHex(), QStringLiteral("#22C55E"));
    EXPECT_EQ(snapshot.staleColorHex(), QStringLiteral("#22C55E"));
    snapshot.isLocked = true;
    snapshot.staleCount = 2;
    EXPECT_EQ(snapshot.lockStatusColorHex(), QStringLiteral("#6B7280"));
    EXPECT_EQ(snapshot.staleColorHex(), QStringLiteral("#F59E0B"));
}

TEST(EnvVaultStatusSnapshot, PlaceholderIsTheFixedSample)
{
    const QDateTime now = QDateTime::fromString(QStringLiteral("2026-03-04T05:06:07Z"), Qt::ISODate);
    time::ManualClock clock(now);
    time::ClockOverride use(clock);
    const EnvVaultStatusSnapshot sample = EnvVaultStatusSnapshot::placeholder();
    EXPECT_EQ(sample.totalSecrets, 47);
    EXPECT_EQ(sample.staleCount, 3);
    EXPECT_EQ(sample.accessedToday, 5);
    EXPECT_EQ(sample.lastAccessedAt, now.addSecs(-3600));
    EXPECT_EQ(sample.environmentBreakdown.value(QStringLiteral("development")), 17);
    EXPECT_EQ(sample.generatedAt, now);
}
