#include "integrations/linear/LinearFigures.h"

using namespace Qt::StringLiterals;

namespace pellory::linear::figures {

bool isClosedState(const QString& state)
{
    const QString lower = state.toLower();
    return lower == u"done"_s || lower == u"completed"_s || lower == u"canceled"_s || lower == u"cancelled"_s;
}

QList<data::LinearIssue> openAssigned(const QList<data::LinearIssue>& issues)
{
    QList<data::LinearIssue> out;
    for (const data::LinearIssue& issue : issues) {
        if (issue.assigneeName && !isClosedState(issue.state))
            out.append(issue);
    }
    return out;
}

QList<data::LinearIssue> urgent(const QList<data::LinearIssue>& issues)
{
    QList<data::LinearIssue> out;
    for (const data::LinearIssue& issue : issues) {
        if ((issue.priority == 1 || issue.priority == 2) && !isClosedState(issue.state))
            out.append(issue);
    }
    return out;
}

bool isOverdue(const data::LinearIssue& issue, const QDateTime& now)
{
    if (!issue.dueDate || !(*issue.dueDate < now))
        return false;
    return !isClosedState(issue.state);
}

QList<data::LinearIssue> overdue(const QList<data::LinearIssue>& issues, const QDateTime& now)
{
    QList<data::LinearIssue> out;
    for (const data::LinearIssue& issue : issues) {
        if (isOverdue(issue, now))
            out.append(issue);
    }
    return out;
}

std::optional<data::LinearCycle> activeCycle(const QList<data::LinearCycle>& cycles, const QDateTime& now)
{
    for (const data::LinearCycle& cycle : cycles) {
        if (!cycle.completedAt && cycle.startsAt <= now && cycle.endsAt >= now)
            return cycle;
    }
    return std::nullopt;
}

QList<LinearProject> activeProjects(const QList<LinearProject>& projects)
{
    QList<LinearProject> out;
    for (const LinearProject& project : projects) {
        if (project.stateType == u"started"_s)
            out.append(project);
    }
    return out;
}

} // namespace pellory::linear::figures
