#include "widgets/shared/GitHubActionsSnapshot.h"

#include "core/time/Clock.h"
#include "widgets/shared/SnapshotCodec.h"

using namespace Qt::StringLiterals;

namespace pellory::widgets {

QString GitHubActionsSnapshot::WorkflowRun::conclusionColorHex() const
{
    const QString lower = conclusion.toLower();
    if (lower == "failure"_L1)
        return u"#EF4444"_s;
    if (lower == "success"_L1)
        return u"#22C55E"_s;
    if (lower == "in_progress"_L1 || lower == "queued"_L1)
        return u"#3B82F6"_s;
    return u"#6B7280"_s;
}

QJsonObject GitHubActionsSnapshot::WorkflowRun::toJson() const
{
    return SnapshotWriter()
        .put("id"_L1, id)
        .put("workflowName"_L1, workflowName)
        .put("repoName"_L1, repoName)
        .put("branch"_L1, branch)
        .put("conclusion"_L1, conclusion)
        .put("timeAgo"_L1, timeAgo)
        .put("runID"_L1, runID)
        .take();
}

GitHubActionsSnapshot::WorkflowRun GitHubActionsSnapshot::WorkflowRun::fromJson(const json::Value& value)
{
    const SnapshotObject o(value);
    return {
        o.required<qint64>("id"_L1),
        o.required<QString>("workflowName"_L1),
        o.required<QString>("repoName"_L1),
        o.required<QString>("branch"_L1),
        o.required<QString>("conclusion"_L1),
        o.required<QString>("timeAgo"_L1),
        o.required<qint64>("runID"_L1),
    };
}

GitHubActionsSnapshot GitHubActionsSnapshot::placeholder()
{
    return {
        {{1, u"CI"_s, u"api-server"_s, u"main"_s, u"failure"_s, u"5m ago"_s, 8912345}},
        2,
        0.87,
        true,
        time::now(),
    };
}

QJsonObject GitHubActionsSnapshot::toJson() const
{
    return SnapshotWriter()
        .put("failingWorkflows"_L1, failingWorkflows)
        .put("runningCount"_L1, runningCount)
        .put("successRateToday"_L1, successRateToday)
        .put("isConnected"_L1, isConnected)
        .put("generatedAt"_L1, generatedAt)
        .take();
}

GitHubActionsSnapshot GitHubActionsSnapshot::fromJson(const json::Value& value)
{
    const SnapshotObject o(value);
    return {
        o.required<QList<WorkflowRun>>("failingWorkflows"_L1),
        o.required<qint64>("runningCount"_L1),
        o.required<double>("successRateToday"_L1),
        o.required<bool>("isConnected"_L1),
        o.required<QDateTime>("generatedAt"_L1),
    };
}

} // namespace pellory::widgets
