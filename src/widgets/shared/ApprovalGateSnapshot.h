#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include "core/json/JsonFwd.h"

namespace pellory::widgets {

// The tool approvals waiting for a decision, as the approval gate widget
// reads them under SnapshotKey::approvalGate. The app writes none yet; the
// widget works from placeholder() or an empty list.
struct ApprovalGateSnapshot {
    struct PendingApprovalItem {
        QString id;
        QString toolName;
        QString agentName;
        QString taskDescription;
        QDateTime requestedAt;

        [[nodiscard]] QJsonObject toJson() const;
        // "taskDescription" missing or null reads as empty text, "requestedAt"
        // missing or null as the moment of decoding.
        [[nodiscard]] static PendingApprovalItem fromJson(const json::Value& value);
        friend bool operator==(const PendingApprovalItem&, const PendingApprovalItem&) = default;
    };

    QList<PendingApprovalItem> pendingApprovals;
    QDateTime generatedAt;

    // Two sample requests, 3 and 1 minutes old; made at each call (the process clock).
    [[nodiscard]] static ApprovalGateSnapshot placeholder();

    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] static ApprovalGateSnapshot fromJson(const json::Value& value);

    friend bool operator==(const ApprovalGateSnapshot&, const ApprovalGateSnapshot&) = default;
};

} // namespace pellory::widgets
