#include "tools/weekly/WeeklyInsight.h"

#include "widgets/shared/SnapshotCodec.h"

#include <QLocale>

using namespace Qt::StringLiterals;
using pellory::widgets::SnapshotObject;
using pellory::widgets::SnapshotWriter;

namespace pellory::weekly {

QJsonObject WeeklyInsight::ContributorStat::toJson() const
{
    return SnapshotWriter()
        .put("login"_L1, login)
        .put("commits"_L1, commits)
        .put("additions"_L1, additions)
        .put("deletions"_L1, deletions)
        .take();
}

WeeklyInsight::ContributorStat WeeklyInsight::ContributorStat::fromJson(const json::Value& value)
{
    const SnapshotObject o(value);
    return {o.required<QString>("login"_L1), o.required<qint64>("commits"_L1), o.required<qint64>("additions"_L1),
            o.required<qint64>("deletions"_L1)};
}

QStringList WeeklyInsight::unmeasuredFigures()
{
    return {u"ciPassRate"_s,    u"totalCommits"_s,  u"openPRCount"_s,
            u"closedPRCount"_s, u"mergedPRCount"_s, u"avgPRCycleTimeHours"_s};
}

QString WeeklyInsight::weekLabel() const
{
    const QLocale locale;
    return locale.toString(weekStartDate.toLocalTime(), u"MMM d"_s) + u" \u2013 "_s
        + locale.toString(weekEndDate.toLocalTime(), u"MMM d"_s);
}

QJsonObject WeeklyInsight::toJson() const
{
    SnapshotWriter writer;
    writer.put("id"_L1, id)
        .put("weekStartDate"_L1, weekStartDate)
        .put("weekEndDate"_L1, weekEndDate)
        .put("openPRCount"_L1, openPRCount)
        .put("closedPRCount"_L1, closedPRCount)
        .put("mergedPRCount"_L1, mergedPRCount)
        .put("avgPRCycleTimeHours"_L1, avgPRCycleTimeHours)
        .put("ciPassRate"_L1, ciPassRate)
        .put("totalCommits"_L1, totalCommits)
        .put("mostChangedFiles"_L1, mostChangedFiles)
        .put("topContributors"_L1, topContributors)
        .put("agentCostTotal"_L1, agentCostTotal)
        .put("agentRunCount"_L1, agentRunCount)
        .put("parallelTasksCompleted"_L1, parallelTasksCompleted)
        .put("sprintVelocity"_L1, sprintVelocity)
        .put("sprintGoal"_L1, sprintGoal)
        .put("keyWins"_L1, keyWins)
        .put("actionItems"_L1, actionItems)
        .put("summaryHeadline"_L1, summaryHeadline);
    if (!unmeasured.isEmpty())
        writer.put("unmeasured"_L1, unmeasured);
    return writer.take();
}

WeeklyInsight WeeklyInsight::fromJson(const json::Value& value)
{
    const SnapshotObject o(value);
    WeeklyInsight insight;
    insight.id = o.required<QString>("id"_L1);
    insight.weekStartDate = o.required<QDateTime>("weekStartDate"_L1);
    insight.weekEndDate = o.required<QDateTime>("weekEndDate"_L1);
    insight.openPRCount = o.required<qint64>("openPRCount"_L1);
    insight.closedPRCount = o.required<qint64>("closedPRCount"_L1);
    insight.mergedPRCount = o.required<qint64>("mergedPRCount"_L1);
    insight.avgPRCycleTimeHours = o.required<double>("avgPRCycleTimeHours"_L1);
    insight.ciPassRate = o.required<double>("ciPassRate"_L1);
    insight.totalCommits = o.required<qint64>("totalCommits"_L1);
    insight.mostChangedFiles = o.required<QList<QString>>("mostChangedFiles"_L1);
    insight.topContributors = o.required<QList<ContributorStat>>("topContributors"_L1);
    insight.agentCostTotal = o.required<double>("agentCostTotal"_L1);
    insight.agentRunCount = o.required<qint64>("agentRunCount"_L1);
    insight.parallelTasksCompleted = o.required<qint64>("parallelTasksCompleted"_L1);
    insight.sprintVelocity = o.required<qint64>("sprintVelocity"_L1);
    insight.sprintGoal = o.required<QString>("sprintGoal"_L1);
    insight.keyWins = o.required<QList<QString>>("keyWins"_L1);
    insight.actionItems = o.required<QList<QString>>("actionItems"_L1);
    insight.summaryHeadline = o.required<QString>("summaryHeadline"_L1);
    insight.unmeasured = o.optional<QList<QString>>("unmeasured"_L1).value_or(QStringList());
    return insight;
}

WeeklyRules weeklyRules(const WeeklyInsight& insight)
{
    const bool mergedKnown = insight.isMeasured(u"mergedPRCount");
    const bool ciKnown = insight.isMeasured(u"ciPassRate");
    WeeklyRules rules;
    if (mergedKnown && insight.mergedPRCount >= 1)
        rules.keyWins.append(QString::number(insight.mergedPRCount) + u" PRs merged this week"_s);
    if (insight.agentRunCount >= 1)
        rules.keyWins.append(QString::number(insight.agentRunCount) + u" agent sessions completed"_s);
    if (insight.sprintVelocity > 0)
        rules.keyWins.append(u"Sprint velocity: "_s + QString::number(insight.sprintVelocity) + u" points"_s);
    if (ciKnown && insight.ciPassRate > 0.8)
        rules.keyWins.append(u"CI pass rate above 80%"_s);

    if (insight.isMeasured(u"openPRCount") && insight.openPRCount >= 4)
        rules.actionItems.append(QString::number(insight.openPRCount) + u" PRs still open \u2014 review or close"_s);
    if (ciKnown && insight.ciPassRate < 0.7)
        rules.actionItems.append(u"CI pass rate is low ("_s + QString::number(qint64(insight.ciPassRate * 100))
                                 + u"%) \u2014 investigate failures"_s);
    if (insight.agentCostTotal > 20.0)
        rules.actionItems.append(u"Agent costs hit $"_s + QString::asprintf("%.2f", insight.agentCostTotal)
                                 + u" \u2014 review usage"_s);

    if (rules.keyWins.isEmpty())
        rules.summaryHeadline = u"Quiet week \u2014 time to plan ahead."_s;
    else if (mergedKnown && insight.mergedPRCount >= 6)
        rules.summaryHeadline = u"Productive week \u2014 "_s + QString::number(insight.mergedPRCount) + u" PRs shipped!"_s;
    else if (insight.isMeasured(u"totalCommits"))
        rules.summaryHeadline = u"Good progress this week with "_s + QString::number(insight.totalCommits) + u" commits."_s;
    else
        rules.summaryHeadline = u"Good progress this week."_s;
    return rules;
}

} // namespace pellory::weekly
