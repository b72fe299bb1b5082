#pragma once

// Linear's GraphQL answers as they arrive, one type per object of the six
// documents. Required fields fail the whole answer when missing, null or of
// another type; optional ones read null and missing as absent. Used only
// inside the client.

#include "core/json/Json.h"
#include "integrations/linear/LinearRecords.h"

#include <QList>
#include <QString>

#include <optional>

namespace pellory::linear::wire {

struct GraphQLError {
    QString message;
    static GraphQLError fromJson(const json::Value& value);
};

// The envelope around every answer.
template <class Data>
struct GraphQLResponse {
    std::optional<Data> data;
    std::optional<QList<GraphQLError>> errors;

    static GraphQLResponse fromJson(const json::Value& value)
    {
        const json::Object o(value);
        return {o.optional<Data>(QLatin1StringView("data")), o.optional<QList<GraphQLError>>(QLatin1StringView("errors"))};
    }
};

// ---- teams ----
struct MemberNode {
    QString id;
    static MemberNode fromJson(const json::Value& value);
};
struct TeamNode {
    QString id;
    QString name;
    QString key;
    bool cyclesEnabled = false;
    QList<MemberNode> members;
    static TeamNode fromJson(const json::Value& value);
};
struct TeamsResponse {
    QList<TeamNode> teams;
    static TeamsResponse fromJson(const json::Value& value);
};

// ---- viewer ----
struct ViewerResponse {
    LinearViewer viewer;
    static ViewerResponse fromJson(const json::Value& value);
};

// ---- assigned issues ----
struct PersonRef {
    std::optional<QString> name;
    std::optional<QString> displayName;
    std::optional<QString> avatarUrl;
    static PersonRef fromJson(const json::Value& value);
};
struct IssueState {
    QString name;
    std::optional<QString> color;
    QString type;
    static IssueState fromJson(const json::Value& value);
};
struct IssueTeamRef {
    QString id;
    std::optional<QString> name;
    std::optional<QString> key;
    static IssueTeamRef fromJson(const json::Value& value);
};
struct ProjectRef {
    std::optional<QString> name;
    static ProjectRef fromJson(const json::Value& value);
};
struct IssueCycleRef {
    qint64 number = 0;
    static IssueCycleRef fromJson(const json::Value& value);
};
struct LabelNode {
    QString name;
    std::optional<QString> color;
    static LabelNode fromJson(const json::Value& value);
};
struct IssueNode {
    QString id;
    QString identifier;
    QString title;
    qint64 priority = 0;
    std::optional<QString> priorityLabel;
    std::optional<double> estimate;
    std::optional<QString> dueDate;
    QString url;
    QString createdAt;
    QString updatedAt;
    std::optional<QString> branchName;
    IssueState state;
    std::optional<PersonRef> assignee;
    std::optional<IssueTeamRef> team;
    std::optional<ProjectRef> project;
    std::optional<IssueCycleRef> cycle;
    std::optional<QList<LabelNode>> labels;
    static IssueNode fromJson(const json::Value& value);
};
struct PageInfo {
    bool hasNextPage = false;
    std::optional<QString> endCursor;
    static PageInfo fromJson(const json::Value& value);
};
struct ViewerIssuesResponse {
    QList<IssueNode> nodes;
    PageInfo pageInfo;
    static ViewerIssuesResponse fromJson(const json::Value& value);
};

// ---- team cycles ----
struct CycleNode {
    QString id;
    qint64 number = 0;
    std::optional<QString> name;
    QString startsAt;
    QString endsAt;
    std::optional<QString> completedAt;
    std::optional<QList<double>> issueCountHistory;
    std::optional<QList<double>> completedIssueCountHistory;
    std::optional<QList<double>> scopeHistory;
    std::optional<QList<double>> completedScopeHistory;
    static CycleNode fromJson(const json::Value& value);
};
struct TeamCyclesResponse {
    // Absent when the team is null.
    std::optional<QList<CycleNode>> cycles;
    static TeamCyclesResponse fromJson(const json::Value& value);
};

// ---- projects ----
struct ProjectStatus {
    std::optional<QString> type;
    std::optional<QString> name;
    std::optional<QString> health;
    static ProjectStatus fromJson(const json::Value& value);
};
struct ProjectNode {
    QString id;
    QString name;
    std::optional<QString> description;
    std::optional<QString> icon;
    std::optional<QString> color;
    double progress = 0;
    std::optional<QString> startDate;
    std::optional<QString> targetDate;
    QString url;
    QString state;
    std::optional<ProjectStatus> status;
    std::optional<PersonRef> lead;
    QStringList teamKeys;
    QList<LinearMilestone> milestones;
    static ProjectNode fromJson(const json::Value& value);
};
struct ProjectsResponse {
    QList<ProjectNode> nodes;
    static ProjectsResponse fromJson(const json::Value& value);
};

// ---- notifications ----
struct NotificationIssueRef {
    std::optional<QString> identifier;
    std::optional<QString> title;
    std::optional<QString> url;
    static NotificationIssueRef fromJson(const json::Value& value);
};
struct NotificationCommentRef {
    std::optional<QString> body;
    static NotificationCommentRef fromJson(const json::Value& value);
};
struct NotificationNode {
    QString id;
    QString type;
    std::optional<QString> readAt;
    QString createdAt;
    std::optional<NotificationIssueRef> issue;
    std::optional<PersonRef> actor;
    std::optional<NotificationCommentRef> comment;
    std::optional<ProjectRef> project;
    static NotificationNode fromJson(const json::Value& value);
};
struct NotificationsResponse {
    QList<NotificationNode> nodes;
    static NotificationsResponse fromJson(const json::Value& value);
};

} // namespace pellory::linear::wire
