// The Notion widget's snapshot record and its JSON.
#include "core/time/Clock.h"
#include "widgets/shared/NotionPagesSnapshot.h"
#include "widgets/shared/SnapshotCodec.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

using namespace pellory;
using namespace pellory::widgets;

TEST(NotionPagesSnapshot, OptionalMembersAreLeftOutAndReadBackAbsent)
{
    const QDateTime edited(QDate(2024, 5, 1), QTime(10, 0), Qt::UTC);
    NotionRecentPagesSnapshot snapshot{{{"p1", "Plain", std::nullopt, "", edited, std::nullopt}}, true, edited};
    const QJsonObject json = snapshot.toJson();
    const QJsonObject page = json.value("recentPages").toArray().at(0).toObject();
    EXPECT_FALSE(page.contains("emoji"));
    EXPECT_FALSE(page.contains("pageURL"));
    EXPECT_EQ(page.value("lastEditedAt").toDouble(), edited.toSecsSinceEpoch() - 978307200.0);
    const auto decoded = decodeSnapshot<NotionRecentPagesSnapshot>(*encodeSnapshot(snapshot));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, snapshot);
    EXPECT_EQ(decoded->recentPages[0].displayEmoji(), QStringLiteral("\U0001F4C4"));
}

TEST(NotionPagesSnapshot, LenientReading)
{
    time::ManualClock clock(QDateTime(QDate(2024, 6, 1), QTime(12, 0), Qt::UTC));
    time::ClockOverride pinned(clock);
    const auto onlyPages = decodeSnapshot<NotionRecentPagesSnapshot>(R"({"recentPages":[{"id":"1","title":"T","emoji":null}]})");
    ASSERT_TRUE(onlyPages);
    EXPECT_FALSE(onlyPages->isConnected);
    EXPECT_EQ(onlyPages->generatedAt, clock.now());
    EXPECT_EQ(onlyPages->recentPages[0].workspaceName, "");
    EXPECT_EQ(onlyPages->recentPages[0].lastEditedAt, clock.now());
    EXPECT_FALSE(onlyPages->recentPages[0].emoji);
    EXPECT_FALSE(decodeSnapshot<NotionRecentPagesSnapshot>(R"({"recentPages":[{"id":"1"}]})"));
    EXPECT_FALSE(decodeSnapshot<NotionRecentPagesSnapshot>(R"({"recentPages":[{"id":"1","title":null}]})"));
    EXPECT_FALSE(decodeSnapshot<NotionRecentPagesSnapshot>(R"({"isConnected":"yes"})"));
    EXPECT_FALSE(decodeSnapshot<NotionRecentPagesSnapshot>(R"({"recentPages":[{"id":"1","title":"T","emoji":5}]})"));
}

TEST(NotionPagesSnapshot, PlaceholderRoundTripsItsEmDash)
{
    const NotionRecentPagesSnapshot placeholder = NotionRecentPagesSnapshot::placeholder();
    ASSERT_EQ(placeholder.recentPages.size(), 5);
    EXPECT_TRUE(placeholder.isConnected);
    EXPECT_EQ(placeholder.recentPages[0].emoji, QStringLiteral("\U0001F5FA\uFE0F"));
    EXPECT_EQ(placeholder.recentPages[4].lastEditedAt.secsTo(placeholder.generatedAt), 172800);
    const auto decoded = decodeSnapshot<NotionRecentPagesSnapshot>(*encodeSnapshot(placeholder));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->recentPages[1].title, QStringLiteral("Meeting Notes \u2014 Apr 3"));
    EXPECT_EQ(decoded->recentPages[1].workspaceName, "My Workspace");
}
