#include "widgets/shared/HealthSnapshots.h"

#include "core/time/Clock.h"
#include "widgets/shared/SnapshotCodec.h"

using namespace Qt::StringLiterals;

namespace pellory::widgets {

double SupabaseHealthSnapshot::connectionPercent() const
{
    return maxConnections > 0 ? double(activeConnections) / double(maxConnections) : 0.0;
}

double SupabaseHealthSnapshot::storagePercent() const
{
    return storageQuotaGb > 0 ? storageUsedGb / storageQuotaGb : 0.0;
}

QString SupabaseHealthSnapshot::connectionColorHex() const
{
    if (maxConnections <= 0)
        return u"#22C55E"_s;
    const double ratio = connectionPercent();
    if (ratio >= 0.8)
        return u"#EF4444"_s;
    if (ratio >= 0.6)
        return u"#F59E0B"_s;
    return u"#22C55E"_s;
}

SupabaseHealthSnapshot SupabaseHealthSnapshot::placeholder()
{
    return {true, 23, 100, 4.2, 8.0, 12, 0, true, time::now()};
}

QJsonObject SupabaseHealthSnapshot::toJson() const
{
    return SnapshotWriter()
        .put("isHealthy"_L1, isHealthy)
        .put("activeConnections"_L1, activeConnections)
        .put("maxConnections"_L1, maxConnections)
        .put("storageUsedGb"_L1, storageUsedGb)
        .put("storageQuotaGb"_L1, storageQuotaGb)
        .put("authUsersLast24h"_L1, authUsersLast24h)
        .put("functionErrors"_L1, functionErrors)
        .put("isConnected"_L1, isConnected)
        .put("generatedAt"_L1, generatedAt)
        .take();
}

SupabaseHealthSnapshot SupabaseHealthSnapshot::fromJson(const json::Value& value)
{
    const SnapshotObject o(value);
    return {o.required<bool>("isHealthy"_L1),          o.required<qint64>("activeConnections"_L1),
            o.required<qint64>("maxConnections"_L1),   o.required<double>("storageUsedGb"_L1),
            o.required<double>("storageQuotaGb"_L1),   o.required<qint64>("authUsersLast24h"_L1),
            o.required<qint64>("functionErrors"_L1),   o.required<bool>("isConnected"_L1),
            o.required<QDateTime>("generatedAt"_L1)};
}

QString FirebaseHealthSnapshot::hostingStatusColorHex() const
{
    const QString status = hostingStatus.toUpper();
    if (status == u"ACTIVE")
        return u"#22C55E"_s;
    if (status == u"DEGRADED")
        return u"#F59E0B"_s;
    if (status == u"DOWN")
        return u"#EF4444"_s;
    return u"#6B7280"_s;
}

QString FirebaseHealthSnapshot::functionsHealthColorHex() const
{
    if (functionsErrorRatePercent > 5)
        return u"#EF4444"_s;
    if (functionsErrorRatePercent > 1)
        return u"#F59E0B"_s;
    return u"#22C55E"_s;
}

FirebaseHealthSnapshot FirebaseHealthSnapshot::placeholder()
{
    return {0.3, u"ACTIVE"_s, 7, 12.4, 3842, true, time::now()};
}

QJsonObject FirebaseHealthSnapshot::toJson() const
{
    return SnapshotWriter()
        .put("functionsErrorRatePercent"_L1, functionsErrorRatePercent)
        .put("hostingStatus"_L1, hostingStatus)
        .put("newAuthUsersToday"_L1, newAuthUsersToday)
        .put("firestoreOpsPercent"_L1, firestoreOpsPercent)
        .put("totalAuthUsers"_L1, totalAuthUsers)
        .put("isConnected"_L1, isConnected)
        .put("generatedAt"_L1, generatedAt)
        .take();
}

FirebaseHealthSnapshot FirebaseHealthSnapshot::fromJson(const json::Value& value)
{
    const SnapshotObject o(value);
    return {o.required<double>("functionsErrorRatePercent"_L1), o.required<QString>("hostingStatus"_L1),
            o.required<qint64>("newAuthUsersToday"_L1),          o.required<double>("firestoreOpsPercent"_L1),
            o.required<qint64>("totalAuthUsers"_L1),             o.required<bool>("isConnected"_L1),
            o.required<QDateTime>("generatedAt"_L1)};
}

} // namespace pellory::widgets
