#include "engine/protocol/GitHubEventRecords.h"

#include "core/json/Json.h"

using namespace Qt::StringLiterals;

namespace pellory::engine {

GitHubPREventPayload GitHubPREventPayload::fromJson(const json::Value& value)
{
    const json::Object o(value);
    GitHubPREventPayload r;
    r.action = o.required<QString>("action"_L1);
    r.number = o.required<qint64>("number"_L1);
    r.title = o.required<QString>("title"_L1);
    r.repoFullName = o.required<QString>("repo_full_name"_L1);
    r.author = o.optional<QString>("author"_L1);
    r.baseBranch = o.optional<QString>("base_branch"_L1);
    r.headBranch = o.optional<QString>("head_branch"_L1);
    r.url = o.optional<QString>("url"_L1);
    r.body = o.optional<QString>("body"_L1);
    return r;
}

QJsonObject GitHubPREventPayload::toJson() const
{
    json::ObjectWriter w;
    w.put("action"_L1, action);
    w.put("number"_L1, number);
    w.put("title"_L1, title);
    w.put("repo_full_name"_L1, repoFullName);
    w.put("author"_L1, author);
    w.put("base_branch"_L1, baseBranch);
    w.put("head_branch"_L1, headBranch);
    w.put("url"_L1, url);
    w.put("body"_L1, body);
    return w.take();
}

GitHubIssueEventPayload GitHubIssueEventPayload::fromJson(const json::Value& value)
{
    const json::Object o(value);
    GitHubIssueEventPayload r;
    r.action = o.required<QString>("action"_L1);
    r.number = o.required<qint64>("number"_L1);
    r.title = o.required<QString>("title"_L1);
    r.repoFullName = o.required<QString>("repo_full_name"_L1);
    r.author = o.optional<QString>("author"_L1);
    r.url = o.optional<QString>("url"_L1);
    r.body = o.optional<QString>("body"_L1);
    r.labels = o.optional<QList<QString>>("labels"_L1);
    return r;
}

QJsonObject GitHubIssueEventPayload::toJson() const
{
    json::ObjectWriter w;
    w.put("action"_L1, action);
    w.put("number"_L1, number);
    w.put("title"_L1, title);
    w.put("repo_full_name"_L1, repoFullName);
    w.put("author"_L1, author);
    w.put("url"_L1, url);
    w.put("body"_L1, body);
    w.put("labels"_L1, labels);
    return w.take();
}

GitHubEventAccepted GitHubEventAccepted::fromJson(const json::Value& value)
{
    const json::Object o(value);
    GitHubEventAccepted r;
    r.status = o.required<QString>("status"_L1);
    r.eventType = o.optional<QString>("event_type"_L1);
    r.number = o.optional<qint64>("number"_L1);
    return r;
}

QJsonObject GitHubEventAccepted::toJson() const
{
    json::ObjectWriter w;
    w.put("status"_L1, status);
    w.put("event_type"_L1, eventType);
    w.put("number"_L1, number);
    return w.take();
}

ProjectCreatePayload ProjectCreatePayload::fromJson(const json::Value& value)
{
    const json::Object o(value);
    ProjectCreatePayload r;
    r.name = o.required<QString>("name"_L1);
    r.description = o.optional<QString>("description"_L1);
    r.owner = o.optional<QString>("owner"_L1);
    r.repoUrl = o.optional<QString>("repo_url"_L1);
    return r;
}

QJsonObject ProjectCreatePayload::toJson() const
{
    json::ObjectWriter w;
    w.put("name"_L1, name);
    w.put("description"_L1, description);
    w.put("owner"_L1, owner);
    w.put("repo_url"_L1, repoUrl);
    return w.take();
}

ProjectCreateResult ProjectCreateResult::fromJson(const json::Value& value)
{
    const json::Object o(value);
    ProjectCreateResult r;
    r.ok = o.required<bool>("ok"_L1);
    r.projectId = o.optional<QString>("project_id"_L1);
    return r;
}

QJsonObject ProjectCreateResult::toJson() const
{
    json::ObjectWriter w;
    w.put("ok"_L1, ok);
    w.put("project_id"_L1, projectId);
    return w.take();
}

} // namespace pellory::engine
