#pragma once

#include "core/json/JsonFwd.h"

#include <QDateTime>
#include <QJsonObject>
#include <QLatin1StringView>
#include <QList>
#include <QString>

#include <optional>
#include <type_traits>

namespace pellory::widgets {

// How each deployment platform is doing, under SnapshotKey::deploymentRadar.
// Every key but the four latest-deploy ones is required when read; an
// unknown overall status makes the whole record undecodable.
struct DeploymentRadarSnapshot {
    enum class DeployStatus { healthy, degraded, failing, building, notConnected };

    struct PlatformStatus {
        QString id;          // "vercel", "railway", "render", "netlify"
        QString displayName;
        QString icon;        // symbol name
        bool isConnected = false;
        DeployStatus overallStatus = DeployStatus::notConnected;
        std::optional<QString> latestDeployProject;
        std::optional<QString> latestDeployStatus;
        std::optional<QString> latestDeployTimeAgo;
        std::optional<QString> latestDeployBranch;

        [[nodiscard]] QJsonObject toJson() const;
        [[nodiscard]] static PlatformStatus fromJson(const json::Value& value);
        friend bool operator==(const PlatformStatus&, const PlatformStatus&) = default;
    };

    QList<PlatformStatus> platforms;
    QDateTime generatedAt;

    // "#22C55E", "#F59E0B", "#EF4444", "#3B82F6", "#6B7280".
    [[nodiscard]] static QString colorHex(DeployStatus status);
    // Vercel, Railway and Netlify connected, Render not; generated now.
    [[nodiscard]] static DeploymentRadarSnapshot placeholder();
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] static DeploymentRadarSnapshot fromJson(const json::Value& value);
    friend bool operator==(const DeploymentRadarSnapshot&, const DeploymentRadarSnapshot&) = default;
};

[[nodiscard]] QString rawValue(DeploymentRadarSnapshot::DeployStatus status);
[[nodiscard]] std::optional<DeploymentRadarSnapshot::DeployStatus>
fromRawValue(std::type_identity<DeploymentRadarSnapshot::DeployStatus>, QStringView raw);
[[nodiscard]] inline QLatin1StringView typeName(std::type_identity<DeploymentRadarSnapshot::DeployStatus>)
{
    return QLatin1StringView("DeployStatus");
}

// What the radar's builder reads from the platform clients, copied out of
// them by the caller: whether each is connected and its latest deployment.
struct DeploymentRadarSources {
    struct VercelLatest {
        std::optional<QString> name;
        std::optional<QString> readyState;
        std::optional<QString> state;
        std::optional<double> createdAt; // milliseconds since 1970
        std::optional<QString> githubCommitRef;
        std::optional<QString> branchAlias;
    };
    struct RailwayLatest {
        QString status;
        QString serviceName;
        QString createdAt; // internet date-time text
    };
    struct NetlifyLatest {
        QString state;
        std::optional<QString> context;
        QDateTime createdAt;
    };

    bool vercelConnected = false;
    bool railwayConnected = false;
    bool netlifyConnected = false;
    std::optional<VercelLatest> vercel;
    std::optional<RailwayLatest> railway;
    std::optional<NetlifyLatest> netlify;
    std::optional<QString> firstNetlifySiteName;
};

// Age text of a deployment: "just now" under a minute (and ahead of now),
// then "<n>m ago", "<n>h ago", "<n>d ago".
[[nodiscard]] QString timeAgoText(const QDateTime& date, const QDateTime& now);
[[nodiscard]] DeploymentRadarSnapshot::DeployStatus vercelDeployStatus(const QString& state);
[[nodiscard]] QString vercelStateText(const QString& state);
[[nodiscard]] DeploymentRadarSnapshot::DeployStatus netlifyDeployStatus(const QString& state);

// The radar's rows for Vercel, Railway and Netlify, in that order, at `now`.
[[nodiscard]] DeploymentRadarSnapshot buildDeploymentRadarSnapshot(const DeploymentRadarSources& sources,
                                                                   const QDateTime& now);

} // namespace pellory::widgets
