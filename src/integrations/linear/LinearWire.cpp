#include "integrations/linear/LinearWire.h"

using namespace Qt::StringLiterals;

namespace pellory::linear::wire {

namespace {

// The `nodes` list of a connection object held under `key`.
template <class T>
QList<T> nodesOf(const json::Object& o, QLatin1StringView key)
{
    struct Connection {
        QList<T> nodes;
        static Connection fromJson(const json::Value& value)
        {
            const json::Object c(value);
            return {c.required<QList<T>>("nodes"_L1)};
        }
    };
    return o.required<Connection>(key).nodes;
}

struct KeyNode {
    QString key;
    static KeyNode fromJson(const json::Value& value)
    {
        const json::Object o(value);
        return {o.required<QString>("key"_L1)};
    }
};

} // namespace

GraphQLError GraphQLError::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<QString>("message"_L1)};
}

MemberNode MemberNode::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<QString>("id"_L1)};
}

TeamNode TeamNode::fromJson(const json::Value& value)
{
    const json::Object o(value);
    TeamNode node;
    node.id = o.required<QString>("id"_L1);
    node.name = o.required<QString>("name"_L1);
    node.key = o.required<QString>("key"_L1);
    node.cyclesEnabled = o.required<bool>("cyclesEnabled"_L1);
    node.members = nodesOf<MemberNode>(o, "members"_L1);
    return node;
}

TeamsResponse TeamsResponse::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {nodesOf<TeamNode>(o, "teams"_L1)};
}

ViewerResponse ViewerResponse::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<LinearViewer>("viewer"_L1)};
}

PersonRef PersonRef::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.optional<QString>("name"_L1), o.optional<QString>("displayName"_L1), o.optional<QString>("avatarUrl"_L1)};
}

IssueState IssueState::fromJson(const json::Value& value)
{
    const json::Object o(value);
    IssueState state;
    state.name = o.required<QString>("name"_L1);
    state.color = o.optional<QString>("color"_L1);
    state.type = o.required<QString>("type"_L1);
    return state;
}

IssueTeamRef IssueTeamRef::fromJson(const json::Value& value)
{
    const json::Object o(value);
    IssueTeamRef team;
    team.id = o.required<QString>("id"_L1);
    team.name = o.optional<QString>("name"_L1);
    team.key = o.optional<QString>("key"_L1);
    return team;
}

ProjectRef ProjectRef::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.optional<QString>("name"_L1)};
}

IssueCycleRef IssueCycleRef::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<qint64>("number"_L1)};
}

LabelNode LabelNode::fromJson(const json::Value& value)
{
    const json::Object o(value);
    LabelNode label;
    label.name = o.required<QString>("name"_L1);
    label.color = o.optional<QString>("color"_L1);
    return label;
}

IssueNode IssueNode::fromJson(const json::Value& value)
{
    const json::Object o(value);
    IssueNode node;
    node.id = o.required<QString>("id"_L1);
    node.identifier = o.required<QString>("identifier"_L1);
    node.title = o.required<QString>("title"_L1);
    node.priority = o.required<qint64>("priority"_L1);
    node.priorityLabel = o.optional<QString>("priorityLabel"_L1);
    node.estimate = o.optional<double>("estimate"_L1);
    node.dueDate = o.optional<QString>("dueDate"_L1);
    node.url = o.required<QString>("url"_L1);
    node.createdAt = o.required<QString>("createdAt"_L1);
    node.updatedAt = o.required<QString>("updatedAt"_L1);
    node.branchName = o.optional<QString>("branchName"_L1);
    node.state = o.required<IssueState>("state"_L1);
    node.assignee = o.optional<PersonRef>("assignee"_L1);
    node.team = o.optional<IssueTeamRef>("team"_L1);
    node.project = o.optional<ProjectRef>("project"_L1);
    node.cycle = o.optional<IssueCycleRef>("cycle"_L1);
    if (const std::optional<json::Value> labels = o.member("labels"_L1); labels && !labels->isNull()) {
        const json::Object labelObject(*labels);
        node.labels = labelObject.required<QList<LabelNode>>("nodes"_L1);
    }
    return node;
}

PageInfo PageInfo::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<bool>("hasNextPage"_L1), o.optional<QString>("endCursor"_L1)};
}

ViewerIssuesResponse ViewerIssuesResponse::fromJson(const json::Value& value)
{
    struct IssueConnection {
        QList<IssueNode> nodes;
        PageInfo pageInfo;
        static IssueConnection fromJson(const json::Value& v)
        {
            const json::Object c(v);
            IssueConnection connection;
            connection.nodes = c.required<QList<IssueNode>>("nodes"_L1);
            connection.pageInfo = c.required<PageInfo>("pageInfo"_L1);
            return connection;
        }
    };
    struct Container {
        IssueConnection assignedIssues;
        static Container fromJson(const json::Value& v)
        {
            const json::Object c(v);
            return {c.required<IssueConnection>("assignedIssues"_L1)};
        }
    };
    const json::Object o(value);
    IssueConnection connection = o.required<Container>("viewer"_L1).assignedIssues;
    return {std::move(connection.nodes), connection.pageInfo};
}

CycleNode CycleNode::fromJson(const json::Value& value)
{
    const json::Object o(value);
    CycleNode node;
    node.id = o.required<QString>("id"_L1);
    node.number = o.required<qint64>("number"_L1);
    node.name = o.optional<QString>("name"_L1);
    node.startsAt = o.required<QString>("startsAt"_L1);
    node.endsAt = o.required<QString>("endsAt"_L1);
    node.completedAt = o.optional<QString>("completedAt"_L1);
    node.issueCountHistory = o.optional<QList<double>>("issueCountHistory"_L1);
    node.completedIssueCountHistory = o.optional<QList<double>>("completedIssueCountHistory"_L1);
    node.scopeHistory = o.optional<QList<double>>("scopeHistory"_L1);
    node.completedScopeHistory = o.optional<QList<double>>("completedScopeHistory"_L1);
    return node;
}

TeamCyclesResponse TeamCyclesResponse::fromJson(const json::Value& value)
{
    const json::Object o(value);
    const std::optional<json::Value> team = o.member("team"_L1);
    if (!team || team->isNull())
        return {};
    const json::Object teamObject(*team);
    return {nodesOf<CycleNode>(teamObject, "cycles"_L1)};
}

ProjectStatus ProjectStatus::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.optional<QString>("type"_L1), o.optional<QString>("name"_L1), o.optional<QString>("health"_L1)};
}

ProjectNode ProjectNode::fromJson(const json::Value& value)
{
    const json::Object o(value);
    ProjectNode node;
    node.id = o.required<QString>("id"_L1);
    node.name = o.required<QString>("name"_L1);
    node.description = o.optional<QString>("description"_L1);
    node.icon = o.optional<QString>("icon"_L1);
    node.color = o.optional<QString>("color"_L1);
    node.progress = o.required<double>("progress"_L1);
    node.startDate = o.optional<QString>("startDate"_L1);
    node.targetDate = o.optional<QString>("targetDate"_L1);
    node.url = o.required<QString>("url"_L1);
    node.state = o.required<QString>("state"_L1);
    node.status = o.optional<ProjectStatus>("status"_L1);
    node.lead = o.optional<PersonRef>("lead"_L1);
    for (const KeyNode& team : nodesOf<KeyNode>(o, "teams"_L1))
        node.teamKeys.append(team.key);
    node.milestones = nodesOf<LinearMilestone>(o, "projectMilestones"_L1);
    return node;
}

ProjectsResponse ProjectsResponse::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {nodesOf<ProjectNode>(o, "projects"_L1)};
}

NotificationIssueRef NotificationIssueRef::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.optional<QString>("identifier"_L1), o.optional<QString>("title"_L1), o.optional<QString>("url"_L1)};
}

NotificationCommentRef NotificationCommentRef::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.optional<QString>("body"_L1)};
}

NotificationNode NotificationNode::fromJson(const json::Value& value)
{
    const json::Object o(value);
    NotificationNode node;
    node.id = o.required<QString>("id"_L1);
    node.type = o.required<QString>("type"_L1);
    node.readAt = o.optional<QString>("readAt"_L1);
    node.createdAt = o.required<QString>("createdAt"_L1);
    node.issue = o.optional<NotificationIssueRef>("issue"_L1);
    node.actor = o.optional<PersonRef>("actor"_L1);
    node.comment = o.optional<NotificationCommentRef>("comment"_L1);
    node.project = o.optional<ProjectRef>("project"_L1);
    return node;
}

NotificationsResponse NotificationsResponse::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {nodesOf<NotificationNode>(o, "notifications"_L1)};
}

} // namespace pellory::linear::wire
