#pragma once

#include "core/json/JsonFwd.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace pellory::widgets {

// The recurring-revenue widget's record, under SnapshotKey::stripeMRR.
// Amounts are in cents; texts are written with a dollar sign whatever the
// currency.
struct StripeMRRSnapshot {
    double mrr = 0;
    double mrrPreviousMonth = 0;
    double mrrDelta = 0;
    double mrrDeltaPercent = 0;
    qint64 newSubscriptionsToday = 0;
    qint64 churnedThisMonth = 0;
    QString currency = QStringLiteral("usd");
    QList<double> mrr7DaySparkline;
    bool isConnected = false;
    QDateTime generatedAt;

    // "$%.1fk" from a thousand dollars, else "$%.0f".
    [[nodiscard]] QString formatMRR(double cents) const;
    [[nodiscard]] QString formattedMRR() const { return formatMRR(mrr); }
    // "▲ +$270" or "▼ $270".
    [[nodiscard]] QString formattedDelta() const;
    [[nodiscard]] QString deltaColorHex() const;

    [[nodiscard]] static StripeMRRSnapshot placeholder();
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] static StripeMRRSnapshot fromJson(const json::Value& value);
    friend bool operator==(const StripeMRRSnapshot&, const StripeMRRSnapshot&) = default;
};

// The transaction feed's record, under SnapshotKey::stripeTransactions.
struct StripeTransactionFeedSnapshot {
    struct ChargeItem {
        QString id;
        qint64 amountCents = 0;
        QString currency;
        std::optional<QString> customerName;
        std::optional<QString> customerEmail;
        QString status;
        QDateTime createdAt;

        [[nodiscard]] QString formattedAmount() const;
        // The name, else the e-mail, else "Anonymous".
        [[nodiscard]] QString displayName() const;
        [[nodiscard]] QString statusColorHex() const;

        [[nodiscard]] QJsonObject toJson() const;
        [[nodiscard]] static ChargeItem fromJson(const json::Value& value);
        friend bool operator==(const ChargeItem&, const ChargeItem&) = default;
    };

    QList<ChargeItem> recentCharges;
    qint64 revenueTodayCents = 0;
    qint64 failedToday = 0;
    bool isConnected = false;
    QDateTime generatedAt;

    [[nodiscard]] QString formattedRevenueToday() const;

    [[nodiscard]] static StripeTransactionFeedSnapshot placeholder();
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] static StripeTransactionFeedSnapshot fromJson(const json::Value& value);
    friend bool operator==(const StripeTransactionFeedSnapshot&, const StripeTransactionFeedSnapshot&) = default;
};

// The disputes widget's record, under SnapshotKey::stripeDisputes.
struct StripeDisputesSnapshot {
    struct DisputeItem {
        QString id;
        qint64 amountCents = 0;
        QString reason;
        qint64 daysUntilDeadline = 0;

        [[nodiscard]] QString formattedAmount() const;
        // "not_as_described" reads "Not As Described".
        [[nodiscard]] QString readableReason() const;
        [[nodiscard]] bool isUrgent() const { return daysUntilDeadline < 4; }

        [[nodiscard]] QJsonObject toJson() const;
        [[nodiscard]] static DisputeItem fromJson(const json::Value& value);
        friend bool operator==(const DisputeItem&, const DisputeItem&) = default;
    };

    qint64 openCount = 0;
    qint64 urgentCount = 0;
    qint64 totalAmountCents = 0;
    double winRatePercent = 0;
    QList<DisputeItem> urgentDisputes;
    bool isConnected = false;
    QDateTime generatedAt;

    [[nodiscard]] QString formattedTotalAmount() const;
    [[nodiscard]] QString statusColorHex() const;

    [[nodiscard]] static StripeDisputesSnapshot placeholder();
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] static StripeDisputesSnapshot fromJson(const json::Value& value);
    friend bool operator==(const StripeDisputesSnapshot&, const StripeDisputesSnapshot&) = default;
};

} // namespace pellory::widgets
