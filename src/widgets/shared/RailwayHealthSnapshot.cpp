#include "widgets/shared/RailwayHealthSnapshot.h"

#include "core/time/Clock.h"
#include "widgets/shared/SnapshotCodec.h"

using namespace Qt::StringLiterals;

namespace pellory::widgets {

QString RailwayHealthSnapshot::ServiceItem::statusColorHex() const
{
    const QString word = status.toUpper();
    if (word == "ACTIVE"_L1)
        return u"#22C55E"_s;
    if (word == "CRASHED"_L1)
        return u"#EF4444"_s;
    if (word == "DEPLOYING"_L1)
        return u"#3B82F6"_s;
    return u"#6B7280"_s;
}

QJsonObject RailwayHealthSnapshot::ServiceItem::toJson() const
{
    return SnapshotWriter()
        .put("id"_L1, id)
        .put("name"_L1, name)
        .put("status"_L1, status)
        .put("cpuPercent"_L1, cpuPercent)
        .put("memoryPercent"_L1, memoryPercent)
        .put("latestDeployStatus"_L1, latestDeployStatus)
        .take();
}

RailwayHealthSnapshot::ServiceItem RailwayHealthSnapshot::ServiceItem::fromJson(const json::Value& value)
{
    const SnapshotObject o(value);
    return {o.required<QString>("id"_L1),           o.required<QString>("name"_L1),
            o.required<QString>("status"_L1),       o.optional<double>("cpuPercent"_L1),
            o.optional<double>("memoryPercent"_L1), o.optional<QString>("latestDeployStatus"_L1)};
}

RailwayHealthSnapshot RailwayHealthSnapshot::placeholder()
{
    return {{{u"1"_s, u"api-server"_s, u"ACTIVE"_s, 12.4, 45.2, std::nullopt},
             {u"2"_s, u"worker"_s, u"ACTIVE"_s, 3.1, 28.7, std::nullopt},
             {u"3"_s, u"postgres"_s, u"ACTIVE"_s, std::nullopt, std::nullopt, std::nullopt}},
            true,
            time::now()};
}

QJsonObject RailwayHealthSnapshot::toJson() const
{
    return SnapshotWriter()
        .put("services"_L1, services)
        .put("isConnected"_L1, isConnected)
        .put("generatedAt"_L1, generatedAt)
        .take();
}

RailwayHealthSnapshot RailwayHealthSnapshot::fromJson(const json::Value& value)
{
    const SnapshotObject o(value);
    return {o.required<QList<ServiceItem>>("services"_L1), o.required<bool>("isConnected"_L1),
            o.required<QDateTime>("generatedAt"_L1)};
}

} // namespace pellory::widgets
