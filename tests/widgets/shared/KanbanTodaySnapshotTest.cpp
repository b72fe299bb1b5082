// The task widget's record: dates as seconds since 2001, an absent due date
// left out, strict decoding and the priority colours.
#include "widgets/shared/KanbanTodaySnapshot.h"
#include "widgets/shared/SnapshotCodec.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace pellory;
using widgets::KanbanTodaySnapshot;

namespace {

KanbanTodaySnapshot sample()
{
    KanbanTodaySnapshot snapshot;
    snapshot.inProgress = {{"a", "Ship it", "high", "in-progress", "In Progress", std::nullopt}};
    snapshot.nextUp = {{"b", "Plan", "medium", "backlog", "backlog", QDateTime(QDate(2001, 1, 2), QTime(0, 0), Qt::UTC)}};
    snapshot.completedTodayCount = 2;
    snapshot.blockedCount = 1;
    snapshot.generatedAt = QDateTime(QDate(2001, 1, 1), QTime(0, 1), Qt::UTC);
    return snapshot;
}

} // namespace

TEST(KanbanTodaySnapshot, EncodesDatesSince2001AndLeavesOutAnAbsentDueDate)
{
    const auto bytes = widgets::encodeSnapshot(sample());
    ASSERT_TRUE(bytes.has_value());
    const QJsonObject object = QJsonDocument::fromJson(*bytes).object();
    EXPECT_EQ(object.value("generatedAt").toDouble(), 60.0);
    EXPECT_EQ(object.keys().size(), 5);
    const QJsonObject first = object.value("inProgress").toArray().at(0).toObject();
    EXPECT_FALSE(first.contains("dueDate"));
    EXPECT_EQ(object.value("nextUp").toArray().at(0).toObject().value("dueDate").toDouble(), 86400.0);
    EXPECT_EQ(widgets::decodeSnapshot<KanbanTodaySnapshot>(*bytes), sample());
}

TEST(KanbanTodaySnapshot, FailsWithoutARequiredKey)
{
    QJsonObject object = sample().toJson();
    object.remove("blockedCount");
    EXPECT_FALSE(widgets::decodeSnapshot<KanbanTodaySnapshot>(QJsonDocument(object).toJson()).has_value());
    QJsonObject item = sample().toJson();
    QJsonArray list = item.value("inProgress").toArray();
    QJsonObject task = list.at(0).toObject();
    task.remove("columnName");
    list[0] = task;
    item.insert("inProgress", list);
    EXPECT_FALSE(widgets::decodeSnapshot<KanbanTodaySnapshot>(QJsonDocument(item).toJson()).has_value());
}

TEST(KanbanTodaySnapshot, PriorityColoursIgnoreCase)
{
    KanbanTodaySnapshot::TaskItem item;
    const std::pair<const char*, const char*> cases[] = {
        {"urgent", "#EF4444"}, {"High", "#F59E0B"}, {"medium", "#6366F1"}, {"critical", "#6B7280"}, {"low", "#6B7280"}};
    for (const auto& [priority, color] : cases) {
        item.priority = priority;
        EXPECT_EQ(item.priorityColorHex(), color) << priority;
    }
    const auto placeholder = KanbanTodaySnapshot::placeholder();
    EXPECT_EQ(placeholder.inProgress.size(), 2);
    EXPECT_EQ(placeholder.nextUp.at(0).title, "Write unit tests");
}
