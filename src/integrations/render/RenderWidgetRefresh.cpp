#include "integrations/render/RenderWidgetRefresh.h"

#include "core/time/RelativeTime.h"
#include "integrations/render/RenderService.h"
#include "widgets/shared/SnapshotKeys.h"
#include "widgets/shared/WidgetSnapshotStore.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace pellory::render {

QString shortTypeLabel(RenderServiceType type)
{
    switch (type) {
    case RenderServiceType::webService: return u"Web"_s;
    case RenderServiceType::staticSite: return u"Static"_s;
    case RenderServiceType::privateService: return u"Private"_s;
    case RenderServiceType::backgroundWorker: return u"Worker"_s;
    case RenderServiceType::cronJob: return u"Cron"_s;
    }
    return u"Web"_s;
}

widgets::RenderServicesSnapshot renderServicesSnapshot(const RenderService& service, const QDateTime& now)
{
    widgets::RenderServicesSnapshot snapshot;
    snapshot.generatedAt = now;
    if (!service.registry() || !service.registry()->isConnected(data::IntegrationType::render))
        return snapshot;

    QSet<QString> failedIds;
    for (const RenderDeploy& deploy : service.recentDeploys()) {
        if (isFailed(deploy.status))
            failedIds.insert(deploy.serviceId);
    }
    for (const RenderServiceModel& s : service.services()) {
        if (failedIds.contains(s.id))
            snapshot.failedServices.append({s.id, s.name, shortTypeLabel(s.type)});
    }
    if (!service.recentDeploys().isEmpty()) {
        const RenderDeploy& latest = service.recentDeploys().first();
        snapshot.latestDeployProject = latest.serviceName;
        snapshot.latestDeployStatus = rawValue(latest.status);
        if (const std::optional<QDateTime> created = parseRenderTime(latest.createdAt))
            snapshot.latestDeployTimeAgo = time::relativeText(*created, time::RelativeVariant::ShortUnbounded, now);
    }
    snapshot.runningCount = service.activeServiceCount();
    snapshot.totalCount = service.services().size();
    snapshot.isConnected = true;
    return snapshot;
}

void refreshRenderSnapshot(const RenderService& service, const QDateTime& now)
{
    widgets::WidgetSnapshotStore::write(renderServicesSnapshot(service, now), QString(widgets::SnapshotKey::renderServices));
}

} // namespace pellory::render
