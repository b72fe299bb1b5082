#include "widgets/shared/NetlifyDeployFeedSnapshot.h"

#include "core/time/Clock.h"
#include "widgets/shared/SnapshotCodec.h"

using namespace Qt::StringLiterals;

namespace pellory::widgets {

QJsonObject NetlifyDeployFeedSnapshot::NetlifySiteStatus::toJson() const
{
    return SnapshotWriter()
        .put("id"_L1, id)
        .put("name"_L1, name)
        .put("latestDeployStatus"_L1, latestDeployStatus)
        .put("latestDeployBranch"_L1, latestDeployBranch)
        .put("latestDeployTimeAgo"_L1, latestDeployTimeAgo)
        .put("buildingNow"_L1, buildingNow)
        .put("bandwidthUsedPercent"_L1, bandwidthUsedPercent)
        .put("formSubmissionsToday"_L1, formSubmissionsToday)
        .take();
}

NetlifyDeployFeedSnapshot::NetlifySiteStatus NetlifyDeployFeedSnapshot::NetlifySiteStatus::fromJson(const json::Value& value)
{
    const SnapshotObject o(value);
    NetlifySiteStatus s;
    s.id = o.required<QString>("id"_L1);
    s.name = o.required<QString>("name"_L1);
    s.latestDeployStatus = o.orDefault<QString>("latestDeployStatus"_L1, u"ready"_s);
    s.latestDeployBranch = o.orDefault<QString>("latestDeployBranch"_L1, u"main"_s);
    s.latestDeployTimeAgo = o.orDefault<QString>("latestDeployTimeAgo"_L1, {});
    s.buildingNow = o.orDefault<bool>("buildingNow"_L1, false);
    s.bandwidthUsedPercent = o.orDefault<double>("bandwidthUsedPercent"_L1, 0);
    s.formSubmissionsToday = o.orDefault<qint64>("formSubmissionsToday"_L1, 0);
    return s;
}

NetlifyDeployFeedSnapshot NetlifyDeployFeedSnapshot::placeholder()
{
    return {{{u"site-1"_s, u"my-app"_s, u"ready"_s, u"main"_s, u"12m ago"_s, false, 42.0, 7},
             {u"site-2"_s, u"marketing-site"_s, u"building"_s, u"staging"_s, u"1m ago"_s, true, 78.0, 3}},
            true,
            time::now()};
}

QJsonObject NetlifyDeployFeedSnapshot::toJson() const
{
    return SnapshotWriter().put("sites"_L1, sites).put("isConnected"_L1, isConnected).put("generatedAt"_L1, generatedAt).take();
}

NetlifyDeployFeedSnapshot NetlifyDeployFeedSnapshot::fromJson(const json::Value& value)
{
    const SnapshotObject o(value);
    NetlifyDeployFeedSnapshot r;
    r.sites = o.orDefault<QList<NetlifySiteStatus>>("sites"_L1, {});
    r.isConnected = o.orDefault<bool>("isConnected"_L1, false);
    if (auto generated = o.optional<QDateTime>("generatedAt"_L1))
        r.generatedAt = *generated;
    else
        r.generatedAt = time::now();
    return r;
}

} // namespace pellory::widgets
