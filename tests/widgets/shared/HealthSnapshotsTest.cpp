// The Supabase and Firebase health snapshot records: JSON form and derived values.

#include "core/time/Clock.h"
#include "widgets/shared/HealthSnapshots.h"
#include "widgets/shared/SnapshotCodec.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

using namespace pellory;
using namespace pellory::widgets;

namespace {

const QDateTime at2001Plus60(QDate(2001, 1, 1), QTime(0, 1), Qt::UTC);

template <class T>
std::optional<T> decodeText(const QByteArray& json)
{
    return decodeSnapshot<T>(json);
}

} // namespace

TEST(SupabaseHealthSnapshot, RoundTripsAllNineMembersWithDatesSince2001)
{
    const SupabaseHealthSnapshot snapshot{true, 23, 100, 4.2, 8.0, 12, 1, true, at2001Plus60};
    const QJsonObject json = snapshot.toJson();
    EXPECT_EQ(json.keys().size(), 9);
    EXPECT_EQ(json.value("generatedAt").toDouble(), 60.0);
    const auto back = decodeSnapshot<SupabaseHealthSnapshot>(QJsonDocument(json).toJson());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, snapshot);
}

TEST(SupabaseHealthSnapshot, EveryMemberIsRequired)
{
    const QJsonObject full = SupabaseHealthSnapshot{true, 1, 100, 0, 8, 0, 0, true, at2001Plus60}.toJson();
    for (const QString& key : full.keys()) {
        QJsonObject missing = full;
        missing.remove(key);
        EXPECT_FALSE(decodeSnapshot<SupabaseHealthSnapshot>(QJsonDocument(missing).toJson()).has_value()) << key.toStdString();
    }
    QJsonObject textDate = full;
    textDate.insert("generatedAt", "2001-01-01T00:01:00Z");
    EXPECT_FALSE(decodeSnapshot<SupabaseHealthSnapshot>(QJsonDocument(textDate).toJson()).has_value());
    EXPECT_TRUE(decodeText<SupabaseHealthSnapshot>(R"({"isHealthy":true,"activeConnections":1,"maxConnections":100,"storageUsedGb":0,
        "storageQuotaGb":8,"authUsersLast24h":0,"functionErrors":0,"isConnected":true,"generatedAt":1})").has_value());
}

TEST(SupabaseHealthSnapshot, FractionsAndConnectionColours)
{
    SupabaseHealthSnapshot s = SupabaseHealthSnapshot::placeholder();
    EXPECT_DOUBLE_EQ(s.connectionPercent(), 0.23);
    EXPECT_DOUBLE_EQ(s.storagePercent(), 0.525);
    for (const auto& [active, hex] : {std::pair{80, "#EF4444"}, std::pair{79, "#F59E0B"}, std::pair{60, "#F59E0B"},
                                      std::pair{59, "#22C55E"}}) {
        s.activeConnections = active;
        EXPECT_EQ(s.connectionColorHex(), QString::fromLatin1(hex)) << active;
    }
    s.maxConnections = 0;
    EXPECT_EQ(s.connectionColorHex(), QStringLiteral("#22C55E"));
    EXPECT_EQ(s.connectionPercent(), 0.0);
}

TEST(FirebaseHealthSnapshot, RoundTripsAndRequiresEveryMember)
{
    const FirebaseHealthSnapshot snapshot{33.5, "ACTIVE", 2, 0, 10, true, at2001Plus60};
    const QJsonObject json = snapshot.toJson();
    EXPECT_EQ(json.keys().size(), 7);
    EXPECT_EQ(json.value("generatedAt").toDouble(), 60.0);
    EXPECT_EQ(decodeSnapshot<FirebaseHealthSnapshot>(QJsonDocument(json).toJson()), snapshot);
    QJsonObject missing = json;
    missing.remove("firestoreOpsPercent");
    EXPECT_FALSE(decodeSnapshot<FirebaseHealthSnapshot>(QJsonDocument(missing).toJson()).has_value());
}

TEST(FirebaseHealthSnapshot, StatusAndFunctionColours)
{
    FirebaseHealthSnapshot s = FirebaseHealthSnapshot::placeholder();
    EXPECT_EQ(s.totalAuthUsers, 3842);
    for (const auto& [status, hex] : {std::pair{"ACTIVE", "#22C55E"}, std::pair{"degraded", "#F59E0B"},
                                      std::pair{"Down", "#EF4444"}, std::pair{"", "#6B7280"}}) {
        s.hostingStatus = QString::fromLatin1(status);
        EXPECT_EQ(s.hostingStatusColorHex(), QString::fromLatin1(hex)) << status;
    }
    for (const auto& [rate, hex] : {std::pair{100.0 / 3.0, "#EF4444"}, std::pair{5.0, "#F59E0B"}, std::pair{1.0, "#22C55E"}}) {
        s.functionsErrorRatePercent = rate;
        EXPECT_EQ(s.functionsHealthColorHex(), QString::fromLatin1(hex)) << rate;
    }
}
