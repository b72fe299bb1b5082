#include "widgets/shared/ApprovalGateSnapshot.h"

#include "core/time/Clock.h"
#include "widgets/shared/SnapshotCodec.h"

using namespace Qt::StringLiterals;

namespace pellory::widgets {

QJsonObject ApprovalGateSnapshot::PendingApprovalItem::toJson() const
{
    return SnapshotWriter()
        .put("id"_L1, id)
        .put("toolName"_L1, toolName)
        .put("agentName"_L1, agentName)
        .put("taskDescription"_L1, taskDescription)
        .put("requestedAt"_L1, requestedAt)
        .take();
}

ApprovalGateSnapshot::PendingApprovalItem ApprovalGateSnapshot::PendingApprovalItem::fromJson(const json::Value& value)
{
    const SnapshotObject o(value);
    PendingApprovalItem item;
    item.id = o.required<QString>("id"_L1);
    item.toolName = o.required<QString>("toolName"_L1);
    item.agentName = o.required<QString>("agentName"_L1);
    item.taskDescription = o.orDefault<QString>("taskDescription"_L1, QString());
    const auto requestedAt = o.optional<QDateTime>("requestedAt"_L1);
    item.requestedAt = requestedAt ? *requestedAt : time::now();
    return item;
}

ApprovalGateSnapshot ApprovalGateSnapshot::placeholder()
{
    const QDateTime now = time::now();
    return {
        {
            {u"1"_s, u"shell_exec"_s, u"zeus"_s, u"Run: npm run build --production"_s, now.addSecs(-180)},
            {u"2"_s, u"write_file"_s, u"athena"_s, u"Update config.json"_s, now.addSecs(-60)},
        },
        now,
    };
}

QJsonObject ApprovalGateSnapshot::toJson() const
{
    return SnapshotWriter().put("pendingApprovals"_L1, pendingApprovals).put("generatedAt"_L1, generatedAt).take();
}

ApprovalGateSnapshot ApprovalGateSnapshot::fromJson(const json::Value& value)
{
    const SnapshotObject o(value);
    return {
        o.required<QList<PendingApprovalItem>>("pendingApprovals"_L1),
        o.required<QDateTime>("generatedAt"_L1),
    };
}

} // namespace pellory::widgets
