#pragma once

#include "core/json/JsonFwd.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace pellory::widgets {

// "#22C55E" from a rate of 0.995, "#F59E0B" from 0.99, else "#EF4444" (NaN too).
[[nodiscard]] QString sentryCrashFreeColorHex(double rate);
// The rate as a percentage with one decimal: "99.7%".
[[nodiscard]] QString sentryCrashFreePercent(double rate);

// The error pulse widget's record, under SnapshotKey::sentryPulse. Every key
// but "topError" is required when read.
struct SentryErrorPulseSnapshot {
    struct TopErrorItem {
        QString title;
        qint64 count = 0;
        qint64 affectedUsers = 0;

        [[nodiscard]] QJsonObject toJson() const;
        [[nodiscard]] static TopErrorItem fromJson(const json::Value& value);
        friend bool operator==(const TopErrorItem&, const TopErrorItem&) = default;
    };

    qint64 unresolvedFatal = 0;
    qint64 unresolvedError = 0;
    qint64 unresolvedWarning = 0;
    double crashFreeSessionRate = 1.0;
    qint64 newIssuesLastHour = 0;
    std::optional<TopErrorItem> topError;
    bool isConnected = false;
    QDateTime generatedAt;

    [[nodiscard]] QString crashFreePercent() const { return sentryCrashFreePercent(crashFreeSessionRate); }
    [[nodiscard]] QString crashFreeColorHex() const { return sentryCrashFreeColorHex(crashFreeSessionRate); }

    [[nodiscard]] static SentryErrorPulseSnapshot placeholder();
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] static SentryErrorPulseSnapshot fromJson(const json::Value& value);
    friend bool operator==(const SentryErrorPulseSnapshot&, const SentryErrorPulseSnapshot&) = default;
};

// The release health widget's record, under SnapshotKey::sentryRelease; every key required.
struct SentryReleaseHealthSnapshot {
    QString latestVersion;
    double crashFreeSessionRate = 1.0;
    double sessionAdoptionRate = 0;
    qint64 issuesIntroduced = 0;
    bool isConnected = false;
    QDateTime generatedAt;

    [[nodiscard]] QString crashFreePercent() const { return sentryCrashFreePercent(crashFreeSessionRate); }
    [[nodiscard]] QString crashFreeColorHex() const { return sentryCrashFreeColorHex(crashFreeSessionRate); }
    // "78%"
    [[nodiscard]] QString adoptionPercent() const;

    [[nodiscard]] static SentryReleaseHealthSnapshot placeholder();
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] static SentryReleaseHealthSnapshot fromJson(const json::Value& value);
    friend bool operator==(const SentryReleaseHealthSnapshot&, const SentryReleaseHealthSnapshot&) = default;
};

} // namespace pellory::widgets
