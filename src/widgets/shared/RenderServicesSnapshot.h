#pragma once

#include "core/json/JsonFwd.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace pellory::widgets {

// The Render services widget's record, under SnapshotKey::renderServices.
// Every key may be missing when read: it then takes its zero or empty value,
// and a missing "generatedAt" the time of reading.
struct RenderServicesSnapshot {
    struct FailedServiceItem {
        QString id;
        QString name;
        QString type = QStringLiteral("Web"); // "Web", "Static", "Private", "Worker" or "Cron"

        [[nodiscard]] QJsonObject toJson() const;
        [[nodiscard]] static FailedServiceItem fromJson(const json::Value& value);
        friend bool operator==(const FailedServiceItem&, const FailedServiceItem&) = default;
    };

    qint64 runningCount = 0;
    qint64 totalCount = 0;
    QList<FailedServiceItem> failedServices;
    QString latestDeployProject;
    QString latestDeployStatus; // the deploy status's wire value
    QString latestDeployTimeAgo;
    bool isConnected = false;
    QDateTime generatedAt;

    [[nodiscard]] static RenderServicesSnapshot placeholder();
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] static RenderServicesSnapshot fromJson(const json::Value& value);
    friend bool operator==(const RenderServicesSnapshot&, const RenderServicesSnapshot&) = default;
};

} // namespace pellory::widgets
