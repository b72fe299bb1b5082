#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "core/json/JsonFwd.h"

namespace pellory::weekly {

// One week's report. Stored as JSON with every field as a required key
// (dates as seconds since 2001) plus the optional "unmeasured": the names of
// the figures the report had no source for. Those are stored as 0 and shown
// as "—"; no rule reads them.
struct WeeklyInsight {
    struct ContributorStat {
        QString login;
        qint64 commits = 0;
        qint64 additions = 0;
        qint64 deletions = 0;

        [[nodiscard]] QJsonObject toJson() const;
        [[nodiscard]] static ContributorStat fromJson(const json::Value& value);
        friend bool operator==(const ContributorStat&, const ContributorStat&) = default;
    };

    QString id;
    QDateTime weekStartDate;
    QDateTime weekEndDate;
    qint64 openPRCount = 0;
    qint64 closedPRCount = 0;
    qint64 mergedPRCount = 0;
    double avgPRCycleTimeHours = 0;
    double ciPassRate = 0;
    qint64 totalCommits = 0;
    QStringList mostChangedFiles;
    QList<ContributorStat> topContributors;
    double agentCostTotal = 0;
    qint64 agentRunCount = 0;
    qint64 parallelTasksCompleted = 0;
    qint64 sprintVelocity = 0;
    QString sprintGoal;
    QStringList keyWins;
    QStringList actionItems;
    QString summaryHeadline;
    QStringList unmeasured;

    // The figures nothing measures yet, by field name.
    [[nodiscard]] static QStringList unmeasuredFigures();
    [[nodiscard]] bool isMeasured(QStringView field) const { return !unmeasured.contains(field); }

    // "Dec 28 – Jan 3" in the current locale and time zone.
    [[nodiscard]] QString weekLabel() const;

    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] static WeeklyInsight fromJson(const json::Value& value);
    friend bool operator==(const WeeklyInsight&, const WeeklyInsight&) = default;
};

// What a figure shows in place of its value while it is unmeasured.
inline constexpr QStringView unmeasuredText = u"\u2014";

// The week's wins, action items and headline from the figures of `insight`;
// a rule whose figure is unmeasured is skipped.
struct WeeklyRules {
    QStringList keyWins;
    QStringList actionItems;
    QString summaryHeadline;
};
[[nodiscard]] WeeklyRules weeklyRules(const WeeklyInsight& insight);

} // namespace pellory::weekly
