#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>

#include "core/json/JsonFwd.h"

namespace pellory::widgets {

// The overview widget's figures, as the app writes them under
// SnapshotKey::pelloryOverview and the widget reads them back. Every key is
// required.
struct PelloryOverviewSnapshot {
    qint64 connectedIntegrations = 0;
    qint64 totalIntegrations = 0;
    qint64 runningAgents = 0;
    qint64 pendingApprovals = 0;
    qint64 criticalAlerts = 0;
    bool engineConnected = false;
    QDateTime generatedAt;

    // 12 of 14 connected, 3 running, 2 waiting, no alerts, engine connected,
    // made now (the process clock).
    [[nodiscard]] static PelloryOverviewSnapshot sample();

    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] static PelloryOverviewSnapshot fromJson(const json::Value& value);

    friend bool operator==(const PelloryOverviewSnapshot&, const PelloryOverviewSnapshot&) = default;
};

} // namespace pellory::widgets
