#include "engine/protocol/BindingRecords.h"

#include "core/json/Json.h"

using namespace Qt::StringLiterals;

namespace pellory::engine {

BindingMatchRule BindingMatchRule::fromJson(const json::Value& value)
{
    const json::Object o(value);
    BindingMatchRule r;
    r.channel = o.optional<QString>("channel"_L1);
    r.guildId = o.optional<QString>("guild_id"_L1);
    r.platformChannelId = o.optional<QString>("platform_channel_id"_L1);
    r.peerId = o.optional<QString>("peer_id"_L1);
    r.accountId = o.optional<QString>("account_id"_L1);
    r.roles = o.optional<QList<QString>>("roles"_L1);
    return r;
}

QJsonObject BindingMatchRule::toJson() const
{
    json::ObjectWriter w;
    w.put("channel"_L1, channel);
    w.put("guild_id"_L1, guildId);
    w.put("platform_channel_id"_L1, platformChannelId);
    w.put("peer_id"_L1, peerId);
    w.put("account_id"_L1, accountId);
    w.put("roles"_L1, roles);
    return w.take();
}

AgentBinding AgentBinding::fromJson(const json::Value& value)
{
    const json::Object o(value);
    AgentBinding r;
    r.agent = o.required<QString>("agent"_L1);
    r.matchRule = o.required<BindingMatchRule>("match_rule"_L1);
    return r;
}

QJsonObject AgentBinding::toJson() const
{
    json::ObjectWriter w;
    w.put("agent"_L1, agent);
    w.put("match_rule"_L1, matchRule);
    return w.take();
}

BindingsListResult BindingsListResult::fromJson(const json::Value& value)
{
    const json::Object o(value);
    BindingsListResult r;
    r.bindings = o.required<QList<AgentBinding>>("bindings"_L1);
    return r;
}

QJsonObject BindingsListResult::toJson() const
{
    json::ObjectWriter w;
    w.put("bindings"_L1, bindings);
    return w.take();
}

QList<IndexedBinding> BindingsListResult::indexed() const
{
    QList<IndexedBinding> out;
    out.reserve(bindings.size());
    for (qsizetype i = 0; i < bindings.size(); ++i)
        out.append({static_cast<qint64>(i), bindings.at(i)});
    return out;
}

BindingMutationResult BindingMutationResult::fromJson(const json::Value& value)
{
    const json::Object o(value);
    BindingMutationResult r;
    r.status = o.required<QString>("status"_L1);
    return r;
}

QJsonObject BindingMutationResult::toJson() const
{
    json::ObjectWriter w;
    w.put("status"_L1, status);
    return w.take();
}

} // namespace pellory::engine
