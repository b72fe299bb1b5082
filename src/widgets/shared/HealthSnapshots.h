#pragma once

// The Supabase and Firebase health widgets' snapshots, under
// SnapshotKey::supabaseHealth and SnapshotKey::firebaseHealth. Every member
// is required on reading: a missing or mistyped key fails the whole record.

#include "core/json/JsonFwd.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

namespace pellory::widgets {

struct SupabaseHealthSnapshot {
    bool isHealthy = false;
    qint64 activeConnections = 0;
    qint64 maxConnections = 100;
    double storageUsedGb = 0.0;
    double storageQuotaGb = 8.0;
    qint64 authUsersLast24h = 0;
    qint64 functionErrors = 0;
    bool isConnected = false;
    QDateTime generatedAt;

    // Fractions, not percentages.
    [[nodiscard]] double connectionPercent() const;
    [[nodiscard]] double storagePercent() const;
    [[nodiscard]] QString connectionColorHex() const;

    [[nodiscard]] static SupabaseHealthSnapshot placeholder();
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] static SupabaseHealthSnapshot fromJson(const json::Value& value);
    friend bool operator==(const SupabaseHealthSnapshot&, const SupabaseHealthSnapshot&) = default;
};

struct FirebaseHealthSnapshot {
    double functionsErrorRatePercent = 0.0;
    QString hostingStatus = QStringLiteral("UNKNOWN");
    qint64 newAuthUsersToday = 0;
    double firestoreOpsPercent = 0.0;
    qint64 totalAuthUsers = 0;
    bool isConnected = false;
    QDateTime generatedAt;

    [[nodiscard]] QString hostingStatusColorHex() const;
    [[nodiscard]] QString functionsHealthColorHex() const;

    [[nodiscard]] static FirebaseHealthSnapshot placeholder();
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] static FirebaseHealthSnapshot fromJson(const json::Value& value);
    friend bool operator==(const FirebaseHealthSnapshot&, const FirebaseHealthSnapshot&) = default;
};

} // namespace pellory::widgets
