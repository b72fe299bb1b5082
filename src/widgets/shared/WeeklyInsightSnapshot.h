#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

#include "core/json/JsonFwd.h"

namespace pellory::widgets {

// The weekly insight widget's record, stored under SnapshotKey::weeklyInsight.
// The commit and merged counts are absent while the report has no source for
// them; the two deltas are absent unless something measured them. Absent and
// null read the same; every other key is required.
struct WeeklyInsightSnapshot {
    QString weekLabel;
    std::optional<qint64> commitsThisWeek;
    double agentSpendThisWeek = 0;
    std::optional<double> mrrDelta;
    std::optional<qint64> errorCountDelta;
    std::optional<qint64> prsMerged;
    QString aiOneLiner;
    QDateTime generatedAt;

    // The sample the widget shows while it has nothing of its own; stamped
    // with the process clock at each call.
    [[nodiscard]] static WeeklyInsightSnapshot placeholder();

    // No value without an MRR delta; green for a gain or none, red for a loss.
    [[nodiscard]] std::optional<QString> mrrDeltaColorHex() const;
    // No value without an error delta; green for fewer or the same, red for more.
    [[nodiscard]] std::optional<QString> errorDeltaColorHex() const;
    // "+$270", "+$1.5k", "$-50", "$-2.5k"; no value without an MRR delta.
    [[nodiscard]] std::optional<QString> formattedMrrDelta() const;

    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] static WeeklyInsightSnapshot fromJson(const json::Value& value);
    friend bool operator==(const WeeklyInsightSnapshot&, const WeeklyInsightSnapshot&) = default;
};

} // namespace pellory::widgets
