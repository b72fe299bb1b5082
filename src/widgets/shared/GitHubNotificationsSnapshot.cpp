#include "widgets/shared/GitHubNotificationsSnapshot.h"

#include "core/time/Clock.h"
#include "widgets/shared/SnapshotCodec.h"

using namespace Qt::StringLiterals;

namespace pellory::widgets {

GitHubNotificationsSnapshot GitHubNotificationsSnapshot::placeholder()
{
    return {
        12,
        3,
        {{u"review_requested"_s, 4}, {u"mention"_s, 3}, {u"ci_activity"_s, 5}},
        {u"Add user authentication flow"_s, u"CI failed on main"_s, u"Review requested: update deps"_s},
        true,
        time::now(),
    };
}

QJsonObject GitHubNotificationsSnapshot::toJson() const
{
    return SnapshotWriter()
        .put("totalUnread"_L1, totalUnread)
        .put("mentionCount"_L1, mentionCount)
        .put("byReason"_L1, byReason)
        .put("recentSubjects"_L1, recentSubjects)
        .put("isConnected"_L1, isConnected)
        .put("generatedAt"_L1, generatedAt)
        .take();
}

GitHubNotificationsSnapshot GitHubNotificationsSnapshot::fromJson(const json::Value& value)
{
    const SnapshotObject o(value);
    return {
        o.required<qint64>("totalUnread"_L1),
        o.required<qint64>("mentionCount"_L1),
        o.required<QMap<QString, qint64>>("byReason"_L1),
        o.required<QList<QString>>("recentSubjects"_L1),
        o.required<bool>("isConnected"_L1),
        o.required<QDateTime>("generatedAt"_L1),
    };
}

} // namespace pellory::widgets
