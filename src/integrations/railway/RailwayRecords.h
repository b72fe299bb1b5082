#pragma once

// What the Railway client reads from Railway's GraphQL answers. The client
// fills these member by member (RailwayService.cpp); timestamps stay the text
// Railway sent.

#include <QList>
#include <QString>

#include <optional>

namespace pellory::railway {

// Design palette names, as the views name them.
enum class RailwayTone { success, warning, danger, primary, secondary };
// "hvSuccess", "hvWarning", "hvDanger", "hvPrimary" or "secondary".
[[nodiscard]] QString toneName(RailwayTone tone);

struct RailwayProject {
    QString id;
    QString name;
    std::optional<QString> description;
    QString createdAt;
    qint64 serviceCount = 0;
    qint64 environmentCount = 0;

    bool operator==(const RailwayProject&) const = default;
};

struct RailwayDeployment {
    QString id;
    // As Railway words it: "SUCCESS", "FAILED", "BUILDING", ...
    QString status;
    QString createdAt;
    std::optional<QString> url;
    std::optional<QString> staticUrl;
    // The name of the project the deployment was loaded for.
    std::optional<QString> serviceName;
    bool canRedeploy = false;
    bool canRollback = false;

    // Exact, case-sensitive: a lower-case "success" is not a success.
    [[nodiscard]] RailwayTone statusColor() const;

    bool operator==(const RailwayDeployment&) const = default;
};

// One service as configured in one environment.
struct RailwayServiceInstance {
    QString id; // the instance's own id
    QString serviceName;
    std::optional<QString> region;
    std::optional<qint64> numReplicas;
    std::optional<QString> healthcheckPath;
    std::optional<QString> restartPolicyType;
    std::optional<qint64> restartPolicyMaxRetries;
    std::optional<QString> startCommand;
    std::optional<QString> buildCommand;
    std::optional<QString> latestDeploymentStatus;
    std::optional<QString> latestDeploymentCreatedAt;

    // Lets a reload that brings the same services stay silent.
    bool operator==(const RailwayServiceInstance&) const = default;
};

struct RailwayEnvironment {
    QString id;
    QString name;

    bool operator==(const RailwayEnvironment&) const = default;
};

struct RailwayUser {
    QString id;
    QString name;
    QString email;
};

struct RailwayVolume {
    QString id;
    QString name;
    std::optional<QString> mountPath;
    std::optional<double> currentSizeMB;

    bool operator==(const RailwayVolume&) const = default;
};

} // namespace pellory::railway
