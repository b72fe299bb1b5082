#pragma once

#include "core/json/JsonFwd.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace pellory::widgets {

// The Railway service health widget's record, under SnapshotKey::railwayHealth.
// Strict: "services", "isConnected" and "generatedAt" must be there, and
// "id", "name" and "status" in every service, or the whole record fails to read.
struct RailwayHealthSnapshot {
    struct ServiceItem {
        QString id;
        QString name;
        QString status; // a deployment status word, "UNKNOWN" without one
        std::optional<double> cpuPercent;
        std::optional<double> memoryPercent;
        std::optional<QString> latestDeployStatus;

        // "#RRGGBB" for the upper-cased status: ACTIVE, CRASHED, DEPLOYING, else grey.
        [[nodiscard]] QString statusColorHex() const;

        [[nodiscard]] QJsonObject toJson() const;
        [[nodiscard]] static ServiceItem fromJson(const json::Value& value);
        friend bool operator==(const ServiceItem&, const ServiceItem&) = default;
    };

    QList<ServiceItem> services;
    bool isConnected = false;
    QDateTime generatedAt;

    [[nodiscard]] static RailwayHealthSnapshot placeholder();
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] static RailwayHealthSnapshot fromJson(const json::Value& value);
    friend bool operator==(const RailwayHealthSnapshot&, const RailwayHealthSnapshot&) = default;
};

} // namespace pellory::widgets
