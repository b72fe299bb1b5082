// The PostHog feature-flags widget's record: strict members, dates as
// seconds since 2001, and the placeholder's round trip.
#include "widgets/shared/PostHogFlagsSnapshot.h"
#include "widgets/shared/SnapshotCodec.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace pellory;
using widgets::PostHogFlagsSnapshot;

namespace {

QJsonObject encoded(const PostHogFlagsSnapshot& snapshot)
{
    const auto bytes = widgets::encodeSnapshot(snapshot);
    EXPECT_TRUE(bytes.has_value());
    return QJsonDocument::fromJson(bytes.value_or(QByteArray())).object();
}

bool decodes(const QJsonObject& object)
{
    return widgets::decodeSnapshot<PostHogFlagsSnapshot>(QJsonDocument(object).toJson()).has_value();
}

} // namespace

TEST(PostHogFlagsSnapshot, GeneratedAtIsSecondsSince2001)
{
    PostHogFlagsSnapshot snapshot;
    snapshot.generatedAt = QDateTime(QDate(2001, 1, 1), QTime(0, 1), Qt::UTC);
    QJsonObject object = encoded(snapshot);
    EXPECT_EQ(object.value("generatedAt").toDouble(), 60.0);
    EXPECT_EQ(object.value("flagsInProduction").toArray().size(), 0);
    EXPECT_EQ(object.keys().size(), 6);
    snapshot.generatedAt = QDateTime(QDate(2000, 12, 31), QTime(23, 59), Qt::UTC);
    EXPECT_EQ(encoded(snapshot).value("generatedAt").toDouble(), -60.0);

    object.insert("generatedAt", "2001-01-01T00:01:00Z");
    EXPECT_FALSE(decodes(object));
}

TEST(PostHogFlagsSnapshot, PlaceholderRoundTrips)
{
    const PostHogFlagsSnapshot placeholder = PostHogFlagsSnapshot::placeholder();
    const auto bytes = widgets::encodeSnapshot(placeholder);
    ASSERT_TRUE(bytes);
    const auto back = widgets::decodeSnapshot<PostHogFlagsSnapshot>(*bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->activeCount, 8);
    EXPECT_EQ(back->totalCount, 12);
    EXPECT_EQ(back->runningExperiments, 2);
    EXPECT_TRUE(back->isConnected);
    EXPECT_EQ(back->generatedAt, placeholder.generatedAt);
    ASSERT_EQ(back->flagsInProduction.size(), 3);
    EXPECT_EQ(back->flagsInProduction.at(2).key, "beta-checkout");
    EXPECT_EQ(back->flagsInProduction.at(2).rolloutPercent, 10);
    EXPECT_EQ(back->flagsInProduction.at(0).id, "1");
}

TEST(PostHogFlagsSnapshot, AnyMissingOrMistypedMemberFailsTheWhole)
{
    const QJsonObject good = encoded(PostHogFlagsSnapshot::placeholder());
    ASSERT_TRUE(decodes(good));
    QJsonObject noConnection = good;
    noConnection.remove("isConnected");
    EXPECT_FALSE(decodes(noConnection));
    QJsonObject numericId = good;
    QJsonArray items = numericId.value("flagsInProduction").toArray();
    QJsonObject first = items.at(0).toObject();
    first.insert("id", 1);
    items.replace(0, first);
    numericId.insert("flagsInProduction", items);
    EXPECT_FALSE(decodes(numericId));
    QJsonObject wholeDouble = good;
    wholeDouble.insert("activeCount", 8.0);
    EXPECT_TRUE(decodes(wholeDouble));
    wholeDouble.insert("activeCount", 8.5);
    EXPECT_FALSE(decodes(wholeDouble));
}
