#include "tools/weekly/WeeklyFigures.h"

#include "core/format/CFormat.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace pellory::weekly {

namespace {

std::optional<qint64> commitsOf(const WeeklyInsight& insight)
{
    if (!insight.isMeasured(u"totalCommits"))
        return std::nullopt;
    return insight.totalCommits;
}

} // namespace

std::optional<qint64> productivityScore(const WeeklyInsight& insight)
{
    if (!insight.isMeasured(u"totalCommits") || !insight.isMeasured(u"mergedPRCount"))
        return std::nullopt;
    return insight.totalCommits + 5 * insight.mergedPRCount;
}

std::optional<qint64> currentScore(const std::optional<WeeklyInsight>& current)
{
    return current ? productivityScore(*current) : std::nullopt;
}

std::optional<qint64> previousScore(const QList<WeeklyInsight>& history)
{
    return history.size() >= 2 ? productivityScore(history.at(1)) : std::nullopt;
}

std::optional<qint64> scoreDelta(const std::optional<WeeklyInsight>& current, const QList<WeeklyInsight>& history)
{
    const auto now = currentScore(current);
    const auto before = previousScore(history);
    if (!now || !before)
        return std::nullopt;
    return *now - *before;
}

std::optional<qint64> commitDelta(const std::optional<WeeklyInsight>& current, const QList<WeeklyInsight>& history)
{
    if (!current || history.size() < 2)
        return std::nullopt;
    const auto now = commitsOf(*current);
    const auto before = commitsOf(history.at(1));
    if (!now || !before)
        return std::nullopt;
    return *now - *before;
}

std::optional<qint64> statCommitDelta(const std::optional<WeeklyInsight>& current, const QList<WeeklyInsight>& history)
{
    if (history.size() < 2)
        return std::nullopt;
    const auto before = commitsOf(history.at(1));
    const auto now = current ? commitsOf(*current) : std::optional<qint64>(0);
    if (!now || !before)
        return std::nullopt;
    return *now - *before;
}

double scoreRingFraction(const std::optional<qint64>& score)
{
    return score ? std::min(double(*score) / 100.0, 1.0) : 0.0;
}

qint64 streakWeeks(const QList<WeeklyInsight>& history)
{
    return history.size();
}

QString streakText(const QList<WeeklyInsight>& history)
{
    const qint64 weeks = streakWeeks(history);
    return weeks > 0 ? format::integerText(weeks) + u" week streak"_s : u"\u2013"_s;
}

DeltaLabel deltaLabel(qint64 delta)
{
    const bool gain = delta >= 0;
    return {(gain ? u"+"_s : QString()) + format::integerText(delta) + u" vs last week"_s,
            gain ? u"arrow.up.right"_s : u"arrow.down.right"_s, gain};
}

QString countText(const WeeklyInsight& insight, QStringView field, qint64 value)
{
    return insight.isMeasured(field) ? format::integerText(value) : unmeasuredText.toString();
}

} // namespace pellory::weekly
