#pragma once

#include "core/json/JsonFwd.h"

#include <QDateTime>
#include <QJsonObject>
#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <type_traits>

namespace pellory::deployments {

// Where a tracked deployment is hosted; stored as its raw value (the case name).
enum class DeploymentPlatform { vercel, railway, render, netlify, other };
// A deployment's health; stored as its raw value (the case name).
enum class DeploymentStatus { live, down, deploying, unknown };

[[nodiscard]] QString rawValue(DeploymentPlatform platform);
[[nodiscard]] std::optional<DeploymentPlatform> fromRawValue(std::type_identity<DeploymentPlatform>, QStringView raw);
[[nodiscard]] inline QLatin1StringView typeName(std::type_identity<DeploymentPlatform>)
{
    return QLatin1StringView("DeploymentPlatform");
}
[[nodiscard]] QString rawValue(DeploymentStatus status);
[[nodiscard]] std::optional<DeploymentStatus> fromRawValue(std::type_identity<DeploymentStatus>, QStringView raw);
[[nodiscard]] inline QLatin1StringView typeName(std::type_identity<DeploymentStatus>)
{
    return QLatin1StringView("DeploymentStatus");
}

// Every platform, in declaration order.
inline constexpr DeploymentPlatform allDeploymentPlatforms[] = {DeploymentPlatform::vercel, DeploymentPlatform::railway,
                                                               DeploymentPlatform::render, DeploymentPlatform::netlify,
                                                               DeploymentPlatform::other};

// One deployed application the service watches. Entries only come from the
// stored list; the service changes nothing but the status fields.
struct ConnectedDeployment {
    QString id;
    DeploymentPlatform platform = DeploymentPlatform::other;
    QString projectName;
    QString url;
    std::optional<QDateTime> lastDeployTime;
    DeploymentStatus lastDeployStatus = DeploymentStatus::unknown;
    DeploymentStatus currentStatus = DeploymentStatus::unknown;
    double uptimePercent = 0;
    QStringList recentErrors;
    bool isTracked = true;

    // "Never" without a deploy, else the time relative to now ("yesterday", "3 hours ago").
    [[nodiscard]] QString lastDeployText() const;

    // Dates are seconds since 2001 when read or written inside the stored-list rule.
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] static ConnectedDeployment fromJson(const json::Value& value);
    friend bool operator==(const ConnectedDeployment&, const ConnectedDeployment&) = default;
};

// The stored list's bytes, and back. decode throws json::DecodeError for a
// list that does not read as a whole; encode gives nothing when a value has
// no JSON form.
[[nodiscard]] QList<ConnectedDeployment> decodeDeploymentList(QByteArrayView bytes);
[[nodiscard]] std::optional<QJsonValue> encodeDeploymentList(const QList<ConnectedDeployment>& list);

} // namespace pellory::deployments
