#pragma once

#include "core/json/JsonFwd.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace pellory::widgets {

// What runs on the developer's machine for the local-services widget, under
// SnapshotKey::localServices. Read leniently: every key but a port's "port"
// has a default, and a value of the wrong type fails the whole snapshot.
struct LocalServicesSnapshot {
    struct PortItem {
        qint64 port = 0;
        QString serviceName;
        qint64 pid = 0;
        QString protocolType = QStringLiteral("TCP");

        [[nodiscard]] QJsonObject toJson() const;
        [[nodiscard]] static PortItem fromJson(const json::Value& value);
        friend bool operator==(const PortItem&, const PortItem&) = default;
    };

    QList<PortItem> activePorts;
    bool hasConflicts = false;
    QString memoryPressure = QStringLiteral("normal");
    QDateTime generatedAt;

    [[nodiscard]] static LocalServicesSnapshot placeholder();
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] static LocalServicesSnapshot fromJson(const json::Value& value);
    friend bool operator==(const LocalServicesSnapshot&, const LocalServicesSnapshot&) = default;
};

} // namespace pellory::widgets
