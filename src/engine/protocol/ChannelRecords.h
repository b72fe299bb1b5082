#pragma once

#include "core/json/JsonFwd.h"
#include "engine/protocol/AnyCodable.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace pellory::engine {

// The engine's messaging channels and the set-up actions on one channel.

// One set-up field of a channel. Identity: key.
struct ChannelAPIField {
    QString key;
    QString label;
    std::optional<QString> placeholder;
    bool required = false;
    QString type;
    bool advanced = false;
    std::optional<QString> envVar;
    bool hasValue = false;
    std::optional<AnyCodable> value;

    // Exactly "secret"; case and blanks count.
    [[nodiscard]] bool isSecret() const;

    [[nodiscard]] static ChannelAPIField fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// One messaging channel the engine supports, with its set-up description. Identity: name.
struct EngineChannelStatus {
    QString name;
    QString displayName;
    std::optional<QString> description;
    std::optional<QString> category;
    std::optional<QString> icon;
    bool configured = false;
    bool hasToken = false;
    std::optional<QList<ChannelAPIField>> fields;
    std::optional<QList<QString>> setupSteps;
    std::optional<QString> quickSetup;
    std::optional<QString> setupTime;
    std::optional<QString> difficulty;

    [[nodiscard]] static EngineChannelStatus fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// The answer to starting a channel's interactive sign-in.
struct ChannelAuthStartResult {
    std::optional<QString> url;
    std::optional<QString> code;
    std::optional<QDateTime> expiresAt;
    std::optional<QString> message;

    [[nodiscard]] static ChannelAuthStartResult fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// The answer to polling a channel's sign-in.
struct ChannelAuthStatusResult {
    bool authenticated = false;
    std::optional<QString> username;
    std::optional<QDateTime> expiresAt;

    [[nodiscard]] static ChannelAuthStatusResult fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// Body that configures a channel: each set-up field key to the text entered.
struct ChannelConfigPayload {
    QMap<QString, QString> config;

    [[nodiscard]] static ChannelConfigPayload fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// The answer to configuring a channel.
struct ChannelConfigureResult {
    QString channel;
    QString status;
    bool activated = false;
    std::optional<QString> note;
    QList<QString> startedChannels;

    // Activated, or else the status is exactly "configured".
    [[nodiscard]] bool isConfigured() const;

    [[nodiscard]] static ChannelConfigureResult fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// The answer to testing a channel.
struct ChannelTestResult {
    QString status;
    std::optional<QString> message;
    std::optional<QString> error;
    std::optional<double> latencyMs;

    // Exactly "ok".
    [[nodiscard]] bool isOk() const;

    [[nodiscard]] static ChannelTestResult fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

} // namespace pellory::engine
