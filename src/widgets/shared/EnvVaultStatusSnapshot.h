#pragma once

#include "core/json/JsonFwd.h"

#include <QDateTime>
#include <QJsonObject>
#include <QMap>
#include <QString>

#include <optional>

namespace pellory::widgets {

// The vault's summary for its widget, under SnapshotKey::envVault. Every key
// is required except "lastAccessedAt", which is left out for an empty vault.
struct EnvVaultStatusSnapshot {
    qint64 totalSecrets = 0;
    qint64 staleCount = 0;   // not updated for more than 90 days
    qint64 accessedToday = 0; // the app keeps no record of reads: always 0
    bool isLocked = false;   // only the widget's lock action sets it
    std::optional<QDateTime> lastAccessedAt;
    QMap<QString, qint64> environmentBreakdown; // environment raw value -> entries
    QDateTime generatedAt;

    [[nodiscard]] static EnvVaultStatusSnapshot placeholder();
    // "#6B7280" when locked, else "#22C55E".
    [[nodiscard]] QString lockStatusColorHex() const;
    // "#22C55E" without stale entries, else "#F59E0B".
    [[nodiscard]] QString staleColorHex() const;

    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] static EnvVaultStatusSnapshot fromJson(const json::Value& value);
    friend bool operator==(const EnvVaultStatusSnapshot&, const EnvVaultStatusSnapshot&) = default;
};

} // namespace pellory::widgets
