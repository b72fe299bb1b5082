#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include "core/json/JsonFwd.h"

namespace pellory::widgets {

// The workflow-run widget's record, as the app writes it under
// SnapshotKey::githubActions and the widget reads it back. Every key is
// required; an empty list is written as an empty array.
struct GitHubActionsSnapshot {
    // One failing run; list views key their rows by `id`.
    struct WorkflowRun {
        qint64 id;
        QString workflowName;
        QString repoName;
        QString branch;
        QString conclusion;
        QString timeAgo;
        qint64 runID;

        // "#RRGGBB" for the conclusion, whatever its letter case.
        [[nodiscard]] QString conclusionColorHex() const;

        [[nodiscard]] QJsonObject toJson() const;
        [[nodiscard]] static WorkflowRun fromJson(const json::Value& value);

        friend bool operator==(const WorkflowRun&, const WorkflowRun&) = default;
    };

    QList<WorkflowRun> failingWorkflows;
    qint64 runningCount;
    double successRateToday; // 0.0 to 1.0; a value that is not finite cannot be encoded
    bool isConnected;
    QDateTime generatedAt;

    // One failing "CI" run of "api-server", 2 running, 87 % success,
    // connected; stamped with the process clock at each call.
    [[nodiscard]] static GitHubActionsSnapshot placeholder();

    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] static GitHubActionsSnapshot fromJson(const json::Value& value);

    friend bool operator==(const GitHubActionsSnapshot&, const GitHubActionsSnapshot&) = default;
};

} // namespace pellory::widgets
