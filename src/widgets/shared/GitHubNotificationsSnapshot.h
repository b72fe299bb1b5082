#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

#include "core/json/JsonFwd.h"

namespace pellory::widgets {

// The notifications widget's record, as the app writes it under
// SnapshotKey::githubNotifications and the widget reads it back. Every key
// is required; empty lists and maps are written as empty arrays and objects.
struct GitHubNotificationsSnapshot {
    qint64 totalUnread;
    qint64 mentionCount;
    QMap<QString, qint64> byReason; // GitHub's reason text -> unread count
    QList<QString> recentSubjects;
    bool isConnected;
    QDateTime generatedAt;

    // 12 unread of which 3 mentions, three subjects, connected; stamped with
    // the process clock at each call.
    [[nodiscard]] static GitHubNotificationsSnapshot placeholder();

    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] static GitHubNotificationsSnapshot fromJson(const json::Value& value);

    friend bool operator==(const GitHubNotificationsSnapshot&, const GitHubNotificationsSnapshot&) = default;
};

} // namespace pellory::widgets
