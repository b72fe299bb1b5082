#pragma once

// The values Sentry's REST interface (version 0) answers with, and the three
// small records the client builds from its statistics answers. Keys are the
// field names (the metadata's location is read from "function"); a required
// key that is absent, null or of another JSON type fails the whole list.
// Time stamps and the issue's event count stay the text received.

#include "core/json/Json.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace pellory::sentry {

struct SentryActor {
    QString type;
    QString id;
    QString name;
    std::optional<QString> email;

    [[nodiscard]] static SentryActor fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    bool operator==(const SentryActor&) const = default;
};

struct SentryProjectRef {
    QString id;
    QString name;
    QString slug;

    [[nodiscard]] static SentryProjectRef fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    bool operator==(const SentryProjectRef&) const = default;
};

struct SentryIssueMetadata {
    std::optional<QString> type;
    std::optional<QString> value;
    std::optional<QString> filename;
    std::optional<QString> functionName; // "function"

    [[nodiscard]] static SentryIssueMetadata fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    bool operator==(const SentryIssueMetadata&) const = default;
};

struct SentryIssue {
    QString id;
    QString shortId;
    QString title;
    QString culprit;
    QString level;
    QString status;
    QString count; // decimal text
    qint64 userCount = 0;
    QString firstSeen;
    QString lastSeen;
    QString permalink;
    std::optional<SentryActor> assignedTo;
    SentryProjectRef project;
    std::optional<SentryIssueMetadata> metadata;
    std::optional<QMap<QString, QList<QList<double>>>> stats;

    // `count` as a decimal integer (optional sign); 0 for anything else.
    [[nodiscard]] qint64 countValue() const;
    [[nodiscard]] QString levelIcon() const;
    // A palette name ("hvDanger", "hvWarning", "hvSecondary", "secondary") or "#RRGGBB".
    [[nodiscard]] QString levelColor() const;
    // The counts of the "24h" series.
    [[nodiscard]] QList<double> sparkline() const;

    [[nodiscard]] static SentryIssue fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    bool operator==(const SentryIssue&) const = default;
};

struct SentryCommit {
    QString id;
    std::optional<QString> message;
    std::optional<QString> dateCreated;

    [[nodiscard]] static SentryCommit fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    bool operator==(const SentryCommit&) const = default;
};

struct SentryDeploy {
    QString id;
    std::optional<QString> name;
    QString environment;
    std::optional<QString> dateFinished;

    [[nodiscard]] static SentryDeploy fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    bool operator==(const SentryDeploy&) const = default;
};

struct SentryRelease {
    qint64 id = 0;
    QString version;
    std::optional<QString> shortVersion;
    QString dateCreated;
    std::optional<QString> dateReleased;
    qint64 commitCount = 0;
    qint64 deployCount = 0;
    qint64 newGroups = 0;
    std::optional<SentryCommit> lastCommit;
    std::optional<SentryDeploy> lastDeploy;
    QList<SentryProjectRef> projects;

    [[nodiscard]] static SentryRelease fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    bool operator==(const SentryRelease&) const = default;
};

struct SentryCronMonitor {
    QString id;
    QString slug;
    QString name;
    QString status;
    std::optional<QString> lastCheckIn;
    std::optional<QString> nextCheckIn;
    std::optional<SentryProjectRef> project;

    [[nodiscard]] QString statusIcon() const;
    [[nodiscard]] QString statusColor() const;

    [[nodiscard]] static SentryCronMonitor fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    bool operator==(const SentryCronMonitor&) const = default;
};

struct SentryAlertTrigger {
    QString id;
    QString label;
    double alertThreshold = 0;

    [[nodiscard]] static SentryAlertTrigger fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    bool operator==(const SentryAlertTrigger&) const = default;
};

struct SentryMetricAlertRule {
    QString id;
    QString name;
    QString aggregate;
    qint64 timeWindow = 0;
    QList<SentryAlertTrigger> triggers;
    QList<QString> projects;
    std::optional<QString> environment;
    QString dateCreated;

    [[nodiscard]] bool hasCriticalTrigger() const;
    [[nodiscard]] bool hasWarningTrigger() const;

    [[nodiscard]] static SentryMetricAlertRule fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    bool operator==(const SentryMetricAlertRule&) const = default;
};

struct SentryQuotaCategory {
    QString category;
    qint64 accepted = 0;
    qint64 total = 0;

    [[nodiscard]] QString categoryColor() const;
    bool operator==(const SentryQuotaCategory&) const = default;
};

struct SentryPerfRow {
    QString transaction;
    qint64 count = 0;
    double p50 = 0;
    double p95 = 0;
    double p99 = 0;
    double failureRate = 0;

    bool operator==(const SentryPerfRow&) const = default;
};

struct SentryErrorDataPoint {
    QDateTime date;
    qint64 count = 0;

    // Seconds since 1970 as a double prints by default.
    [[nodiscard]] QString id() const;
    bool operator==(const SentryErrorDataPoint&) const = default;
};

// "1.5s" from 1000 ms on, else "85ms"; the C locale's digits whatever the process locale.
[[nodiscard]] QString formatMilliseconds(double milliseconds);

} // namespace pellory::sentry
