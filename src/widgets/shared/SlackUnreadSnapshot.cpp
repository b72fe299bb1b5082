#include "widgets/shared/SlackUnreadSnapshot.h"

#include "core/time/Clock.h"
#include "widgets/shared/SnapshotCodec.h"

using namespace Qt::StringLiterals;

namespace pellory::widgets {

QJsonObject SlackUnreadSnapshot::ChannelItem::toJson() const
{
    return SnapshotWriter()
        .put("id"_L1, id)
        .put("name"_L1, name)
        .put("unreadCount"_L1, unreadCount)
        .put("hasMention"_L1, hasMention)
        .take();
}

SlackUnreadSnapshot::ChannelItem SlackUnreadSnapshot::ChannelItem::fromJson(const json::Value& value)
{
    const SnapshotObject o(value);
    return {
        o.required<QString>("id"_L1),
        o.required<QString>("name"_L1),
        o.required<qint64>("unreadCount"_L1),
        o.required<bool>("hasMention"_L1),
    };
}

SlackUnreadSnapshot SlackUnreadSnapshot::placeholder()
{
    return {
        14,
        3,
        2,
        {{u"1"_s, u"engineering"_s, 7, false}, {u"2"_s, u"general"_s, 4, true}, {u"3"_s, u"deployments"_s, 3, false}},
        true,
        time::now(),
    };
}

QJsonObject SlackUnreadSnapshot::toJson() const
{
    return SnapshotWriter()
        .put("totalUnread"_L1, totalUnread)
        .put("dmUnread"_L1, dmUnread)
        .put("mentionCount"_L1, mentionCount)
        .put("activeChannels"_L1, activeChannels)
        .put("isConnected"_L1, isConnected)
        .put("generatedAt"_L1, generatedAt)
        .take();
}

SlackUnreadSnapshot SlackUnreadSnapshot::fromJson(const json::Value& value)
{
    const SnapshotObject o(value);
    return {
        o.required<qint64>("totalUnread"_L1),
        o.required<qint64>("dmUnread"_L1),
        o.required<qint64>("mentionCount"_L1),
        o.required<QList<ChannelItem>>("activeChannels"_L1),
        o.required<bool>("isConnected"_L1),
        o.required<QDateTime>("generatedAt"_L1),
    };
}

} // namespace pellory::widgets
