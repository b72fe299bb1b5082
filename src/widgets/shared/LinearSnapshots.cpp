#include "widgets/shared/LinearSnapshots.h"

#include "core/time/Clock.h"
#include "core/time/DateFamily.h"
#include "widgets/shared/SnapshotCodec.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace pellory::widgets {

// ---- my issues ----

QString LinearMyIssuesSnapshot::IssueItem::priorityColorHex() const
{
    switch (priority) {
    case 1: return u"#EF4444"_s;
    case 2: return u"#F59E0B"_s;
    case 3: return u"#6366F1"_s;
    default: return u"#6B7280"_s;
    }
}

QJsonObject LinearMyIssuesSnapshot::IssueItem::toJson() const
{
    return SnapshotWriter()
        .put("id"_L1, id)
        .put("identifier"_L1, identifier)
        .put("title"_L1, title)
        .put("priority"_L1, priority)
        .put("dueDate"_L1, dueDate)
        .put("isOverdue"_L1, isOverdue)
        .put("isDueToday"_L1, isDueToday)
        .put("stateCategory"_L1, stateCategory)
        .put("teamName"_L1, teamName)
        .take();
}

LinearMyIssuesSnapshot::IssueItem LinearMyIssuesSnapshot::IssueItem::fromJson(const json::Value& value)
{
    const SnapshotObject o(value);
    return {
        o.required<QString>("id"_L1),
        o.required<QString>("identifier"_L1),
        o.required<QString>("title"_L1),
        o.required<qint64>("priority"_L1),
        o.optional<QDateTime>("dueDate"_L1),
        o.required<bool>("isOverdue"_L1),
        o.required<bool>("isDueToday"_L1),
        o.required<QString>("stateCategory"_L1),
        o.optional<QString>("teamName"_L1),
    };
}

LinearMyIssuesSnapshot LinearMyIssuesSnapshot::placeholder()
{
    auto item = [](const char* id, const char* identifier, const char* title, qint64 priority, bool overdue,
                   bool today, const char* category) {
        return IssueItem{QString::fromLatin1(id), QString::fromLatin1(identifier), QString::fromLatin1(title),
                         priority, std::nullopt, overdue, today, QString::fromLatin1(category), std::nullopt};
    };
    return {
        {
            item("1", "ENG-234", "Fix authentication timeout", 1, true, false, "inProgress"),
            item("2", "ENG-241", "Add CSV export to reports", 2, false, true, "inProgress"),
            item("3", "ENG-255", "Update onboarding copy", 3, false, false, "todo"),
            item("4", "ENG-261", "Fix mobile layout", 4, false, false, "todo"),
        },
        true,
        time::now(),
    };
}

QJsonObject LinearMyIssuesSnapshot::toJson() const
{
    return SnapshotWriter()
        .put("issues"_L1, issues)
        .put("isConnected"_L1, isConnected)
        .put("generatedAt"_L1, generatedAt)
        .take();
}

LinearMyIssuesSnapshot LinearMyIssuesSnapshot::fromJson(const json::Value& value)
{
    const SnapshotObject o(value);
    return {
        o.required<QList<IssueItem>>("issues"_L1),
        o.required<bool>("isConnected"_L1),
        o.required<QDateTime>("generatedAt"_L1),
    };
}

// ---- sprint ----

LinearSprintSnapshot LinearSprintSnapshot::placeholder()
{
    return {u"Sprint 14"_s, 4, 18, 26, 0.69, 2, 1, {0.0, 0.12, 0.28, 0.41, 0.55, 0.62, 0.69}, true, time::now()};
}

QJsonObject LinearSprintSnapshot::toJson() const
{
    return SnapshotWriter()
        .put("cycleName"_L1, cycleName)
        .put("daysRemaining"_L1, daysRemaining)
        .put("issuesCompleted"_L1, issuesCompleted)
        .put("issuesTotal"_L1, issuesTotal)
        .put("completionPercent"_L1, completionPercent)
        .put("blockedCount"_L1, blockedCount)
        .put("slaAtRiskCount"_L1, slaAtRiskCount)
        .put("burndownSparkline"_L1, burndownSparkline)
        .put("isConnected"_L1, isConnected)
        .put("generatedAt"_L1, generatedAt)
        .take();
}

LinearSprintSnapshot LinearSprintSnapshot::fromJson(const json::Value& value)
{
    const SnapshotObject o(value);
    return {
        o.required<QString>("cycleName"_L1),
        o.required<qint64>("daysRemaining"_L1),
        o.required<qint64>("issuesCompleted"_L1),
        o.required<qint64>("issuesTotal"_L1),
        o.required<double>("completionPercent"_L1),
        o.required<qint64>("blockedCount"_L1),
        o.required<qint64>("slaAtRiskCount"_L1),
        o.required<QList<double>>("burndownSparkline"_L1),
        o.required<bool>("isConnected"_L1),
        o.required<QDateTime>("generatedAt"_L1),
    };
}

// ---- SLA ----

QJsonObject LinearSLASnapshot::IssueItem::toJson() const
{
    return SnapshotWriter()
        .put("id"_L1, id)
        .put("identifier"_L1, identifier)
        .put("title"_L1, title)
        .put("hoursUntilBreach"_L1, hoursUntilBreach)
        .take();
}

LinearSLASnapshot::IssueItem LinearSLASnapshot::IssueItem::fromJson(const json::Value& value)
{
    const SnapshotObject o(value);
    return {
        o.required<QString>("id"_L1),
        o.required<QString>("identifier"_L1),
        o.required<QString>("title"_L1),
        o.required<double>("hoursUntilBreach"_L1),
    };
}

LinearSLASnapshot LinearSLASnapshot::placeholder()
{
    return {2,
            3,
            0.12,
            {
                {u"1"_s, u"ENG-198"_s, u"Critical auth regression"_s, -1.5},
                {u"2"_s, u"ENG-207"_s, u"Payment timeout on checkout"_s, 1.2},
                {u"3"_s, u"ENG-212"_s, u"API rate limit errors"_s, 1.8},
            },
            true,
            time::now()};
}

QJsonObject LinearSLASnapshot::toJson() const
{
    return SnapshotWriter()
        .put("breachingCount"_L1, breachingCount)
        .put("atRiskCount"_L1, atRiskCount)
        .put("breachRateThisWeek"_L1, breachRateThisWeek)
        .put("atRiskIssues"_L1, atRiskIssues)
        .put("isConnected"_L1, isConnected)
        .put("generatedAt"_L1, generatedAt)
        .take();
}

LinearSLASnapshot LinearSLASnapshot::fromJson(const json::Value& value)
{
    const SnapshotObject o(value);
    return {
        o.required<qint64>("breachingCount"_L1),
        o.required<qint64>("atRiskCount"_L1),
        o.required<double>("breachRateThisWeek"_L1),
        o.required<QList<IssueItem>>("atRiskIssues"_L1),
        o.required<bool>("isConnected"_L1),
        o.required<QDateTime>("generatedAt"_L1),
    };
}

// ---- builders ----

QString linearStateCategory(const QString& state)
{
    const QString lower = state.toLower();
    if (lower.contains(u"progress"_s) || lower.contains(u"review"_s))
        return u"inProgress"_s;
    if (lower.contains(u"done"_s) || lower.contains(u"complet"_s))
        return u"done"_s;
    if (lower.contains(u"cancel"_s))
        return u"canceled"_s;
    return u"todo"_s;
}

LinearMyIssuesSnapshot buildLinearMyIssuesSnapshot(const QList<LinearIssueFacts>& openAssigned, bool isConnected,
                                                   const QDateTime& now, const QTimeZone& zone)
{
    LinearMyIssuesSnapshot snapshot;
    snapshot.isConnected = isConnected;
    snapshot.generatedAt = now;
    const QDate today = now.toTimeZone(zone).date();
    for (const LinearIssueFacts& issue : openAssigned.mid(0, 8)) {
        LinearMyIssuesSnapshot::IssueItem item;
        item.id = issue.id;
        item.identifier = issue.id;
        item.title = issue.title;
        item.priority = issue.priority;
        item.dueDate = issue.dueDate;
        item.isOverdue = issue.dueDate && *issue.dueDate < now;
        item.isDueToday = issue.dueDate && issue.dueDate->toTimeZone(zone).date() == today;
        item.stateCategory = linearStateCategory(issue.state);
        snapshot.issues.append(std::move(item));
    }
    return snapshot;
}

LinearSprintSnapshot buildLinearSprintSnapshot(const std::optional<LinearCycleFacts>& active,
                                               const QList<LinearIssueFacts>& overdue, bool isConnected,
                                               const QDateTime& now, const QTimeZone& zone)
{
    LinearSprintSnapshot snapshot;
    snapshot.isConnected = isConnected;
    snapshot.generatedAt = now;
    if (!active)
        return snapshot;
    const LinearCycleFacts& cycle = *active;
    snapshot.cycleName = cycle.name ? *cycle.name : u"Sprint %1"_s.arg(cycle.number);
    snapshot.daysRemaining = std::max<qint64>(0, time::wholeDaysBetween(now, cycle.endsAt, zone));
    snapshot.issuesCompleted = cycle.completedIssueCount;
    snapshot.issuesTotal = cycle.issueCount;
    snapshot.completionPercent =
        cycle.issueCount > 0 ? double(cycle.completedIssueCount) / double(cycle.issueCount) : 0.0;
    for (int i = 0; i < 7; ++i)
        snapshot.burndownSparkline.append(std::min(1.0, (double(i) / 6.0) * snapshot.completionPercent));
    snapshot.slaAtRiskCount = std::count_if(overdue.cbegin(), overdue.cend(), [&cycle](const LinearIssueFacts& issue) {
        return issue.cycleNumber && *issue.cycleNumber == cycle.number;
    });
    return snapshot;
}

LinearSLASnapshot buildLinearSLASnapshot(const QList<LinearIssueFacts>& overdue, const QList<LinearIssueFacts>& all,
                                         bool isConnected, const QDateTime& now)
{
    LinearSLASnapshot snapshot;
    snapshot.isConnected = isConnected;
    snapshot.generatedAt = now;
    const QDateTime limit = now.addSecs(7200);
    QList<LinearIssueFacts> atRisk;
    for (const LinearIssueFacts& issue : all) {
        if (issue.dueDate && !issue.isClosed && *issue.dueDate > now && *issue.dueDate <= limit)
            atRisk.append(issue);
    }
    snapshot.breachingCount = overdue.size();
    snapshot.atRiskCount = atRisk.size();
    const QList<LinearIssueFacts> joined = overdue + atRisk;
    for (const LinearIssueFacts& issue : joined.mid(0, 3)) {
        const double hours = issue.dueDate ? double(now.msecsTo(*issue.dueDate)) / 3600000.0 : 0.0;
        snapshot.atRiskIssues.append({issue.id, issue.id, issue.title, hours});
    }
    return snapshot;
}

} // namespace pellory::widgets
