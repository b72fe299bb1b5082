#include "integrations/linear/LinearQueries.h"

#include "core/time/DateFamily.h"
#include "core/time/InternetDateTime.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace pellory::linear {

namespace query {

const QLatin1StringView teams{"query {\n"
                              "  teams(first: 20) {\n"
                              "    nodes {\n"
                              "      id name key cyclesEnabled\n"
                              "      members { nodes { id } }\n"
                              "    }\n"
                              "  }\n"
                              "}"};

const QLatin1StringView viewer{"query { viewer { id name displayName email avatarUrl } }"};

const QLatin1StringView assignedIssues{
    "query($after: String) {\n"
    "  viewer {\n"
    "    assignedIssues(\n"
    "      first: 50\n"
    "      after: $after\n"
    "      orderBy: updatedAt\n"
    "      filter: { state: { type: { nin: [\"completed\", \"canceled\"] } } }\n"
    "    ) {\n"
    "      nodes {\n"
    "        id identifier title priority priorityLabel estimate dueDate url\n"
    "        createdAt updatedAt branchName\n"
    "        state { name color type }\n"
    "        assignee { name displayName avatarUrl }\n"
    "        team { id name key }\n"
    "        project { name }\n"
    "        cycle { number }\n"
    "        labels { nodes { name color } }\n"
    "      }\n"
    "      pageInfo { hasNextPage endCursor }\n"
    "    }\n"
    "  }\n"
    "}"};

const QLatin1StringView teamCycles{"query($teamId: String!) {\n"
                                   "  team(id: $teamId) {\n"
                                   "    cycles(\n"
                                   "      first: 10\n"
                                   "      orderBy: createdAt\n"
                                   "      filter: { isPast: { or: [{ eq: false }, { eq: true }] } }\n"
                                   "    ) {\n"
                                   "      nodes {\n"
                                   "        id number name startsAt endsAt completedAt\n"
                                   "        issueCountHistory completedIssueCountHistory\n"
                                   "        scopeHistory completedScopeHistory\n"
                                   "      }\n"
                                   "    }\n"
                                   "  }\n"
                                   "}"};

const QLatin1StringView projects{"query {\n"
                                 "  projects(\n"
                                 "    first: 30\n"
                                 "    orderBy: updatedAt\n"
                                 "    filter: { state: { type: { nin: [\"canceled\"] } } }\n"
                                 "  ) {\n"
                                 "    nodes {\n"
                                 "      id name description icon color progress startDate targetDate url state\n"
                                 "      status { type name health }\n"
                                 "      lead { name displayName avatarUrl }\n"
                                 "      teams { nodes { key } }\n"
                                 "      projectMilestones { nodes { id name targetDate sortOrder } }\n"
                                 "    }\n"
                                 "  }\n"
                                 "}"};

const QLatin1StringView notifications{"query {\n"
                                      "  notifications(first: 30) {\n"
                                      "    nodes {\n"
                                      "      id type readAt createdAt\n"
                                      "      ... on IssueNotification {\n"
                                      "        issue { identifier title url }\n"
                                      "        actor { name displayName }\n"
                                      "        comment { body }\n"
                                      "      }\n"
                                      "      ... on ProjectNotification {\n"
                                      "        project { name }\n"
                                      "        actor { name displayName }\n"
                                      "      }\n"
                                      "    }\n"
                                      "  }\n"
                                      "}"};

} // namespace query

namespace {

std::optional<QDateTime> readDateTime(const QString& text)
{
    if (auto moment = time::parseInternetDateTime(text, time::FractionalSeconds::Forbidden))
        return moment;
    return time::parseInternetDateTime(text, time::FractionalSeconds::Required);
}

std::optional<QString> personName(const std::optional<wire::PersonRef>& person)
{
    if (!person)
        return std::nullopt;
    return person->name ? person->name : person->displayName;
}

qint64 lastCount(const std::optional<QList<double>>& history)
{
    if (!history || history->isEmpty())
        return 0;
    const double last = history->last();
    return std::isfinite(last) ? static_cast<qint64>(std::trunc(last)) : 0;
}

} // namespace

QList<LinearTeam> makeTeams(const wire::TeamsResponse& answer)
{
    QList<LinearTeam> teams;
    teams.reserve(answer.teams.size());
    for (const wire::TeamNode& node : answer.teams)
        teams.append({node.id, node.name, node.key, node.cyclesEnabled, node.members.size()});
    return teams;
}

QList<data::LinearIssue> makeIssues(const wire::ViewerIssuesResponse& answer)
{
    QList<data::LinearIssue> issues;
    issues.reserve(answer.nodes.size());
    for (const wire::IssueNode& node : answer.nodes) {
        data::LinearIssue issue;
        issue.id = node.identifier;
        issue.title = node.title;
        issue.state = node.state.name;
        issue.priority = node.priority;
        issue.assigneeName = personName(node.assignee);
        if (node.cycle)
            issue.cycleNumber = node.cycle->number;
        if (node.dueDate) {
            issue.dueDate = readDateTime(*node.dueDate);
            if (!issue.dueDate)
                issue.dueDate = time::parseDateOnly(*node.dueDate);
        }
        issue.url = node.url;
        issues.append(std::move(issue));
    }
    return issues;
}

std::optional<data::LinearCycle> makeCycle(const wire::CycleNode& node)
{
    const std::optional<QDateTime> startsAt = readDateTime(node.startsAt);
    const std::optional<QDateTime> endsAt = readDateTime(node.endsAt);
    if (!startsAt || !endsAt)
        return std::nullopt;
    data::LinearCycle cycle;
    cycle.id = node.id;
    cycle.number = node.number;
    cycle.name = node.name;
    cycle.startsAt = *startsAt;
    cycle.endsAt = *endsAt;
    if (node.completedAt)
        cycle.completedAt = readDateTime(*node.completedAt);
    cycle.issueCount = lastCount(node.issueCountHistory);
    cycle.completedIssueCount = lastCount(node.completedIssueCountHistory);
    return cycle;
}

QList<data::LinearCycle> makeCycles(const QList<wire::CycleNode>& nodes)
{
    QList<data::LinearCycle> cycles;
    for (const wire::CycleNode& node : nodes) {
        if (auto cycle = makeCycle(node))
            cycles.append(std::move(*cycle));
    }
    return cycles;
}

LinearProject makeProject(const wire::ProjectNode& node)
{
    LinearProject project;
    project.id = node.id;
    project.name = node.name;
    project.description = node.description;
    project.icon = node.icon;
    project.color = node.color;
    project.progress = node.progress;
    project.startDate = node.startDate;
    project.targetDate = node.targetDate;
    project.url = node.url;
    project.stateType = node.status && node.status->type ? *node.status->type : node.state;
    project.stateName = node.status && node.status->name ? *node.status->name : node.state;
    project.leadName = personName(node.lead);
    if (node.lead)
        project.leadAvatarUrl = node.lead->avatarUrl;
    project.teamKeys = node.teamKeys;
    if (node.status)
        project.latestHealth = node.status->health;
    project.milestones = node.milestones;
    return project;
}

QList<LinearProject> makeProjects(const wire::ProjectsResponse& answer)
{
    QList<LinearProject> projects;
    projects.reserve(answer.nodes.size());
    for (const wire::ProjectNode& node : answer.nodes)
        projects.append(makeProject(node));
    return projects;
}

QList<LinearNotification> makeNotifications(const wire::NotificationsResponse& answer)
{
    QList<LinearNotification> notifications;
    notifications.reserve(answer.nodes.size());
    for (const wire::NotificationNode& node : answer.nodes) {
        LinearNotification n;
        n.id = node.id;
        n.type = node.type;
        n.readAt = node.readAt;
        n.createdAt = node.createdAt;
        if (node.issue) {
            n.issueIdentifier = node.issue->identifier;
            n.issueTitle = node.issue->title;
            n.issueUrl = node.issue->url;
        }
        n.actorName = personName(node.actor);
        if (node.comment)
            n.commentBody = node.comment->body;
        if (node.project)
            n.projectName = node.project->name;
        notifications.append(std::move(n));
    }
    return notifications;
}

} // namespace pellory::linear
