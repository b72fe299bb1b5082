#include "tools/deployments/DeploymentPresentation.h"

#include "ui/design/UrlOpener.h"

#include <QUrl>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace pellory::deployments {

QString platformDisplayName(DeploymentPlatform platform)
{
    switch (platform) {
    case DeploymentPlatform::vercel: return u"Vercel"_s;
    case DeploymentPlatform::railway: return u"Railway"_s;
    case DeploymentPlatform::render: return u"Render"_s;
    case DeploymentPlatform::netlify: return u"Netlify"_s;
    case DeploymentPlatform::other: return u"Other"_s;
    }
    return u"Other"_s;
}

QString platformSymbolName(DeploymentPlatform platform)
{
    switch (platform) {
    case DeploymentPlatform::vercel: return u"triangle.fill"_s;
    case DeploymentPlatform::railway: return u"train.side.front.car"_s;
    case DeploymentPlatform::render: return u"cloud"_s;
    case DeploymentPlatform::netlify: return u"network"_s;
    case DeploymentPlatform::other: return u"server.rack"_s;
    }
    return u"server.rack"_s;
}

QString platformTint(DeploymentPlatform platform)
{
    switch (platform) {
    case DeploymentPlatform::vercel: return u"label"_s;
    case DeploymentPlatform::railway: return u"#804DE6"_s; // 0.5, 0.3, 0.9
    case DeploymentPlatform::render: return u"#1AB380"_s;  // 0.1, 0.7, 0.5
    case DeploymentPlatform::netlify: return u"#00B3B3"_s; // 0.0, 0.7, 0.7
    case DeploymentPlatform::other: return u"secondaryLabel"_s;
    }
    return u"secondaryLabel"_s;
}

QString statusLabel(DeploymentStatus status)
{
    switch (status) {
    case DeploymentStatus::live: return u"Live"_s;
    case DeploymentStatus::down: return u"Down"_s;
    case DeploymentStatus::deploying: return u"Deploying"_s;
    case DeploymentStatus::unknown: return u"Unknown"_s;
    }
    return u"Unknown"_s;
}

QString statusSymbol(DeploymentStatus status)
{
    switch (status) {
    case DeploymentStatus::live: return u"checkmark.circle.fill"_s;
    case DeploymentStatus::down: return u"exclamationmark.circle.fill"_s;
    case DeploymentStatus::deploying: return QString();
    case DeploymentStatus::unknown: return u"questionmark.circle"_s;
    }
    return u"questionmark.circle"_s;
}

QString statusColor(DeploymentStatus status)
{
    switch (status) {
    case DeploymentStatus::live: return u"hvSuccess"_s;
    case DeploymentStatus::down: return u"hvDanger"_s;
    case DeploymentStatus::deploying: return u"hvWarning"_s;
    case DeploymentStatus::unknown: return u"secondaryLabel"_s;
    }
    return u"secondaryLabel"_s;
}

QString uptimeText(double percent)
{
    return QString::asprintf("%.1f%%", percent);
}

QString uptimeColor(double percent)
{
    return percent >= 99.5 ? u"hvSuccess"_s : u"hvWarning"_s;
}

QString shortUrl(const QString& url)
{
    return QString(url).remove(u"https://"_s);
}

QString recentErrorsText(qsizetype count)
{
    return QString::number(count) + u" recent error"_s + (count == 1 ? QString() : u"s"_s);
}

bool canOpen(const QString& url)
{
    return !url.isEmpty() && UrlOpener::isAllowed(QUrl(url, QUrl::StrictMode), UrlOpener::RefuseMail);
}

QList<PlatformSummary> platformSummaries(const QList<ConnectedDeployment>& deployments)
{
    QList<PlatformSummary> summaries;
    for (DeploymentPlatform platform : allDeploymentPlatforms) {
        PlatformSummary summary{platform};
        for (const ConnectedDeployment& entry : deployments) {
            if (entry.platform != platform)
                continue;
            ++summary.total;
            summary.liveCount += entry.currentStatus == DeploymentStatus::live ? 1 : 0;
            summary.downCount += entry.currentStatus == DeploymentStatus::down ? 1 : 0;
        }
        if (summary.total > 0)
            summaries << summary;
    }
    std::stable_sort(summaries.begin(), summaries.end(), [](const PlatformSummary& a, const PlatformSummary& b) {
        return platformDisplayName(a.platform) < platformDisplayName(b.platform);
    });
    return summaries;
}

QVariantMap deploymentRow(const ConnectedDeployment& d)
{
    return {
        {u"id"_s, d.id},
        {u"projectName"_s, d.projectName},
        {u"platformLabel"_s, platformDisplayName(d.platform)},
        {u"platformSymbol"_s, platformSymbolName(d.platform)},
        {u"platformTint"_s, platformTint(d.platform)},
        {u"status"_s, rawValue(d.currentStatus)},
        {u"statusLabel"_s, statusLabel(d.currentStatus)},
        {u"statusSymbol"_s, statusSymbol(d.currentStatus)},
        {u"statusColor"_s, statusColor(d.currentStatus)},
        {u"lastDeployText"_s, d.lastDeployText()},
        {u"uptimeText"_s, uptimeText(d.uptimePercent)},
        {u"uptimeShown"_s, d.uptimePercent > 0},
        {u"uptimeColor"_s, uptimeColor(d.uptimePercent)},
        {u"urlText"_s, shortUrl(d.url)},
        {u"url"_s, d.url},
        {u"canOpen"_s, canOpen(d.url)},
        {u"recentErrors"_s, d.recentErrors},
        {u"recentErrorsText"_s, recentErrorsText(d.recentErrors.size())},
    };
}

} // namespace pellory::deployments
