#pragma once

// The three Linear widgets' records, as the app writes them under
// SnapshotKey::linearMyIssues, linearSprint and linearSLA, and the builders
// that fill them from plain facts about issues and cycles. Optional keys are
// left out when absent; every other key is required.

#include "core/json/JsonFwd.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QTimeZone>

#include <optional>

namespace pellory::widgets {

struct LinearMyIssuesSnapshot {
    struct IssueItem {
        QString id;
        QString identifier;
        QString title;
        qint64 priority = 0;
        std::optional<QDateTime> dueDate;
        bool isOverdue = false;
        bool isDueToday = false;
        QString stateCategory;
        std::optional<QString> teamName;

        // "#EF4444" urgent, "#F59E0B" high, "#6366F1" medium, "#6B7280" otherwise.
        [[nodiscard]] QString priorityColorHex() const;
        [[nodiscard]] QJsonObject toJson() const;
        [[nodiscard]] static IssueItem fromJson(const json::Value& value);
        friend bool operator==(const IssueItem&, const IssueItem&) = default;
    };

    QList<IssueItem> issues;
    bool isConnected = false;
    QDateTime generatedAt;

    [[nodiscard]] static LinearMyIssuesSnapshot placeholder();
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] static LinearMyIssuesSnapshot fromJson(const json::Value& value);
    friend bool operator==(const LinearMyIssuesSnapshot&, const LinearMyIssuesSnapshot&) = default;
};

struct LinearSprintSnapshot {
    QString cycleName;
    qint64 daysRemaining = 0;
    qint64 issuesCompleted = 0;
    qint64 issuesTotal = 0;
    double completionPercent = 0; // a fraction from 0 to 1
    qint64 blockedCount = 0;
    qint64 slaAtRiskCount = 0;
    QList<double> burndownSparkline;
    bool isConnected = false;
    QDateTime generatedAt;

    [[nodiscard]] static LinearSprintSnapshot placeholder();
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] static LinearSprintSnapshot fromJson(const json::Value& value);
    friend bool operator==(const LinearSprintSnapshot&, const LinearSprintSnapshot&) = default;
};

struct LinearSLASnapshot {
    struct IssueItem {
        QString id;
        QString identifier;
        QString title;
        double hoursUntilBreach = 0; // negative once overdue
        [[nodiscard]] QJsonObject toJson() const;
        [[nodiscard]] static IssueItem fromJson(const json::Value& value);
        friend bool operator==(const IssueItem&, const IssueItem&) = default;
    };

    qint64 breachingCount = 0;
    qint64 atRiskCount = 0;
    double breachRateThisWeek = 0;
    QList<IssueItem> atRiskIssues;
    bool isConnected = false;
    QDateTime generatedAt;

    [[nodiscard]] static LinearSLASnapshot placeholder();
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] static LinearSLASnapshot fromJson(const json::Value& value);
    friend bool operator==(const LinearSLASnapshot&, const LinearSLASnapshot&) = default;
};

// ---- builders ----

// What the builders need of one issue and one cycle.
struct LinearIssueFacts {
    QString id;
    QString title;
    QString state;
    qint64 priority = 0;
    std::optional<qint64> cycleNumber;
    std::optional<QDateTime> dueDate;
    bool isClosed = false;
};
struct LinearCycleFacts {
    qint64 number = 0;
    std::optional<QString> name;
    QDateTime endsAt;
    qint64 issueCount = 0;
    qint64 completedIssueCount = 0;
};

// "inProgress", "done", "canceled" or "todo" by the words in the lower-cased state.
[[nodiscard]] QString linearStateCategory(const QString& state);

// The first 8 of `openAssigned`, judged against `now` on the calendar of `zone`.
[[nodiscard]] LinearMyIssuesSnapshot buildLinearMyIssuesSnapshot(const QList<LinearIssueFacts>& openAssigned,
                                                                 bool isConnected, const QDateTime& now,
                                                                 const QTimeZone& zone = QTimeZone::systemTimeZone());
// `active`: the running cycle, if any; `overdue`: the overdue issues.
[[nodiscard]] LinearSprintSnapshot buildLinearSprintSnapshot(const std::optional<LinearCycleFacts>& active,
                                                             const QList<LinearIssueFacts>& overdue, bool isConnected,
                                                             const QDateTime& now,
                                                             const QTimeZone& zone = QTimeZone::systemTimeZone());
// `overdue` first, then the open issues of `all` due within two hours after now.
[[nodiscard]] LinearSLASnapshot buildLinearSLASnapshot(const QList<LinearIssueFacts>& overdue,
                                                       const QList<LinearIssueFacts>& all, bool isConnected,
                                                       const QDateTime& now);

} // namespace pellory::widgets
