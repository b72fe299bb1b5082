#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace pellory::focus {

// One finished work session, kept in the small object store's
// focus_session table (one JSON payload per row).
struct FocusSession {
    QString id;
    std::optional<QString> taskId;
    QString taskTitle;
    int durationSeconds = 0;
    bool completed = false;
    QDateTime sessionDate;

    // A new record: a fresh id and the current moment.
    [[nodiscard]] static FocusSession make(std::optional<QString> taskId, QString taskTitle, int durationSeconds,
                                           bool completed);

    // Inserts the row on the open database connection `connectionName`;
    // false when the write failed.
    bool insert(const QString& connectionName) const;
    // Every stored record, oldest first.
    [[nodiscard]] static QList<FocusSession> all(const QString& connectionName);

    friend bool operator==(const FocusSession&, const FocusSession&) = default;
};

} // namespace pellory::focus
