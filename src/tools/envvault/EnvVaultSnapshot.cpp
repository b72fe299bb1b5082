#include "tools/envvault/EnvVaultSnapshot.h"

namespace pellory::envvault {

namespace {
constexpr qint64 staleAfterSeconds = 7'776'000; // 90 days
} // namespace

widgets::EnvVaultStatusSnapshot buildStatusSnapshot(const QList<data::EnvVaultEntry>& entries, const QDateTime& now)
{
    widgets::EnvVaultStatusSnapshot snapshot;
    snapshot.generatedAt = now;
    const QDateTime cutOff = now.addSecs(-staleAfterSeconds);
    snapshot.totalSecrets = entries.size();
    for (const data::EnvVaultEntry& entry : entries) {
        if (entry.updatedAt < cutOff)
            ++snapshot.staleCount;
        ++snapshot.environmentBreakdown[data::rawValue(entry.environment)];
        if (!snapshot.lastAccessedAt || entry.updatedAt > *snapshot.lastAccessedAt)
            snapshot.lastAccessedAt = entry.updatedAt;
    }
    return snapshot;
}

} // namespace pellory::envvault
