#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

#include "core/json/JsonFwd.h"

namespace pellory::widgets {

// The focus timer widget's record under SnapshotKey::focusTimer. Only the
// widget's own start, pause and skip controls write it; the app reads
// nothing back. The two optional keys are left out when absent.
struct FocusTimerSnapshot {
    enum class SessionType { work, shortBreak, longBreak };

    bool isActive = false;
    bool isPaused = false;
    SessionType sessionType = SessionType::work;
    qint64 secondsRemaining = 0;
    qint64 totalSeconds = 0;
    std::optional<QDateTime> sessionEndDate;
    std::optional<QString> linkedTaskTitle;
    qint64 completedSessionsToday = 0;
    QDateTime generatedAt;

    // 0 without a length, else the elapsed share of it.
    [[nodiscard]] double progress() const;
    // "WORK SESSION", "SHORT BREAK", "LONG BREAK".
    [[nodiscard]] QString sessionLabel() const;
    // "#6366F1", "#22C55E", "#3B82F6".
    [[nodiscard]] QString sessionColorHex() const;
    // An active work session with 1080 of 1500 s left on "Fix auth bug",
    // three sessions done, stamped with the process clock.
    [[nodiscard]] static FocusTimerSnapshot placeholder();

    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] static FocusTimerSnapshot fromJson(const json::Value& value);
    friend bool operator==(const FocusTimerSnapshot&, const FocusTimerSnapshot&) = default;
};

} // namespace pellory::widgets
