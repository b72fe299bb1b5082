#pragma once

// The figures the weekly cards, badges and widgets derive from the reports:
// the productivity score, its change and the commit change against the
// report before, the ring's fill and the streak. A figure that rests on an
// unmeasured count has no value.

#include "tools/weekly/WeeklyInsight.h"

#include <QList>
#include <QString>

#include <optional>

namespace pellory::weekly {

// totalCommits + 5 × mergedPRCount.
[[nodiscard]] std::optional<qint64> productivityScore(const WeeklyInsight& insight);
[[nodiscard]] std::optional<qint64> currentScore(const std::optional<WeeklyInsight>& current);
// Of history entry 1.
[[nodiscard]] std::optional<qint64> previousScore(const QList<WeeklyInsight>& history);
[[nodiscard]] std::optional<qint64> scoreDelta(const std::optional<WeeklyInsight>& current, const QList<WeeklyInsight>& history);
// The commit card's: only with a current report.
[[nodiscard]] std::optional<qint64> commitDelta(const std::optional<WeeklyInsight>& current, const QList<WeeklyInsight>& history);
// The stat card's: a missing current report counts 0 commits.
[[nodiscard]] std::optional<qint64> statCommitDelta(const std::optional<WeeklyInsight>& current,
                                                    const QList<WeeklyInsight>& history);
// min(score / 100, 1); 0 without a score.
[[nodiscard]] double scoreRingFraction(const std::optional<qint64>& score);
[[nodiscard]] qint64 streakWeeks(const QList<WeeklyInsight>& history);
// "12 week streak", or "–" for an empty history.
[[nodiscard]] QString streakText(const QList<WeeklyInsight>& history);

// "+3 vs last week" / "-3 vs last week" with its arrow; zero is a gain.
struct DeltaLabel {
    QString text;
    QString symbol;
    bool isGain = true;
    friend bool operator==(const DeltaLabel&, const DeltaLabel&) = default;
};
[[nodiscard]] DeltaLabel deltaLabel(qint64 delta);

// A count as text, or "—" while the report has no source for it.
[[nodiscard]] QString countText(const WeeklyInsight& insight, QStringView field, qint64 value);

} // namespace pellory::weekly
