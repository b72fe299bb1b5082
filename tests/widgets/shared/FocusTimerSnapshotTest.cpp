// The focus timer widget's record: optional keys left out, the session type
// strict, the derived progress, label and colour.
#include "widgets/shared/FocusTimerSnapshot.h"
#include "widgets/shared/SnapshotCodec.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

using namespace pellory;
using widgets::FocusTimerSnapshot;

TEST(FocusTimerSnapshot, AbsentTaskAndEndDateAreLeftOut)
{
    FocusTimerSnapshot snapshot;
    snapshot.totalSeconds = 1500;
    snapshot.secondsRemaining = 1500;
    snapshot.generatedAt = QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
    const auto bytes = widgets::encodeSnapshot(snapshot);
    ASSERT_TRUE(bytes.has_value());
    const QJsonObject object = QJsonDocument::fromJson(*bytes).object();
    EXPECT_FALSE(object.contains("linkedTaskTitle"));
    EXPECT_FALSE(object.contains("sessionEndDate"));
    EXPECT_EQ(object.value("generatedAt"), QJsonValue(0.0)) << "0 is 2001-01-01 00:00 UTC";
    EXPECT_EQ(object.value("sessionType"), QJsonValue("work"));
    EXPECT_EQ(widgets::decodeSnapshot<FocusTimerSnapshot>(*bytes), snapshot);
}

TEST(FocusTimerSnapshot, SessionTypesDecodeStrictly)
{
    QJsonObject object = QJsonDocument::fromJson(*widgets::encodeSnapshot(FocusTimerSnapshot::placeholder())).object();
    object["sessionType"] = "longBreak";
    const auto decoded = widgets::decodeSnapshot<FocusTimerSnapshot>(QJsonDocument(object).toJson());
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->sessionLabel(), "LONG BREAK");
    EXPECT_EQ(decoded->sessionColorHex(), "#3B82F6");
    object["sessionType"] = "break";
    EXPECT_FALSE(widgets::decodeSnapshot<FocusTimerSnapshot>(QJsonDocument(object).toJson()).has_value());
    object["sessionType"] = "work";
    object["linkedTaskTitle"] = QJsonValue::Null;
    EXPECT_TRUE(widgets::decodeSnapshot<FocusTimerSnapshot>(QJsonDocument(object).toJson()).has_value())
        << "a null optional reads as absent";
}

TEST(FocusTimerSnapshot, ProgressCountsTheElapsedShare)
{
    FocusTimerSnapshot snapshot;
    snapshot.totalSeconds = 1500;
    snapshot.secondsRemaining = 0;
    EXPECT_DOUBLE_EQ(snapshot.progress(), 1.0);
    snapshot.secondsRemaining = 1500;
    EXPECT_DOUBLE_EQ(snapshot.progress(), 0.0);
    snapshot.totalSeconds = 0;
    EXPECT_DOUBLE_EQ(snapshot.progress(), 0.0);
    const auto sample = FocusTimerSnapshot::placeholder();
    EXPECT_NEAR(sample.progress(), 0.28, 1e-9);
    EXPECT_EQ(sample.sessionLabel(), "WORK SESSION");
    EXPECT_EQ(sample.sessionEndDate, sample.generatedAt.addSecs(1080));
}
