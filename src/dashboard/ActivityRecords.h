#pragma once

// The records the dashboard's view model fills: activity feed entries and
// the health summary of one repository with its deployments.

#include "agents/ActivityFeedItem.h"
#include "dashboard/placeholders/ServiceSources.h"
#include "tools/deployments/DeploymentRecords.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <optional>

namespace pellory::dashboard {

// The feed's entries are the agents area's records.
using agents::ActivityEventType;
using agents::ActivityFeedItem;
using agents::ActivitySource;

// Tracked deployments come from the deployment service.
using deployments::ConnectedDeployment;
using deployments::DeploymentPlatform;
using deployments::DeploymentStatus;

enum class ProjectHealth { green, yellow, red };

// One deployment found for a repository.
struct DeploymentInfo {
    DeploymentPlatform platform = DeploymentPlatform::other;
    DeploymentStatus status = DeploymentStatus::unknown;
    std::optional<QUrl> productionURL;
    std::optional<QDateTime> lastDeployTime;
    std::optional<QString> vercelProjectId;
    std::optional<QString> connectedDeploymentId;

    friend bool operator==(const DeploymentInfo&, const DeploymentInfo&) = default;
};

// One repository's health summary.
struct ProjectHealthData {
    QString id; // owner "/" name
    QString repoName;
    QString repoOwner;
    ProjectHealth health = ProjectHealth::green;
    QString lastDeploy;
    int openPRCount = 0;
    QString ciStatus;
    bool agentActive = false;
    std::optional<QString> matchedProjectId;
    QList<DeploymentInfo> deployments;
};

} // namespace pellory::dashboard
