#include "widgets/shared/RenderServicesSnapshot.h"

#include "core/time/Clock.h"
#include "widgets/shared/SnapshotCodec.h"

using namespace Qt::StringLiterals;

namespace pellory::widgets {

QJsonObject RenderServicesSnapshot::FailedServiceItem::toJson() const
{
    return SnapshotWriter().put("id"_L1, id).put("name"_L1, name).put("type"_L1, type).take();
}

RenderServicesSnapshot::FailedServiceItem RenderServicesSnapshot::FailedServiceItem::fromJson(const json::Value& value)
{
    const SnapshotObject o(value);
    return {o.required<QString>("id"_L1), o.required<QString>("name"_L1), o.orDefault<QString>("type"_L1, u"Web"_s)};
}

RenderServicesSnapshot RenderServicesSnapshot::placeholder()
{
    return {5, 6, {{u"svc-1"_s, u"worker-jobs"_s, u"Worker"_s}}, u"api-server"_s, u"live"_s, u"34m ago"_s, true, time::now()};
}

QJsonObject RenderServicesSnapshot::toJson() const
{
    return SnapshotWriter()
        .put("runningCount"_L1, runningCount)
        .put("totalCount"_L1, totalCount)
        .put("failedServices"_L1, failedServices)
        .put("latestDeployProject"_L1, latestDeployProject)
        .put("latestDeployStatus"_L1, latestDeployStatus)
        .put("latestDeployTimeAgo"_L1, latestDeployTimeAgo)
        .put("isConnected"_L1, isConnected)
        .put("generatedAt"_L1, generatedAt)
        .take();
}

RenderServicesSnapshot RenderServicesSnapshot::fromJson(const json::Value& value)
{
    const SnapshotObject o(value);
    RenderServicesSnapshot r;
    r.runningCount = o.orDefault<qint64>("runningCount"_L1, 0);
    r.totalCount = o.orDefault<qint64>("totalCount"_L1, 0);
    r.failedServices = o.orDefault<QList<FailedServiceItem>>("failedServices"_L1, {});
    r.latestDeployProject = o.orDefault<QString>("latestDeployProject"_L1, {});
    r.latestDeployStatus = o.orDefault<QString>("latestDeployStatus"_L1, {});
    r.latestDeployTimeAgo = o.orDefault<QString>("latestDeployTimeAgo"_L1, {});
    r.isConnected = o.orDefault<bool>("isConnected"_L1, false);
    if (auto generated = o.optional<QDateTime>("generatedAt"_L1))
        r.generatedAt = *generated;
    else
        r.generatedAt = time::now();
    return r;
}

} // namespace pellory::widgets
