#include "widgets/shared/AgentPulseSnapshot.h"

#include "core/time/Clock.h"
#include "widgets/shared/SnapshotCodec.h"

using namespace Qt::StringLiterals;

namespace pellory::widgets {

AgentPulseSnapshot AgentPulseSnapshot::placeholder()
{
    return {3, 2, 1.24, u"zeus"_s, 3600, false, time::now()};
}

QJsonObject AgentPulseSnapshot::toJson() const
{
    return SnapshotWriter()
        .put("runningAgents"_L1, runningAgents)
        .put("pendingApprovals"_L1, pendingApprovals)
        .put("costToday"_L1, costToday)
        .put("longestRunningAgent"_L1, longestRunningAgent)
        .put("longestRunningDuration"_L1, longestRunningDuration)
        .put("contextWindowWarning"_L1, contextWindowWarning)
        .put("generatedAt"_L1, generatedAt)
        .take();
}

AgentPulseSnapshot AgentPulseSnapshot::fromJson(const json::Value& value)
{
    const SnapshotObject o(value);
    AgentPulseSnapshot snapshot;
    snapshot.runningAgents = o.required<qint64>("runningAgents"_L1);
    snapshot.pendingApprovals = o.required<qint64>("pendingApprovals"_L1);
    snapshot.costToday = o.required<double>("costToday"_L1);
    snapshot.longestRunningAgent = o.optional<QString>("longestRunningAgent"_L1);
    snapshot.longestRunningDuration = o.required<double>("longestRunningDuration"_L1);
    snapshot.contextWindowWarning = o.required<bool>("contextWindowWarning"_L1);
    snapshot.generatedAt = o.required<QDateTime>("generatedAt"_L1);
    return snapshot;
}

} // namespace pellory::widgets
