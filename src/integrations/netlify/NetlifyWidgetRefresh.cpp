#include "integrations/netlify/NetlifyWidgetRefresh.h"

#include "core/time/RelativeTime.h"
#include "integrations/netlify/NetlifyService.h"
#include "widgets/shared/SnapshotKeys.h"
#include "widgets/shared/WidgetSnapshotStore.h"

using namespace Qt::StringLiterals;

namespace pellory::netlify {

widgets::NetlifyDeployFeedSnapshot netlifyDeployFeedSnapshot(const NetlifyService& service, const QDateTime& now)
{
    widgets::NetlifyDeployFeedSnapshot snapshot;
    snapshot.generatedAt = now;
    if (!service.registry() || !service.registry()->isConnected(data::IntegrationType::netlify))
        return snapshot;

    double percent = 0;
    if (const auto& bandwidth = service.bandwidth(); bandwidth && bandwidth->included > 0)
        percent = double(bandwidth->used) / double(bandwidth->included) * 100.0;
    const bool activeBuilds = service.buildStatus() && service.buildStatus()->active >= 1;

    for (const NetlifySite& site : service.sites()) {
        widgets::NetlifyDeployFeedSnapshot::NetlifySiteStatus status;
        status.id = site.id;
        status.name = site.name;
        status.bandwidthUsedPercent = percent;
        status.formSubmissionsToday = 0;
        if (const auto& deploy = site.publishedDeploy) {
            status.latestDeployStatus = deploy->state;
            status.latestDeployBranch = deploy->branch.value_or(u"main"_s);
            status.latestDeployTimeAgo = time::relativeText(deploy->publishedAt.value_or(deploy->createdAt), time::RelativeVariant::ShortUnbounded, now);
        } else {
            status.latestDeployStatus = u"unknown"_s;
            status.latestDeployBranch = u"main"_s;
            status.latestDeployTimeAgo = QString();
        }
        status.buildingNow = activeBuilds
            && (status.latestDeployStatus == "building"_L1 || status.latestDeployStatus == "enqueued"_L1);
        snapshot.sites.append(std::move(status));
    }
    snapshot.isConnected = true;
    return snapshot;
}

void refreshNetlifySnapshot(const NetlifyService& service, const QDateTime& now)
{
    widgets::WidgetSnapshotStore::write(netlifyDeployFeedSnapshot(service, now), QString(widgets::SnapshotKey::netlifyDeploy));
}

} // namespace pellory::netlify
