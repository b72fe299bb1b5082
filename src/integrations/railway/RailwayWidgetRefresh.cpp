#include "integrations/railway/RailwayWidgetRefresh.h"

#include "integrations/railway/RailwayService.h"
#include "widgets/shared/SnapshotKeys.h"
#include "widgets/shared/WidgetSnapshotStore.h"

using namespace Qt::StringLiterals;

namespace pellory::railway {

widgets::RailwayHealthSnapshot railwayHealthSnapshot(const RailwayService& service, const QDateTime& now)
{
    widgets::RailwayHealthSnapshot snapshot;
    snapshot.generatedAt = now;
    snapshot.isConnected = service.registry() && service.registry()->isConnected(data::IntegrationType::railway);
    if (!snapshot.isConnected)
        return snapshot;
    for (const RailwayServiceInstance& instance : service.services()) {
        const QString status = instance.latestDeploymentStatus.value_or(u"UNKNOWN"_s);
        snapshot.services.append({instance.id, instance.serviceName, status, std::nullopt, std::nullopt,
                                  status == "UNKNOWN"_L1 ? std::nullopt : std::optional<QString>(status)});
    }
    return snapshot;
}

void refreshRailwaySnapshot(const RailwayService& service, const QDateTime& now)
{
    widgets::WidgetSnapshotStore::write(railwayHealthSnapshot(service, now), QString(widgets::SnapshotKey::railwayHealth));
}

} // namespace pellory::railway
