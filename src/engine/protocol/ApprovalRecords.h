#pragma once

#include "core/json/JsonFwd.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace pellory::engine {

// A tool call waiting for a person's approval. Identity: id.
struct ToolApprovalRequest {
    QString id;
    QString agentId;
    std::optional<QString> agentName;
    QString toolName;
    std::optional<QString> description;
    std::optional<QString> actionSummary;
    std::optional<QString> riskLevel;
    QString requestedAt; // the engine's text, never parsed
    std::optional<qint64> timeoutSecs;
    std::optional<QString> status;

    [[nodiscard]] static ToolApprovalRequest fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// The engine's answer to an approval or a rejection.
struct ApprovalDecisionResult {
    std::optional<QString> id;
    std::optional<QString> status;
    std::optional<QString> decidedAt;
    std::optional<QString> error;

    [[nodiscard]] static ApprovalDecisionResult fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

struct ToolApprovalListResult {
    QList<ToolApprovalRequest> approvals;
    qint64 total = 0;

    [[nodiscard]] static ToolApprovalListResult fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// The engine's generic acknowledgement; a false success still decodes.
struct EngineAPIResult {
    bool success = false;
    std::optional<QString> message;
    std::optional<QString> error;

    [[nodiscard]] static EngineAPIResult fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

} // namespace pellory::engine
