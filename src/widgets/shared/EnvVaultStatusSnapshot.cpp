#include "widgets/shared/EnvVaultStatusSnapshot.h"

#include "core/time/Clock.h"
#include "widgets/shared/SnapshotCodec.h"

using namespace Qt::StringLiterals;

namespace pellory::widgets {

EnvVaultStatusSnapshot EnvVaultStatusSnapshot::placeholder()
{
    const QDateTime now = time::now();
    return {47, 3, 5, false, now.addSecs(-3600), {{u"production"_s, 18}, {u"staging"_s, 12}, {u"development"_s, 17}}, now};
}

QString EnvVaultStatusSnapshot::lockStatusColorHex() const { return isLocked ? u"#6B7280"_s : u"#22C55E"_s; }

QString EnvVaultStatusSnapshot::staleColorHex() const { return staleCount <= 0 ? u"#22C55E"_s : u"#F59E0B"_s; }

QJsonObject EnvVaultStatusSnapshot::toJson() const
{
    return SnapshotWriter()
        .put("totalSecrets"_L1, totalSecrets)
        .put("staleCount"_L1, staleCount)
        .put("accessedToday"_L1, accessedToday)
        .put("isLocked"_L1, isLocked)
        .put("lastAccessedAt"_L1, lastAccessedAt)
        .put("environmentBreakdown"_L1, environmentBreakdown)
        .put("generatedAt"_L1, generatedAt)
        .take();
}

EnvVaultStatusSnapshot EnvVaultStatusSnapshot::fromJson(const json::Value& value)
{
    const SnapshotObject o(value);
    return {
        o.required<qint64>("totalSecrets"_L1),
        o.required<qint64>("staleCount"_L1),
        o.required<qint64>("accessedToday"_L1),
        o.required<bool>("isLocked"_L1),
        o.optional<QDateTime>("lastAccessedAt"_L1),
        o.required<QMap<QString, qint64>>("environmentBreakdown"_L1),
        o.required<QDateTime>("generatedAt"_L1),
    };
}

} // namespace pellory::widgets
