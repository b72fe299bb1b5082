#include "widgets/shared/SnapshotCodec.h"
#include "widgets/shared/WeeklyInsightSnapshot.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <string>

using namespace Qt::StringLiterals;

namespace pellory::widgets {
namespace {

struct MrrCase {
    double delta;
    const char* text;
    const char* color;
};

class WeeklyMrrDeltaTest : public ::testing::TestWithParam<MrrCase> {};

TEST_P(WeeklyMrrDeltaTest, FormatsAndColours)
{
    WeeklyInsightSnapshot snapshot;
    snapshot.mrrDelta = GetParam().delta;
    EXPECT_EQ(snapshot.formattedMrrDelta(), QString::fromUtf8(GetParam().text));
    EXPECT_EQ(snapshot.mrrDeltaColorHex(), QString::fromUtf8(GetParam().color));
}

INSTANTIATE_TEST_SUITE_P(Deltas, WeeklyMrrDeltaTest,
                         ::testing::Values(MrrCase{270, "+$270", "#22C55E"}, MrrCase{1500, "+$1.5k", "#22C55E"},
                                           MrrCase{999.6, "+$1000", "#22C55E"}, MrrCase{1000, "+$1.0k", "#22C55E"},
                                           MrrCase{0, "+$0", "#22C55E"}, MrrCase{-50, "$-50", "#EF4444"},
                                           MrrCase{-999, "$-999", "#EF4444"}, MrrCase{-2500, "$-2.5k", "#EF4444"}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(WeeklyInsightSnapshotTest, AbsentDeltasHaveNoTextOrColour)
{
    WeeklyInsightSnapshot snapshot;
    EXPECT_EQ(snapshot.formattedMrrDelta(), std::nullopt);
    EXPECT_EQ(snapshot.mrrDeltaColorHex(), std::nullopt);
    EXPECT_EQ(snapshot.errorDeltaColorHex(), std::nullopt);
    snapshot.errorCountDelta = 0;
    EXPECT_EQ(snapshot.errorDeltaColorHex(), u"#22C55E"_s);
    snapshot.errorCountDelta = 1;
    EXPECT_EQ(snapshot.errorDeltaColorHex(), u"#EF4444"_s);
}

TEST(WeeklyInsightSnapshotTest, AbsentFiguresAreLeftOutAndReadBack)
{
    WeeklyInsightSnapshot snapshot;
    snapshot.agentSpendThisWeek = 2.5;
    snapshot.generatedAt = QDateTime(QDate(2001, 1, 1), QTime(0, 1), QTimeZone::utc());
    const QJsonObject json = snapshot.toJson();
    EXPECT_EQ(json.keys(), (QStringList{u"agentSpendThisWeek"_s, u"aiOneLiner"_s, u"generatedAt"_s, u"weekLabel"_s}));
    EXPECT_EQ(json.value(u"generatedAt"_s).toDouble(), 60.0);
    const auto back = decodeSnapshot<WeeklyInsightSnapshot>(QJsonDocument(json).toJson());
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, snapshot);
}

TEST(WeeklyInsightSnapshotTest, NullDeltaReadsAsNoneAndAMissingRequiredKeyFails)
{
    QJsonObject json = WeeklyInsightSnapshot::placeholder().toJson();
    EXPECT_EQ(json.value(u"prsMerged"_s).toInteger(), 9);
    json.insert(u"mrrDelta"_s, QJsonValue::Null);
    const auto decoded = decodeSnapshot<WeeklyInsightSnapshot>(QJsonDocument(json).toJson());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->mrrDelta, std::nullopt);
    EXPECT_EQ(decoded->errorCountDelta, -12);

    json.remove(u"aiOneLiner"_s);
    EXPECT_FALSE(decodeSnapshot<WeeklyInsightSnapshot>(QJsonDocument(json).toJson()));
}

} // namespace
} // namespace pellory::widgets
