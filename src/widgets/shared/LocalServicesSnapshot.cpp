#include "widgets/shared/LocalServicesSnapshot.h"

#include "core/time/Clock.h"
#include "widgets/shared/SnapshotCodec.h"

using namespace Qt::StringLiterals;

namespace pellory::widgets {

QJsonObject LocalServicesSnapshot::PortItem::toJson() const
{
    return SnapshotWriter()
        .put("port"_L1, port)
        .put("serviceName"_L1, serviceName)
        .put("pid"_L1, pid)
        .put("protocolType"_L1, protocolType)
        .take();
}

LocalServicesSnapshot::PortItem LocalServicesSnapshot::PortItem::fromJson(const json::Value& value)
{
    const SnapshotObject o(value);
    return {
        o.required<qint64>("port"_L1),
        o.orDefault<QString>("serviceName"_L1, QString()),
        o.orDefault<qint64>("pid"_L1, 0),
        o.orDefault<QString>("protocolType"_L1, u"TCP"_s),
    };
}

LocalServicesSnapshot LocalServicesSnapshot::placeholder()
{
    return {{}, false, u"normal"_s, time::now()};
}

QJsonObject LocalServicesSnapshot::toJson() const
{
    return SnapshotWriter()
        .put("activePorts"_L1, activePorts)
        .put("hasConflicts"_L1, hasConflicts)
        .put("memoryPressure"_L1, memoryPressure)
        .put("generatedAt"_L1, generatedAt)
        .take();
}

LocalServicesSnapshot LocalServicesSnapshot::fromJson(const json::Value& value)
{
    const SnapshotObject o(value);
    LocalServicesSnapshot snapshot;
    snapshot.activePorts = o.orDefault<QList<PortItem>>("activePorts"_L1, {});
    snapshot.hasConflicts = o.orDefault<bool>("hasConflicts"_L1, false);
    snapshot.memoryPressure = o.orDefault<QString>("memoryPressure"_L1, u"normal"_s);
    // Only a missing date asks the clock.
    auto generated = o.optional<QDateTime>("generatedAt"_L1);
    snapshot.generatedAt = generated ? *generated : time::now();
    return snapshot;
}

} // namespace pellory::widgets
