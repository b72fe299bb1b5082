#pragma once

#include "core/json/JsonFwd.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace pellory::engine {

// Paired devices, agent-to-agent peers, the comms graph and marketplace searches.

// A device paired with the engine. Identity: id.
struct PairingDevice {
    QString id;
    std::optional<QString> name;
    std::optional<QString> platform;
    std::optional<QString> pairedAt; // the engine's text

    [[nodiscard]] static PairingDevice fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// An external agent reachable by the agent-to-agent protocol. Identity: id.
struct A2AAgent {
    QString id;
    std::optional<QString> url;
    std::optional<QString> name;
    std::optional<QList<QString>> capabilities;

    [[nodiscard]] static A2AAgent fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// Body of a message sent to an external agent.
struct A2ASendPayload {
    QString url;
    QString message;

    [[nodiscard]] static A2ASendPayload fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// State of a task a message to an external agent started. Identity: id.
struct A2ATaskStatus {
    QString id;
    std::optional<QString> status;
    std::optional<QString> result;

    [[nodiscard]] static A2ATaskStatus fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// Which agents talk to which; each edge lists agent ids.
struct CommsTopology {
    std::optional<QList<QString>> agents;
    std::optional<QList<QList<QString>>> edges;

    [[nodiscard]] static CommsTopology fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// One exchange between agents. Identity: id.
struct CommsEvent {
    QString id;
    std::optional<QString> kind;
    std::optional<QString> sourceId;
    std::optional<QString> targetId;
    std::optional<QString> detail;
    std::optional<QString> timestamp;

    [[nodiscard]] static CommsEvent fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// One marketplace entry. Identity: slug.
struct MarketplaceItem {
    QString slug;
    std::optional<QString> name;
    std::optional<QString> author;
    std::optional<QString> description;
    std::optional<QString> version;

    [[nodiscard]] static MarketplaceItem fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// A marketplace search; the engine names the hits "results" or "items", and both are kept as sent.
struct MarketplaceSearchResult {
    std::optional<QList<MarketplaceItem>> results;
    std::optional<QList<MarketplaceItem>> items;

    // "results" when present (even empty), else "items", else nothing.
    [[nodiscard]] QList<MarketplaceItem> allItems() const;

    [[nodiscard]] static MarketplaceSearchResult fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

} // namespace pellory::engine
