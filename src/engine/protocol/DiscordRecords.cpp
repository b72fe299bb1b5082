#include "engine/protocol/DiscordRecords.h"

#include "core/json/Json.h"

using namespace Qt::StringLiterals;

namespace pellory::engine {

DiscordChannelConfig DiscordChannelConfig::fromJson(const json::Value& value)
{
    const json::Object o(value);
    DiscordChannelConfig r;
    r.agent = o.optional<QString>("agent"_L1);
    r.systemPrompt = o.optional<QString>("system_prompt"_L1);
    r.groupPolicy = o.optional<QString>("group_policy"_L1);
    r.requireMention = o.optional<bool>("require_mention"_L1);
    r.autoThread = o.optional<bool>("auto_thread"_L1);
    r.allowedUsers = o.required<QList<QString>>("allowed_users"_L1);
    r.allowedRoles = o.required<QList<QString>>("allowed_roles"_L1);
    return r;
}

QJsonObject DiscordChannelConfig::toJson() const
{
    json::ObjectWriter w;
    w.put("agent"_L1, agent);
    w.put("system_prompt"_L1, systemPrompt);
    w.put("group_policy"_L1, groupPolicy);
    w.put("require_mention"_L1, requireMention);
    w.put("auto_thread"_L1, autoThread);
    w.put("allowed_users"_L1, allowedUsers);
    w.put("allowed_roles"_L1, allowedRoles);
    return w.take();
}

DiscordChannelConfigsResult DiscordChannelConfigsResult::fromJson(const json::Value& value)
{
    const json::Object o(value);
    DiscordChannelConfigsResult r;
    r.channelConfigs = o.required<QMap<QString, DiscordChannelConfig>>("channel_configs"_L1);
    r.total = o.required<qint64>("total"_L1);
    return r;
}

QJsonObject DiscordChannelConfigsResult::toJson() const
{
    json::ObjectWriter w;
    w.put("channel_configs"_L1, channelConfigs);
    w.put("total"_L1, total);
    return w.take();
}

DiscordChannelConfigDetail DiscordChannelConfigDetail::fromJson(const json::Value& value)
{
    const json::Object o(value);
    DiscordChannelConfigDetail r;
    r.channelId = o.required<QString>("channel_id"_L1);
    r.config = o.required<DiscordChannelConfig>("config"_L1);
    return r;
}

QJsonObject DiscordChannelConfigDetail::toJson() const
{
    json::ObjectWriter w;
    w.put("channel_id"_L1, channelId);
    w.put("config"_L1, config);
    return w.take();
}

DiscordChannelResult DiscordChannelResult::fromJson(const json::Value& value)
{
    const json::Object o(value);
    DiscordChannelResult r;
    r.status = o.required<QString>("status"_L1);
    r.channelId = o.required<QString>("channel_id"_L1);
    return r;
}

QJsonObject DiscordChannelResult::toJson() const
{
    json::ObjectWriter w;
    w.put("status"_L1, status);
    w.put("channel_id"_L1, channelId);
    return w.take();
}

DiscordGuildSummary DiscordGuildSummary::fromJson(const json::Value& value)
{
    const json::Object o(value);
    DiscordGuildSummary r;
    r.id = o.required<QString>("id"_L1);
    r.name = o.required<QString>("name"_L1);
    return r;
}

QJsonObject DiscordGuildSummary::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id);
    w.put("name"_L1, name);
    return w.take();
}

DiscordBotInfo DiscordBotInfo::fromJson(const json::Value& value)
{
    const json::Object o(value);
    DiscordBotInfo r;
    r.botUserId = o.required<QString>("bot_user_id"_L1);
    r.username = o.required<QString>("username"_L1);
    r.discriminator = o.optional<QString>("discriminator"_L1);
    r.avatar = o.optional<QString>("avatar"_L1);
    r.guilds = o.required<QList<DiscordGuildSummary>>("guilds"_L1);
    return r;
}

QJsonObject DiscordBotInfo::toJson() const
{
    json::ObjectWriter w;
    w.put("bot_user_id"_L1, botUserId);
    w.put("username"_L1, username);
    w.put("discriminator"_L1, discriminator);
    w.put("avatar"_L1, avatar);
    w.put("guilds"_L1, guilds);
    return w.take();
}

DiscordGuildChannel DiscordGuildChannel::fromJson(const json::Value& value)
{
    const json::Object o(value);
    DiscordGuildChannel r;
    r.id = o.required<QString>("id"_L1);
    r.name = o.required<QString>("name"_L1);
    r.topic = o.optional<QString>("topic"_L1);
    r.position = o.required<qint64>("position"_L1);
    return r;
}

QJsonObject DiscordGuildChannel::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id);
    w.put("name"_L1, name);
    w.put("topic"_L1, topic);
    w.put("position"_L1, position);
    return w.take();
}

DiscordGuildChannelsResult DiscordGuildChannelsResult::fromJson(const json::Value& value)
{
    const json::Object o(value);
    DiscordGuildChannelsResult r;
    r.channels = o.required<QList<DiscordGuildChannel>>("channels"_L1);
    return r;
}

QJsonObject DiscordGuildChannelsResult::toJson() const
{
    json::ObjectWriter w;
    w.put("channels"_L1, channels);
    return w.take();
}

} // namespace pellory::engine
