#include "widgets/shared/PostHogFlagsSnapshot.h"

#include "core/time/Clock.h"
#include "widgets/shared/SnapshotCodec.h"

using namespace Qt::StringLiterals;

namespace pellory::widgets {

QJsonObject PostHogFlagItem::toJson() const
{
    return SnapshotWriter()
        .put("id"_L1, id)
        .put("key"_L1, key)
        .put("isEnabled"_L1, isEnabled)
        .put("rolloutPercent"_L1, rolloutPercent)
        .take();
}

PostHogFlagItem PostHogFlagItem::fromJson(const json::Value& value)
{
    const SnapshotObject o(value);
    PostHogFlagItem item;
    item.id = o.required<QString>("id"_L1);
    item.key = o.required<QString>("key"_L1);
    item.isEnabled = o.required<bool>("isEnabled"_L1);
    item.rolloutPercent = o.required<qint64>("rolloutPercent"_L1);
    return item;
}

PostHogFlagsSnapshot PostHogFlagsSnapshot::placeholder()
{
    return {8,
            12,
            2,
            {{u"1"_s, u"new-dashboard"_s, true, 50},
             {u"2"_s, u"ai-suggestions"_s, true, 100},
             {u"3"_s, u"beta-checkout"_s, true, 10}},
            true,
            time::now()};
}

QJsonObject PostHogFlagsSnapshot::toJson() const
{
    return SnapshotWriter()
        .put("activeCount"_L1, activeCount)
        .put("totalCount"_L1, totalCount)
        .put("runningExperiments"_L1, runningExperiments)
        .put("flagsInProduction"_L1, flagsInProduction)
        .put("isConnected"_L1, isConnected)
        .put("generatedAt"_L1, generatedAt)
        .take();
}

PostHogFlagsSnapshot PostHogFlagsSnapshot::fromJson(const json::Value& value)
{
    const SnapshotObject o(value);
    PostHogFlagsSnapshot snapshot;
    snapshot.activeCount = o.required<qint64>("activeCount"_L1);
    snapshot.totalCount = o.required<qint64>("totalCount"_L1);
    snapshot.runningExperiments = o.required<qint64>("runningExperiments"_L1);
    snapshot.flagsInProduction = o.required<QList<PostHogFlagItem>>("flagsInProduction"_L1);
    snapshot.isConnected = o.required<bool>("isConnected"_L1);
    snapshot.generatedAt = o.required<QDateTime>("generatedAt"_L1);
    return snapshot;
}

} // namespace pellory::widgets
