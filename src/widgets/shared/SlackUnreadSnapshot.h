#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include "core/json/JsonFwd.h"

namespace pellory::widgets {

// The Slack widget's record, stored under SnapshotKey::slackUnread by the
// snapshot publisher and read by the widget. Every key is required; unknown
// keys are ignored.
struct SlackUnreadSnapshot {
    struct ChannelItem {
        QString id;
        QString name;
        qint64 unreadCount = 0;
        bool hasMention = false;

        [[nodiscard]] QJsonObject toJson() const;
        [[nodiscard]] static ChannelItem fromJson(const json::Value& value);
        friend bool operator==(const ChannelItem&, const ChannelItem&) = default;
    };

    qint64 totalUnread = 0;
    qint64 dmUnread = 0;
    qint64 mentionCount = 0;
    QList<ChannelItem> activeChannels;
    bool isConnected = false;
    QDateTime generatedAt;

    // 14 unread, 3 direct, 2 mentions over three channels; stamped with the
    // process clock at each call.
    [[nodiscard]] static SlackUnreadSnapshot placeholder();

    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] static SlackUnreadSnapshot fromJson(const json::Value& value);
    friend bool operator==(const SlackUnreadSnapshot&, const SlackUnreadSnapshot&) = default;
};

} // namespace pellory::widgets
