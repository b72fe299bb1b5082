#include "tools/deployments/DeploymentRecords.h"

#include "core/json/Json.h"
#include "core/time/Clock.h"
#include "core/time/RelativeTime.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace pellory::deployments {

namespace {
json::DateRule storedDates()
{
    return json::DateRule::secondsSince2001();
}
} // namespace

QString rawValue(DeploymentPlatform platform)
{
    switch (platform) {
    case DeploymentPlatform::vercel: return u"vercel"_s;
    case DeploymentPlatform::railway: return u"railway"_s;
    case DeploymentPlatform::render: return u"render"_s;
    case DeploymentPlatform::netlify: return u"netlify"_s;
    case DeploymentPlatform::other: return u"other"_s;
    }
    return u"other"_s;
}

std::optional<DeploymentPlatform> fromRawValue(std::type_identity<DeploymentPlatform>, QStringView raw)
{
    for (DeploymentPlatform platform : allDeploymentPlatforms) {
        if (raw == rawValue(platform))
            return platform;
    }
    return std::nullopt;
}

QString rawValue(DeploymentStatus status)
{
    switch (status) {
    case DeploymentStatus::live: return u"live"_s;
    case DeploymentStatus::down: return u"down"_s;
    case DeploymentStatus::deploying: return u"deploying"_s;
    case DeploymentStatus::unknown: return u"unknown"_s;
    }
    return u"unknown"_s;
}

std::optional<DeploymentStatus> fromRawValue(std::type_identity<DeploymentStatus>, QStringView raw)
{
    for (DeploymentStatus status : {DeploymentStatus::live, DeploymentStatus::down, DeploymentStatus::deploying,
                                    DeploymentStatus::unknown}) {
        if (raw == rawValue(status))
            return status;
    }
    return std::nullopt;
}

QString ConnectedDeployment::lastDeployText() const
{
    if (!lastDeployTime)
        return u"Never"_s;
    return time::relativePhrase(*lastDeployTime, time::RelativePresentation::Named, time::RelativeUnits::Wide);
}

QJsonObject ConnectedDeployment::toJson() const
{
    return json::ObjectWriter()
        .put("id"_L1, id)
        .put("platform"_L1, platform)
        .put("projectName"_L1, projectName)
        .put("url"_L1, url)
        .put("lastDeployTime"_L1, lastDeployTime)
        .put("lastDeployStatus"_L1, lastDeployStatus)
        .put("currentStatus"_L1, currentStatus)
        .put("uptimePercent"_L1, uptimePercent)
        .put("recentErrors"_L1, QList<QString>(recentErrors))
        .put("isTracked"_L1, isTracked)
        .take();
}

ConnectedDeployment ConnectedDeployment::fromJson(const json::Value& value)
{
    const json::Object o(value);
    ConnectedDeployment d;
    d.id = o.required<QString>("id"_L1);
    d.platform = o.required<DeploymentPlatform>("platform"_L1);
    d.projectName = o.required<QString>("projectName"_L1);
    d.url = o.required<QString>("url"_L1);
    d.lastDeployTime = o.optional<QDateTime>("lastDeployTime"_L1);
    d.lastDeployStatus = o.required<DeploymentStatus>("lastDeployStatus"_L1);
    d.currentStatus = o.required<DeploymentStatus>("currentStatus"_L1);
    d.uptimePercent = o.required<double>("uptimePercent"_L1);
    d.recentErrors = o.required<QList<QString>>("recentErrors"_L1);
    d.isTracked = o.required<bool>("isTracked"_L1);
    return d;
}

QList<ConnectedDeployment> decodeDeploymentList(QByteArrayView bytes)
{
    return json::decode<QList<ConnectedDeployment>>(bytes, storedDates());
}

std::optional<QJsonValue> encodeDeploymentList(const QList<ConnectedDeployment>& list)
{
    for (const ConnectedDeployment& deployment : list) {
        if (!std::isfinite(deployment.uptimePercent))
            return std::nullopt;
    }
    try {
        return json::toJsonValue(list, storedDates());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace pellory::deployments
