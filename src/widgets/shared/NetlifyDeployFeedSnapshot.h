#pragma once

#include "core/json/JsonFwd.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace pellory::widgets {

// The Netlify deploy widget's record, under SnapshotKey::netlifyDeploy. Every
// key may be missing when read and takes the default noted beside it, but a
// site needs "id" and "name", and a present key of the wrong JSON type fails
// the whole record.
struct NetlifyDeployFeedSnapshot {
    struct NetlifySiteStatus {
        QString id;
        QString name;
        QString latestDeployStatus = QStringLiteral("ready");  // read default
        QString latestDeployBranch = QStringLiteral("main");
        QString latestDeployTimeAgo;
        bool buildingNow = false;
        double bandwidthUsedPercent = 0; // 0-100, not clamped; the same in every entry
        qint64 formSubmissionsToday = 0;

        [[nodiscard]] QJsonObject toJson() const;
        [[nodiscard]] static NetlifySiteStatus fromJson(const json::Value& value);
        friend bool operator==(const NetlifySiteStatus&, const NetlifySiteStatus&) = default;
    };

    QList<NetlifySiteStatus> sites;
    bool isConnected = false;
    QDateTime generatedAt;

    [[nodiscard]] static NetlifyDeployFeedSnapshot placeholder();
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] static NetlifyDeployFeedSnapshot fromJson(const json::Value& value);
    friend bool operator==(const NetlifyDeployFeedSnapshot&, const NetlifyDeployFeedSnapshot&) = default;
};

} // namespace pellory::widgets
