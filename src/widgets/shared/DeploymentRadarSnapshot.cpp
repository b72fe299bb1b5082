#include "widgets/shared/DeploymentRadarSnapshot.h"

#include "core/time/Clock.h"
#include "core/time/InternetDateTime.h"
#include "core/time/RelativeTime.h"
#include "widgets/shared/SnapshotCodec.h"

using namespace Qt::StringLiterals;

namespace pellory::widgets {

using DeployStatus = DeploymentRadarSnapshot::DeployStatus;
using PlatformStatus = DeploymentRadarSnapshot::PlatformStatus;

QString rawValue(DeployStatus status)
{
    switch (status) {
    case DeployStatus::healthy: return u"healthy"_s;
    case DeployStatus::degraded: return u"degraded"_s;
    case DeployStatus::failing: return u"failing"_s;
    case DeployStatus::building: return u"building"_s;
    case DeployStatus::notConnected: return u"notConnected"_s;
    }
    return u"notConnected"_s;
}

std::optional<DeployStatus> fromRawValue(std::type_identity<DeployStatus>, QStringView raw)
{
    for (DeployStatus status : {DeployStatus::healthy, DeployStatus::degraded, DeployStatus::failing,
                                DeployStatus::building, DeployStatus::notConnected}) {
        if (raw == rawValue(status))
            return status;
    }
    return std::nullopt;
}

QString DeploymentRadarSnapshot::colorHex(DeployStatus status)
{
    switch (status) {
    case DeployStatus::healthy: return u"#22C55E"_s;
    case DeployStatus::degraded: return u"#F59E0B"_s;
    case DeployStatus::failing: return u"#EF4444"_s;
    case DeployStatus::building: return u"#3B82F6"_s;
    case DeployStatus::notConnected: return u"#6B7280"_s;
    }
    return u"#6B7280"_s;
}

QJsonObject PlatformStatus::toJson() const
{
    return SnapshotWriter()
        .put("id"_L1, id)
        .put("displayName"_L1, displayName)
        .put("icon"_L1, icon)
        .put("isConnected"_L1, isConnected)
        .put("overallStatus"_L1, overallStatus)
        .put("latestDeployProject"_L1, latestDeployProject)
        .put("latestDeployStatus"_L1, latestDeployStatus)
        .put("latestDeployTimeAgo"_L1, latestDeployTimeAgo)
        .put("latestDeployBranch"_L1, latestDeployBranch)
        .take();
}

PlatformStatus PlatformStatus::fromJson(const json::Value& value)
{
    const SnapshotObject o(value);
    PlatformStatus p;
    p.id = o.required<QString>("id"_L1);
    p.displayName = o.required<QString>("displayName"_L1);
    p.icon = o.required<QString>("icon"_L1);
    p.isConnected = o.required<bool>("isConnected"_L1);
    p.overallStatus = o.required<DeployStatus>("overallStatus"_L1);
    p.latestDeployProject = o.optional<QString>("latestDeployProject"_L1);
    p.latestDeployStatus = o.optional<QString>("latestDeployStatus"_L1);
    p.latestDeployTimeAgo = o.optional<QString>("latestDeployTimeAgo"_L1);
    p.latestDeployBranch = o.optional<QString>("latestDeployBranch"_L1);
    return p;
}

QJsonObject DeploymentRadarSnapshot::toJson() const
{
    return SnapshotWriter().put("platforms"_L1, platforms).put("generatedAt"_L1, generatedAt).take();
}

DeploymentRadarSnapshot DeploymentRadarSnapshot::fromJson(const json::Value& value)
{
    const SnapshotObject o(value);
    return {o.required<QList<PlatformStatus>>("platforms"_L1), o.required<QDateTime>("generatedAt"_L1)};
}

DeploymentRadarSnapshot DeploymentRadarSnapshot::placeholder()
{
    return {{{u"vercel"_s, u"Vercel"_s, u"triangle.fill"_s, true, DeployStatus::healthy, u"my-app"_s, u"Deployed"_s,
              u"3m ago"_s, u"main"_s},
             {u"railway"_s, u"Railway"_s, u"train.side.front.car"_s, true, DeployStatus::healthy, u"api-server"_s,
              u"Active"_s, u"1h ago"_s, std::nullopt},
             {u"render"_s, u"Render"_s, u"cloud.fill"_s, false, DeployStatus::notConnected, std::nullopt, std::nullopt,
              std::nullopt, std::nullopt},
             {u"netlify"_s, u"Netlify"_s, u"network"_s, true, DeployStatus::degraded, u"landing"_s, u"Building..."_s,
              u"2m ago"_s, std::nullopt}},
            time::now()};
}

// ---- Builder ----

QString timeAgoText(const QDateTime& date, const QDateTime& now)
{
    return time::relativeText(date, time::RelativeVariant::ShortUnbounded, now);
}

DeployStatus vercelDeployStatus(const QString& state)
{
    const QString upper = state.toUpper();
    if (upper == "READY"_L1)
        return DeployStatus::healthy;
    if (upper == "CANCELED"_L1)
        return DeployStatus::degraded;
    if (upper == "ERROR"_L1)
        return DeployStatus::failing;
    if (upper == "BUILDING"_L1 || upper == "INITIALIZING"_L1 || upper == "QUEUED"_L1)
        return DeployStatus::building;
    return DeployStatus::healthy;
}

QString vercelStateText(const QString& state)
{
    const QString upper = state.toUpper();
    if (upper == "READY"_L1)
        return u"Deployed"_s;
    if (upper == "ERROR"_L1)
        return u"Failed"_s;
    if (upper == "BUILDING"_L1)
        return u"Building"_s;
    if (upper == "INITIALIZING"_L1)
        return u"Starting"_s;
    if (upper == "QUEUED"_L1)
        return u"Queued"_s;
    if (upper == "CANCELED"_L1)
        return u"Canceled"_s;
    return state;
}

DeployStatus netlifyDeployStatus(const QString& state)
{
    const QString lower = state.toLower();
    if (lower == "ready"_L1)
        return DeployStatus::healthy;
    if (lower == "error"_L1)
        return DeployStatus::failing;
    if (lower == "building"_L1)
        return DeployStatus::building;
    return DeployStatus::healthy;
}

namespace {

// Each word with its first letter upper case and the rest lower case.
QString capitalizedWords(const QString& text)
{
    QString out = text.toLower();
    bool wordStart = true;
    for (QChar& c : out) {
        if (c.isSpace()) {
            wordStart = true;
        } else if (wordStart) {
            c = c.toUpper();
            wordStart = false;
        }
    }
    return out;
}

PlatformStatus startRow(QString id, QString name, QString icon, bool connected)
{
    PlatformStatus row;
    row.id = std::move(id);
    row.displayName = std::move(name);
    row.icon = std::move(icon);
    row.isConnected = connected;
    row.overallStatus = connected ? DeployStatus::healthy : DeployStatus::notConnected;
    return row;
}

} // namespace

DeploymentRadarSnapshot buildDeploymentRadarSnapshot(const DeploymentRadarSources& sources, const QDateTime& now)
{
    PlatformStatus vercel = startRow(u"vercel"_s, u"Vercel"_s, u"triangle.fill"_s, sources.vercelConnected);
    if (sources.vercelConnected && sources.vercel) {
        const auto& latest = *sources.vercel;
        const QString state = latest.readyState.value_or(latest.state.value_or(u"UNKNOWN"_s));
        vercel.overallStatus = vercelDeployStatus(state);
        vercel.latestDeployStatus = vercelStateText(state);
        vercel.latestDeployProject = latest.name;
        if (latest.createdAt)
            vercel.latestDeployTimeAgo =
                timeAgoText(QDateTime::fromMSecsSinceEpoch(qint64(*latest.createdAt), Qt::UTC), now);
        vercel.latestDeployBranch = latest.githubCommitRef ? latest.githubCommitRef : latest.branchAlias;
    }

    PlatformStatus railway = startRow(u"railway"_s, u"Railway"_s, u"train.side.front.car"_s, sources.railwayConnected);
    if (sources.railwayConnected && sources.railway) {
        const auto& latest = *sources.railway;
        const QString& status = latest.status;
        if (status == "FAILED"_L1 || status == "CRASHED"_L1)
            railway.overallStatus = DeployStatus::failing;
        else if (status == "BUILDING"_L1 || status == "DEPLOYING"_L1 || status == "INITIALIZING"_L1
                 || status == "QUEUED"_L1 || status == "WAITING"_L1)
            railway.overallStatus = DeployStatus::building;
        else
            railway.overallStatus = DeployStatus::healthy;
        railway.latestDeployStatus = capitalizedWords(status);
        railway.latestDeployProject = latest.serviceName;
        if (const auto created = time::parseInternetDateTime(QStringView(latest.createdAt)))
            railway.latestDeployTimeAgo = timeAgoText(*created, now);
    }

    PlatformStatus netlify = startRow(u"netlify"_s, u"Netlify"_s, u"network"_s, sources.netlifyConnected);
    if (sources.netlifyConnected && sources.netlify) {
        const auto& latest = *sources.netlify;
        netlify.overallStatus = netlifyDeployStatus(latest.state);
        netlify.latestDeployStatus = capitalizedWords(latest.state);
        netlify.latestDeployProject = latest.context ? latest.context : sources.firstNetlifySiteName;
        netlify.latestDeployTimeAgo = timeAgoText(latest.createdAt, now);
    }

    return {{vercel, railway, netlify}, now};
}

} // namespace pellory::widgets
