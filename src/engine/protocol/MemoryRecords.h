#pragma once

#include "core/json/JsonFwd.h"
#include "engine/protocol/AnyCodable.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace pellory::engine {

// An agent's key-value memory and its folder of files.

// Path of one memory key: "/api/memory/agents/<agentId>/kv/<key>", each part
// percent-encoded so that a "/" or "?" in an id or key stays inside its segment.
[[nodiscard]] QString memoryKeyPath(const QString& agentId, const QString& key);

// One entry of an agent's memory. Identity: key.
struct MemoryKVEntry {
    QString key;
    std::optional<AnyCodable> value; // a JSON null is a box holding none
    std::optional<QString> updatedAt; // the engine's text

    [[nodiscard]] static MemoryKVEntry fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// Body that sets one memory key; the key travels in the path.
struct MemorySetPayload {
    AnyCodable value;

    [[nodiscard]] static MemorySetPayload fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// One file in an agent's folder. Identity: filename.
struct AgentFileEntry {
    QString filename;
    std::optional<qint64> size;
    std::optional<QString> modifiedAt;

    [[nodiscard]] static AgentFileEntry fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// One file with its content.
struct AgentFileContent {
    QString filename;
    QString content;
    std::optional<QString> encoding;

    [[nodiscard]] static AgentFileContent fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

} // namespace pellory::engine
