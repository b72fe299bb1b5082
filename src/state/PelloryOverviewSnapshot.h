#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>

#include <optional>

namespace pellory {

// The overview widget's figures, as the app writes them under
// "snapshot.pelloryOverview" and the widget reads them back.
struct PelloryOverviewSnapshot {
    qint64 connectedIntegrations = 0;
    qint64 totalIntegrations = 0;
    qint64 runningAgents = 0;
    qint64 pendingApprovals = 0;
    qint64 criticalAlerts = 0;
    bool engineConnected = false;
    QDateTime generatedAt; // JSON: seconds since 2001-01-01 00:00:00 UTC

    static constexpr const char* snapshotKey = "snapshot.pelloryOverview";

    [[nodiscard]] static PelloryOverviewSnapshot sample();
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] QByteArray toJsonBytes() const;
    // Every key is required (exact, case-sensitive); extra keys are ignored.
    [[nodiscard]] static std::optional<PelloryOverviewSnapshot> fromJson(const QJsonObject& object);
    [[nodiscard]] static std::optional<PelloryOverviewSnapshot> fromJsonBytes(const QByteArray& bytes);

    friend bool operator==(const PelloryOverviewSnapshot&, const PelloryOverviewSnapshot&) = default;
};

} // namespace pellory
