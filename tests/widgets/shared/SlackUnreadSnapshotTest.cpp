// The Slack widget's record: all six keys always written, strict decoding
// that still ignores unknown keys, and dates counted from 2001.
#include "widgets/shared/SlackUnreadSnapshot.h"
#include "widgets/shared/SnapshotCodec.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace pellory;
using widgets::SlackUnreadSnapshot;

namespace {

SlackUnreadSnapshot sample()
{
    SlackUnreadSnapshot snapshot;
    snapshot.totalUnread = 24;
    snapshot.mentionCount = 1;
    snapshot.activeChannels = {{"C001", "general", 24, true}};
    snapshot.isConnected = true;
    snapshot.generatedAt = QDateTime(QDate(2001, 1, 1), QTime(0, 2), Qt::UTC);
    return snapshot;
}

QByteArray bytesOf(const QJsonObject& object) { return QJsonDocument(object).toJson(QJsonDocument::Compact); }

} // namespace

TEST(SlackUnreadSnapshot, NotConnectedWritesZerosAnEmptyListAndFalse)
{
    SlackUnreadSnapshot snapshot;
    snapshot.generatedAt = QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC);
    const auto bytes = widgets::encodeSnapshot(snapshot);
    ASSERT_TRUE(bytes.has_value());
    const QJsonObject object = QJsonDocument::fromJson(*bytes).object();
    EXPECT_EQ(object.keys().size(), 6);
    EXPECT_EQ(object.value("totalUnread"), QJsonValue(0));
    EXPECT_EQ(object.value("dmUnread"), QJsonValue(0));
    EXPECT_EQ(object.value("mentionCount"), QJsonValue(0));
    EXPECT_EQ(object.value("activeChannels"), QJsonValue(QJsonArray()));
    EXPECT_EQ(object.value("isConnected"), QJsonValue(false));
    EXPECT_EQ(widgets::decodeSnapshot<SlackUnreadSnapshot>(*bytes), snapshot);
}

TEST(SlackUnreadSnapshot, RoundTripsAChannelWithAllFourKeys)
{
    const auto bytes = widgets::encodeSnapshot(sample());
    ASSERT_TRUE(bytes.has_value());
    const QJsonObject channel = QJsonDocument::fromJson(*bytes).object().value("activeChannels").toArray().at(0).toObject();
    EXPECT_EQ(channel.keys(), (QStringList{"hasMention", "id", "name", "unreadCount"}));
    EXPECT_EQ(widgets::decodeSnapshot<SlackUnreadSnapshot>(*bytes), sample());
}

struct BrokenCase {
    const char* name;
    void (*spoil)(QJsonObject&);
};

class SlackUnreadSnapshotBroken : public testing::TestWithParam<BrokenCase> {};

TEST_P(SlackUnreadSnapshotBroken, FailsAsAWhole)
{
    QJsonObject object = sample().toJson();
    GetParam().spoil(object);
    EXPECT_FALSE(widgets::decodeSnapshot<SlackUnreadSnapshot>(bytesOf(object)).has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SlackUnreadSnapshotBroken,
    testing::Values(
        BrokenCase{"MissingDmUnread", [](QJsonObject& o) { o.remove("dmUnread"); }},
        BrokenCase{"NullActiveChannels", [](QJsonObject& o) { o.insert("activeChannels", QJsonValue::Null); }},
        BrokenCase{"TextCount", [](QJsonObject& o) { o.insert("totalUnread", "3"); }},
        BrokenCase{"ChannelWithoutMention",
                   [](QJsonObject& o) {
                       QJsonArray list = o.value("activeChannels").toArray();
                       QJsonObject item = list.at(0).toObject();
                       item.remove("hasMention");
                       list[0] = item;
                       o.insert("activeChannels", list);
                   }}),
    [](const testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

TEST(SlackUnreadSnapshot, IgnoresAnExtraKeyAndCountsDatesFrom2001)
{
    QJsonObject object = sample().toJson();
    object.insert("teamName", "Acme");
    object.insert("generatedAt", 0);
    const auto decoded = widgets::decodeSnapshot<SlackUnreadSnapshot>(bytesOf(object));
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->generatedAt, QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC));
    EXPECT_EQ(decoded->activeChannels, sample().activeChannels);
}

TEST(SlackUnreadSnapshot, PlaceholderHoldsThreeChannels)
{
    const auto placeholder = SlackUnreadSnapshot::placeholder();
    EXPECT_EQ(placeholder.totalUnread, 14);
    EXPECT_EQ(placeholder.dmUnread, 3);
    EXPECT_EQ(placeholder.mentionCount, 2);
    EXPECT_TRUE(placeholder.isConnected);
    ASSERT_EQ(placeholder.activeChannels.size(), 3);
    EXPECT_EQ(placeholder.activeChannels.at(1), (SlackUnreadSnapshot::ChannelItem{"2", "general", 4, true}));
}
