// The morning-briefing widget's record: four required keys, dates counted
// from 2001, the sample brief and the widget's time text.
#include "widgets/shared/MorningBriefingSnapshot.h"
#include "widgets/shared/SnapshotCodec.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace pellory;
using widgets::MorningBriefingSnapshot;

TEST(MorningBriefingSnapshot, AnEmptyBriefWritesEmptyTextsAndStale)
{
    MorningBriefingSnapshot snapshot{{}, {}, QDateTime(QDate(2001, 1, 1), QTime(0, 1), Qt::UTC), true};
    const auto bytes = widgets::encodeSnapshot(snapshot);
    ASSERT_TRUE(bytes.has_value());
    const QJsonObject object = QJsonDocument::fromJson(*bytes).object();
    EXPECT_EQ(object.keys(), (QStringList{"generatedAt", "isStale", "summary", "topActionItems"}));
    EXPECT_EQ(object.value("summary"), QJsonValue(QString()));
    EXPECT_EQ(object.value("topActionItems"), QJsonValue(QJsonArray()));
    EXPECT_EQ(object.value("isStale"), QJsonValue(true));
    EXPECT_EQ(object.value("generatedAt"), QJsonValue(60.0));
    EXPECT_EQ(widgets::decodeSnapshot<MorningBriefingSnapshot>(*bytes), snapshot);
}

TEST(MorningBriefingSnapshot, EveryKeyIsRequired)
{
    const auto bytes = widgets::encodeSnapshot(MorningBriefingSnapshot::placeholder());
    ASSERT_TRUE(bytes.has_value());
    for (const char* key : {"summary", "topActionItems", "generatedAt", "isStale"}) {
        SCOPED_TRACE(key);
        QJsonObject object = QJsonDocument::fromJson(*bytes).object();
        object.remove(QLatin1String(key));
        EXPECT_FALSE(widgets::decodeSnapshot<MorningBriefingSnapshot>(QJsonDocument(object).toJson()).has_value());
    }
    EXPECT_EQ(widgets::decodeSnapshot<MorningBriefingSnapshot>(*bytes), MorningBriefingSnapshot::placeholder());
}

TEST(MorningBriefingSnapshot, ThePlaceholderIsFreshAtNineToday)
{
    const auto sample = MorningBriefingSnapshot::placeholder();
    EXPECT_FALSE(sample.isStale);
    EXPECT_EQ(sample.topActionItems.size(), 3);
    EXPECT_EQ(sample.topActionItems.first(), "Review PR #234: Add user authentication flow");
    EXPECT_EQ(sample.generatedAt.toLocalTime().time(), QTime(9, 0));
    EXPECT_EQ(sample.generatedAt.toLocalTime().date(), QDate::currentDate());
}

TEST(MorningBriefingSnapshot, TheTimeReadsInTwelveHours)
{
    MorningBriefingSnapshot snapshot;
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    snapshot.generatedAt = QDateTime(QDate(2026, 3, 2), QTime(9, 5));
    EXPECT_EQ(snapshot.formattedTime(english), "9:05 AM");
    snapshot.generatedAt = QDateTime(QDate(2026, 3, 2), QTime(21, 40));
    EXPECT_EQ(snapshot.formattedTime(english), "9:40 PM");
}
