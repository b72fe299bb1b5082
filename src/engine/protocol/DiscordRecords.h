#pragma once

#include "core/json/JsonFwd.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace pellory::engine {

// The engine's Discord bot, its guilds and channels, and per-channel routing.
// Discord ids are text, never numbers.

// The routing settings of one Discord channel; absent flags differ from false.
struct DiscordChannelConfig {
    std::optional<QString> agent;
    std::optional<QString> systemPrompt;
    std::optional<QString> groupPolicy;
    std::optional<bool> requireMention;
    std::optional<bool> autoThread;
    QList<QString> allowedUsers;
    QList<QString> allowedRoles;

    [[nodiscard]] static DiscordChannelConfig fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// The settings of all configured Discord channels, keyed by channel id.
struct DiscordChannelConfigsResult {
    QMap<QString, DiscordChannelConfig> channelConfigs;
    qint64 total = 0;

    [[nodiscard]] static DiscordChannelConfigsResult fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// One Discord channel id with its settings.
struct DiscordChannelConfigDetail {
    QString channelId;
    DiscordChannelConfig config;

    [[nodiscard]] static DiscordChannelConfigDetail fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// The answer to changing a channel's settings.
struct DiscordChannelResult {
    QString status;
    QString channelId;

    [[nodiscard]] static DiscordChannelResult fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// One guild the bot belongs to. Identity: id.
struct DiscordGuildSummary {
    QString id;
    QString name;

    [[nodiscard]] static DiscordGuildSummary fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// The engine's Discord bot.
struct DiscordBotInfo {
    QString botUserId;
    QString username;
    std::optional<QString> discriminator;
    std::optional<QString> avatar;
    QList<DiscordGuildSummary> guilds;

    [[nodiscard]] static DiscordBotInfo fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// One channel of a guild. Identity: id.
struct DiscordGuildChannel {
    QString id;
    QString name;
    std::optional<QString> topic;
    qint64 position = 0;

    [[nodiscard]] static DiscordGuildChannel fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// The channels of one guild, in the engine's order.
struct DiscordGuildChannelsResult {
    QList<DiscordGuildChannel> channels;

    [[nodiscard]] static DiscordGuildChannelsResult fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

} // namespace pellory::engine
