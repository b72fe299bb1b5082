#include "widgets/shared/KanbanTodaySnapshot.h"

#include "core/time/Clock.h"
#include "widgets/shared/SnapshotCodec.h"

using namespace Qt::StringLiterals;

namespace pellory::widgets {

QString KanbanTodaySnapshot::TaskItem::priorityColorHex() const
{
    const QString lowered = priority.toLower();
    if (lowered == u"urgent")
        return u"#EF4444"_s;
    if (lowered == u"high")
        return u"#F59E0B"_s;
    if (lowered == u"medium")
        return u"#6366F1"_s;
    return u"#6B7280"_s;
}

QJsonObject KanbanTodaySnapshot::TaskItem::toJson() const
{
    return SnapshotWriter()
        .put("id"_L1, id)
        .put("title"_L1, title)
        .put("priority"_L1, priority)
        .put("columnId"_L1, columnId)
        .put("columnName"_L1, columnName)
        .put("dueDate"_L1, dueDate)
        .take();
}

KanbanTodaySnapshot::TaskItem KanbanTodaySnapshot::TaskItem::fromJson(const json::Value& value)
{
    const SnapshotObject o(value);
    return {
        o.required<QString>("id"_L1),
        o.required<QString>("title"_L1),
        o.required<QString>("priority"_L1),
        o.required<QString>("columnId"_L1),
        o.required<QString>("columnName"_L1),
        o.optional<QDateTime>("dueDate"_L1),
    };
}

KanbanTodaySnapshot KanbanTodaySnapshot::placeholder()
{
    return {
        {{u"1"_s, u"Fix auth timeout"_s, u"urgent"_s, u"inProgress"_s, u"In Progress"_s, std::nullopt},
         {u"2"_s, u"Update API docs"_s, u"medium"_s, u"inProgress"_s, u"In Progress"_s, std::nullopt}},
        {{u"3"_s, u"Write unit tests"_s, u"high"_s, u"todo"_s, u"Todo"_s, std::nullopt}},
        3,
        1,
        time::now(),
    };
}

QJsonObject KanbanTodaySnapshot::toJson() const
{
    return SnapshotWriter()
        .put("inProgress"_L1, inProgress)
        .put("nextUp"_L1, nextUp)
        .put("completedTodayCount"_L1, completedTodayCount)
        .put("blockedCount"_L1, blockedCount)
        .put("generatedAt"_L1, generatedAt)
        .take();
}

KanbanTodaySnapshot KanbanTodaySnapshot::fromJson(const json::Value& value)
{
    const SnapshotObject o(value);
    return {
        o.required<QList<TaskItem>>("inProgress"_L1),
        o.required<QList<TaskItem>>("nextUp"_L1),
        o.required<qint64>("completedTodayCount"_L1),
        o.required<qint64>("blockedCount"_L1),
        o.required<QDateTime>("generatedAt"_L1),
    };
}

} // namespace pellory::widgets
