#pragma once

#include "core/json/JsonFwd.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace pellory::engine {

// The engine's audit trail and its verdict on the chain.

// One entry of the audit trail. Identity: id.
struct AuditEntry {
    QString id;
    std::optional<qint64> seq;
    std::optional<QString> timestamp; // the engine's text
    std::optional<QString> agentId;
    std::optional<QString> action;
    std::optional<QString> detail;
    std::optional<QString> outcome;
    std::optional<QString> hash;

    [[nodiscard]] static AuditEntry fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// The engine's verdict on its audit chain.
struct AuditVerifyResult {
    bool valid = false;
    std::optional<qint64> chainLength;
    std::optional<qint64> firstSeq;
    std::optional<qint64> lastSeq;

    [[nodiscard]] static AuditVerifyResult fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

} // namespace pellory::engine
