#include "integrations/linear/LinearRecords.h"

#include "core/json/Json.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace pellory::linear {

namespace {

void putOptional(QJsonObject& object, const QString& key, const std::optional<QString>& value)
{
    if (value)
        object.insert(key, *value);
}

size_t mixOptional(size_t seed, const std::optional<QString>& value)
{
    seed = qHashMulti(seed, value.has_value());
    return value ? qHashMulti(seed, *value) : seed;
}

} // namespace

LinearViewer LinearViewer::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {
        o.required<QString>("id"_L1),
        o.required<QString>("name"_L1),
        o.required<QString>("displayName"_L1),
        o.optional<QString>("email"_L1),
        o.optional<QString>("avatarUrl"_L1),
    };
}

QJsonObject LinearViewer::toJson() const
{
    QJsonObject o{{u"id"_s, id}, {u"name"_s, name}, {u"displayName"_s, displayName}};
    putOptional(o, u"email"_s, email);
    putOptional(o, u"avatarUrl"_s, avatarUrl);
    return o;
}

LinearTeam LinearTeam::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {
        o.required<QString>("id"_L1),
        o.required<QString>("name"_L1),
        o.required<QString>("key"_L1),
        o.required<bool>("cyclesEnabled"_L1),
        o.required<qint64>("memberCount"_L1),
    };
}

QJsonObject LinearTeam::toJson() const
{
    return {{u"id"_s, id},
            {u"name"_s, name},
            {u"key"_s, key},
            {u"cyclesEnabled"_s, cyclesEnabled},
            {u"memberCount"_s, memberCount}};
}

LinearMilestone LinearMilestone::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {
        o.required<QString>("id"_L1),
        o.required<QString>("name"_L1),
        o.optional<QString>("targetDate"_L1),
        o.required<double>("sortOrder"_L1),
    };
}

QJsonObject LinearMilestone::toJson() const
{
    QJsonObject o{{u"id"_s, id}, {u"name"_s, name}, {u"sortOrder"_s, sortOrder}};
    putOptional(o, u"targetDate"_s, targetDate);
    return o;
}

LinearProject LinearProject::fromJson(const json::Value& value)
{
    const json::Object o(value);
    LinearProject p;
    p.id = o.required<QString>("id"_L1);
    p.name = o.required<QString>("name"_L1);
    p.description = o.optional<QString>("description"_L1);
    p.icon = o.optional<QString>("icon"_L1);
    p.color = o.optional<QString>("color"_L1);
    p.progress = o.required<double>("progress"_L1);
    p.startDate = o.optional<QString>("startDate"_L1);
    p.targetDate = o.optional<QString>("targetDate"_L1);
    p.url = o.required<QString>("url"_L1);
    p.stateType = o.required<QString>("stateType"_L1);
    p.stateName = o.required<QString>("stateName"_L1);
    p.leadName = o.optional<QString>("leadName"_L1);
    p.leadAvatarUrl = o.optional<QString>("leadAvatarUrl"_L1);
    p.teamKeys = o.required<QList<QString>>("teamKeys"_L1);
    p.latestHealth = o.optional<QString>("latestHealth"_L1);
    p.milestones = o.required<QList<LinearMilestone>>("milestones"_L1);
    return p;
}

QJsonObject LinearProject::toJson() const
{
    QJsonObject o{{u"id"_s, id}, {u"name"_s, name}, {u"progress"_s, progress}, {u"url"_s, url},
                  {u"stateType"_s, stateType}, {u"stateName"_s, stateName},
                  {u"teamKeys"_s, QJsonArray::fromStringList(teamKeys)}};
    putOptional(o, u"description"_s, description);
    putOptional(o, u"icon"_s, icon);
    putOptional(o, u"color"_s, color);
    putOptional(o, u"startDate"_s, startDate);
    putOptional(o, u"targetDate"_s, targetDate);
    putOptional(o, u"leadName"_s, leadName);
    putOptional(o, u"leadAvatarUrl"_s, leadAvatarUrl);
    putOptional(o, u"latestHealth"_s, latestHealth);
    QJsonArray milestoneArray;
    for (const LinearMilestone& milestone : milestones)
        milestoneArray.append(milestone.toJson());
    o.insert(u"milestones"_s, milestoneArray);
    return o;
}

LinearNotification LinearNotification::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {
        o.required<QString>("id"_L1),
        o.required<QString>("type"_L1),
        o.optional<QString>("readAt"_L1),
        o.required<QString>("createdAt"_L1),
        o.optional<QString>("issueIdentifier"_L1),
        o.optional<QString>("issueTitle"_L1),
        o.optional<QString>("issueUrl"_L1),
        o.optional<QString>("actorName"_L1),
        o.optional<QString>("commentBody"_L1),
        o.optional<QString>("projectName"_L1),
    };
}

QJsonObject LinearNotification::toJson() const
{
    QJsonObject o{{u"id"_s, id}, {u"type"_s, type}, {u"createdAt"_s, createdAt}};
    putOptional(o, u"readAt"_s, readAt);
    putOptional(o, u"issueIdentifier"_s, issueIdentifier);
    putOptional(o, u"issueTitle"_s, issueTitle);
    putOptional(o, u"issueUrl"_s, issueUrl);
    putOptional(o, u"actorName"_s, actorName);
    putOptional(o, u"commentBody"_s, commentBody);
    putOptional(o, u"projectName"_s, projectName);
    return o;
}

size_t qHash(const LinearTeam& team, size_t seed)
{
    return qHashMulti(seed, team.id, team.name, team.key, team.cyclesEnabled, team.memberCount);
}

size_t qHash(const LinearMilestone& milestone, size_t seed)
{
    seed = qHashMulti(seed, milestone.id, milestone.name);
    seed = mixOptional(seed, milestone.targetDate);
    return qHashMulti(seed, milestone.sortOrder);
}

size_t qHash(const LinearProject& p, size_t seed)
{
    seed = qHashMulti(seed, p.id, p.name);
    seed = mixOptional(seed, p.description);
    seed = mixOptional(seed, p.icon);
    seed = mixOptional(seed, p.color);
    seed = qHashMulti(seed, p.progress);
    seed = mixOptional(seed, p.startDate);
    seed = mixOptional(seed, p.targetDate);
    seed = qHashMulti(seed, p.url, p.stateType, p.stateName);
    seed = mixOptional(seed, p.leadName);
    seed = mixOptional(seed, p.leadAvatarUrl);
    seed = qHashMulti(seed, p.teamKeys.size());
    for (const QString& key : p.teamKeys)
        seed = qHashMulti(seed, key);
    seed = mixOptional(seed, p.latestHealth);
    seed = qHashMulti(seed, p.milestones.size());
    for (const LinearMilestone& milestone : p.milestones)
        seed = qHash(milestone, seed);
    return seed;
}

size_t qHash(const LinearNotification& n, size_t seed)
{
    seed = qHashMulti(seed, n.id, n.type);
    seed = mixOptional(seed, n.readAt);
    seed = qHashMulti(seed, n.createdAt);
    seed = mixOptional(seed, n.issueIdentifier);
    seed = mixOptional(seed, n.issueTitle);
    seed = mixOptional(seed, n.issueUrl);
    seed = mixOptional(seed, n.actorName);
    seed = mixOptional(seed, n.commentBody);
    seed = mixOptional(seed, n.projectName);
    return seed;
}

} // namespace pellory::linear
