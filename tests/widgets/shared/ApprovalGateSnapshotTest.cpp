// The approval gate widget's record: its JSON form, the lenient item keys and
// the sample that moves with the clock.
#include "core/time/Clock.h"
#include "widgets/shared/ApprovalGateSnapshot.h"
#include "widgets/shared/SnapshotCodec.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

using namespace pellory;
using widgets::ApprovalGateSnapshot;

namespace {

std::optional<ApprovalGateSnapshot> decode(const QByteArray& bytes)
{
    return widgets::decodeSnapshot<ApprovalGateSnapshot>(bytes);
}

const QDateTime kPinned(QDate(2025, 6, 1), QTime(12, 0, 0, 250), Qt::UTC);

TEST(ApprovalGateSnapshot, PlaceholderRoundTripsWithBothItemsInOrder)
{
    time::ManualClock clock(kPinned);
    const time::ClockOverride use(clock);
    const ApprovalGateSnapshot sample = ApprovalGateSnapshot::placeholder();
    const QJsonObject json = sample.toJson();
    EXPECT_EQ(json.keys(), (QStringList{"generatedAt", "pendingApprovals"}));
    const QJsonObject first = json.value("pendingApprovals").toArray().at(0).toObject();
    EXPECT_EQ(first.keys(), (QStringList{"agentName", "id", "requestedAt", "taskDescription", "toolName"}));
    EXPECT_DOUBLE_EQ(first.value("requestedAt").toDouble(),
                     double(kPinned.addSecs(-180).toMSecsSinceEpoch() - QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch()) / 1000.0);

    const auto back = decode(json::serialize(json));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, sample);
    ASSERT_EQ(back->pendingApprovals.size(), 2);
    EXPECT_EQ(back->pendingApprovals[0].toolName, "shell_exec");
    EXPECT_EQ(back->pendingApprovals[1].agentName, "athena");
    EXPECT_EQ(back->pendingApprovals[1].requestedAt, kPinned.addSecs(-60));
}

TEST(ApprovalGateSnapshot, PlaceholderIsMadeAtEachRead)
{
    time::ManualClock clock(kPinned);
    const time::ClockOverride use(clock);
    const auto early = ApprovalGateSnapshot::placeholder();
    clock.advance(std::chrono::minutes(1));
    const auto later = ApprovalGateSnapshot::placeholder();
    EXPECT_EQ(early.pendingApprovals[0].requestedAt.secsTo(later.pendingApprovals[0].requestedAt), 60);
}

struct ItemCase {
    const char* name;
    const char* item;
    bool decodes;
    QString description;
    bool requestedNow;
};

class ApprovalGateItems : public testing::TestWithParam<ItemCase> {};

TEST_P(ApprovalGateItems, LenientAndStrictKeys)
{
    time::ManualClock clock(kPinned);
    const time::ClockOverride use(clock);
    const ItemCase& c = GetParam();
    const QByteArray bytes = QByteArray(R"({"generatedAt": 10, "pendingApprovals": [)") + c.item + "]}";
    const auto snapshot = decode(bytes);
    ASSERT_EQ(snapshot.has_value(), c.decodes);
    if (!c.decodes)
        return;
    const auto& item = snapshot->pendingApprovals.at(0);
    EXPECT_EQ(item.taskDescription, c.description);
    if (c.requestedNow)
        EXPECT_EQ(item.requestedAt, kPinned);
    else
        EXPECT_EQ(item.requestedAt, QDateTime(QDate(2001, 1, 1), QTime(0, 0, 5), Qt::UTC));
}

const ItemCase kItems[] = {
    {"complete", R"({"id":"1","toolName":"t","agentName":"a","taskDescription":"d","requestedAt":5})", true, "d", false},
    {"noDescription", R"({"id":"1","toolName":"t","agentName":"a","requestedAt":5})", true, "", false},
    {"nullDescription", R"({"id":"1","toolName":"t","agentName":"a","taskDescription":null,"requestedAt":5})", true, "", false},
    {"noRequestedAt", R"({"id":"1","toolName":"t","agentName":"a"})", true, "", true},
    {"nullRequestedAt", R"({"id":"1","toolName":"t","agentName":"a","requestedAt":null})", true, "", true},
    {"textDate", R"({"id":"1","toolName":"t","agentName":"a","requestedAt":"2025-06-01T12:00:00Z"})", false, "", false},
    {"noAgentName", R"({"id":"1","toolName":"t"})", false, "", false},
    {"noId", R"({"toolName":"t","agentName":"a"})", false, "", false},
};

INSTANTIATE_TEST_SUITE_P(Cases, ApprovalGateItems, testing::ValuesIn(kItems),
                         [](const testing::TestParamInfo<ItemCase>& info) { return std::string(info.param.name); });

TEST(ApprovalGateSnapshot, NeedsGeneratedAtEvenWithValidItems)
{
    EXPECT_FALSE(decode(R"({"pendingApprovals": [{"id":"1","toolName":"t","agentName":"a"}]})").has_value());
    EXPECT_FALSE(decode(R"({"generatedAt": 1})").has_value());
    EXPECT_TRUE(decode(R"({"generatedAt": 1, "pendingApprovals": []})").has_value());
}

} // namespace
