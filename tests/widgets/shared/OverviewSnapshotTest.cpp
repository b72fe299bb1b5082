// The overview widget's record: its seven keys, dates as seconds since 2001
// and a decoder that needs every key.
#include "core/time/Clock.h"
#include "widgets/shared/PelloryOverviewSnapshot.h"
#include "widgets/shared/SnapshotCodec.h"

#include <gtest/gtest.h>

#include <QJsonObject>

using namespace pellory;
using widgets::PelloryOverviewSnapshot;

namespace {

std::optional<PelloryOverviewSnapshot> decode(const QByteArray& bytes)
{
    return widgets::decodeSnapshot<PelloryOverviewSnapshot>(bytes);
}

std::optional<PelloryOverviewSnapshot> decode(const QJsonObject& object)
{
    return decode(json::serialize(object));
}

} // namespace

TEST(OverviewSnapshot, EncodesTheSevenKeys)
{
    const auto sample = PelloryOverviewSnapshot::sample();
    const QJsonObject json = sample.toJson();
    EXPECT_EQ(json.keys().size(), 7);
    EXPECT_TRUE(json.value("engineConnected").isBool());
    EXPECT_TRUE(json.value("engineConnected").toBool());
    EXPECT_TRUE(json.value("generatedAt").isDouble());
    EXPECT_EQ(json.value("connectedIntegrations").toInt(), 12);
    // Seconds since 2001-01-01 UTC.
    PelloryOverviewSnapshot fixed = sample;
    fixed.generatedAt = QDateTime(QDate(2001, 1, 2), QTime(0, 0, 1, 500), Qt::UTC);
    EXPECT_DOUBLE_EQ(fixed.toJson().value("generatedAt").toDouble(), 86401.5);
    EXPECT_EQ(decode(fixed.toJson()), fixed);
}

TEST(OverviewSnapshot, SampleIsStampedByTheProcessClock)
{
    const QDateTime pinned(QDate(2024, 3, 5), QTime(9, 0, 0, 125), Qt::UTC);
    time::ManualClock clock(pinned);
    const time::ClockOverride use(clock);
    EXPECT_EQ(PelloryOverviewSnapshot::sample().generatedAt, pinned);
}

TEST(OverviewSnapshot, GeneratedAtMustNameAMoment)
{
    struct Case {
        QByteArray generatedAt;
        std::optional<QDateTime> expected;
    };
    const Case cases[] = {
        {"3600", QDateTime(QDate(2001, 1, 1), QTime(1, 0), Qt::UTC)},
        {"0", QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC)},
        {"-60.5", QDateTime(QDate(2000, 12, 31), QTime(23, 58, 59, 500), Qt::UTC)},
        {"1e300", std::nullopt},
        {"-1e300", std::nullopt},
        {"null", std::nullopt},
        {"\"2001-01-01T00:00:00Z\"", std::nullopt},
    };
    for (const auto& c : cases) {
        const QByteArray json = R"({"connectedIntegrations":1,"totalIntegrations":2,"runningAgents":0,)"
                                R"("pendingApprovals":0,"criticalAlerts":0,"engineConnected":true,"generatedAt":)"
            + c.generatedAt + "}";
        const auto snapshot = decode(json);
        EXPECT_EQ(snapshot.has_value(), c.expected.has_value()) << c.generatedAt.toStdString();
        if (snapshot && c.expected)
            EXPECT_EQ(snapshot->generatedAt, *c.expected) << c.generatedAt.toStdString();
    }
}

TEST(OverviewSnapshot, DecodingNeedsEveryKeyExactly)
{
    const QJsonObject good = PelloryOverviewSnapshot::sample().toJson();
    QJsonObject missing = good;
    missing.remove("criticalAlerts");
    EXPECT_FALSE(decode(missing).has_value());
    QJsonObject extra = good;
    extra.insert("somethingElse", 1);
    EXPECT_TRUE(decode(extra).has_value());
    QJsonObject wrongCase = good;
    wrongCase.remove("engineConnected");
    wrongCase.insert("EngineConnected", true);
    EXPECT_FALSE(decode(wrongCase).has_value());
    QJsonObject wrongType = good;
    wrongType.insert("runningAgents", "3");
    EXPECT_FALSE(decode(wrongType).has_value());
    EXPECT_FALSE(decode(QByteArray("{not json")).has_value());

    PelloryOverviewSnapshot big = PelloryOverviewSnapshot::sample();
    big.connectedIntegrations = 5'000'000'000LL;
    big.criticalAlerts = -7'000'000'000LL;
    const auto bytes = widgets::encodeSnapshot(big);
    ASSERT_TRUE(bytes.has_value());
    const auto back = decode(*bytes);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->connectedIntegrations, 5'000'000'000LL);
    EXPECT_EQ(back->criticalAlerts, -7'000'000'000LL);
}
