#include "widgets/shared/PelloryOverviewSnapshot.h"

#include "core/time/Clock.h"
#include "widgets/shared/SnapshotCodec.h"

using namespace Qt::StringLiterals;

namespace pellory::widgets {

PelloryOverviewSnapshot PelloryOverviewSnapshot::sample()
{
    return {12, 14, 3, 2, 0, true, time::now()};
}

QJsonObject PelloryOverviewSnapshot::toJson() const
{
    return SnapshotWriter()
        .put("connectedIntegrations"_L1, connectedIntegrations)
        .put("totalIntegrations"_L1, totalIntegrations)
        .put("runningAgents"_L1, runningAgents)
        .put("pendingApprovals"_L1, pendingApprovals)
        .put("criticalAlerts"_L1, criticalAlerts)
        .put("engineConnected"_L1, engineConnected)
        .put("generatedAt"_L1, generatedAt)
        .take();
}

PelloryOverviewSnapshot PelloryOverviewSnapshot::fromJson(const json::Value& value)
{
    const SnapshotObject o(value);
    PelloryOverviewSnapshot snapshot;
    snapshot.connectedIntegrations = o.required<qint64>("connectedIntegrations"_L1);
    snapshot.totalIntegrations = o.required<qint64>("totalIntegrations"_L1);
    snapshot.runningAgents = o.required<qint64>("runningAgents"_L1);
    snapshot.pendingApprovals = o.required<qint64>("pendingApprovals"_L1);
    snapshot.criticalAlerts = o.required<qint64>("criticalAlerts"_L1);
    snapshot.engineConnected = o.required<bool>("engineConnected"_L1);
    snapshot.generatedAt = o.required<QDateTime>("generatedAt"_L1);
    return snapshot;
}

} // namespace pellory::widgets
