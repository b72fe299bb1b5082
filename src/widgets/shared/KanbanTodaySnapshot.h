#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

#include "core/json/JsonFwd.h"

namespace pellory::widgets {

// The task widget's record of today on the board, stored under
// SnapshotKey::kanbanToday. Every key is required except a task's "dueDate",
// which is left out when the task has none.
struct KanbanTodaySnapshot {
    struct TaskItem {
        QString id;
        QString title;
        QString priority; // "low", "medium", "high", "critical"; the sample also uses "urgent"
        QString columnId;
        QString columnName;
        std::optional<QDateTime> dueDate;

        // The widget's mark for the priority, whatever its case.
        [[nodiscard]] QString priorityColorHex() const;

        [[nodiscard]] QJsonObject toJson() const;
        [[nodiscard]] static TaskItem fromJson(const json::Value& value);
        friend bool operator==(const TaskItem&, const TaskItem&) = default;
    };

    QList<TaskItem> inProgress;
    QList<TaskItem> nextUp;
    qint64 completedTodayCount = 0;
    qint64 blockedCount = 0;
    QDateTime generatedAt;

    // Two in progress, one next up, 3 done today, 1 blocked; stamped with the
    // process clock at each call.
    [[nodiscard]] static KanbanTodaySnapshot placeholder();

    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] static KanbanTodaySnapshot fromJson(const json::Value& value);
    friend bool operator==(const KanbanTodaySnapshot&, const KanbanTodaySnapshot&) = default;
};

} // namespace pellory::widgets
