#pragma once

// The summary figures the Stripe client derives from its lists, and the pure
// display helpers every Stripe view shares (status tones, dispute urgency,
// event tone and symbol, a subscription's amount per month).

#include "integrations/stripe/client/StripeRecords.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>

namespace pellory::stripe {

struct StripeFullStats {
    qint64 mrr = 0;
    qint64 arr = 0;
    qint64 customerCount = 0;
    qint64 balanceAvailable = 0;
    qint64 balancePending = 0;
    qint64 activeSubscriptions = 0;
    qint64 trialingSubscriptions = 0;
    qint64 pastDueSubscriptions = 0;
    qint64 canceledSubscriptions30d = 0;
    double churnRate = 0.0;
    qint64 failedPayments = 0;
    qint64 totalRevenue30d = 0;
    qint64 todayRevenue = 0;
    qint64 openInvoices = 0;
    qint64 activeDisputes = 0;
    qint64 refunds30d = 0;
    qint64 netVolume30d = 0;
    qint64 fees30d = 0;

    static StripeFullStats fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    friend bool operator==(const StripeFullStats&, const StripeFullStats&) = default;
};

struct SubscriptionHealthScore {
    qint64 overall = 0;
    qint64 churnScore = 0;
    qint64 failedPaymentScore = 0;
    qint64 pastDueScore = 0;
    qint64 disputeScore = 0;
    friend bool operator==(const SubscriptionHealthScore&, const SubscriptionHealthScore&) = default;
};

struct RevenueDataPoint {
    QString id; // "yyyy-MM-dd" in the local zone
    QDateTime date;
    qint64 grossRevenue = 0;
    qint64 fees = 0;
    qint64 netRevenue = 0;
    qint64 refunds = 0;
    qint64 chargeCount = 0;
};

// One product's share of the active subscriptions.
struct ProductMixEntry {
    StripeProduct product;
    qint64 count = 0;
    qint64 revenue = 0;
};

// The palette colour a status or event type maps to; `secondary` is the
// platform's secondary text colour.
enum class StatusTone { primary, success, warning, danger, secondary };
// "hvPrimary", "hvSuccess", "hvWarning", "hvDanger" or "secondary", as the
// views name the colours.
[[nodiscard]] QString toneName(StatusTone tone);

[[nodiscard]] StatusTone statusColor(const StripeInvoice& invoice);
[[nodiscard]] StatusTone statusColor(const StripeSubscription& subscription);
[[nodiscard]] StatusTone statusColor(const StripeDispute& dispute);
[[nodiscard]] StatusTone statusColor(const StripePayout& payout);
[[nodiscard]] StatusTone eventColor(const StripeEvent& event);
[[nodiscard]] QString eventIcon(const StripeEvent& event);

// Needs evidence within seven days of `now` (or no deadline is known).
[[nodiscard]] bool isUrgent(const StripeDispute& dispute, qint64 nowSeconds);

// Per item unit amount × quantity over its interval, each item truncated
// before the sum. An interval count below 1 counts as 1; an item whose figure
// leaves the 64-bit range is skipped.
[[nodiscard]] qint64 monthlyAmount(const StripeSubscription& subscription);

// Start of the local day holding `moment` in `zone`.
[[nodiscard]] QDateTime startOfDay(const QDateTime& moment, const QTimeZone& zone);

struct StatsInputs {
    const QList<StripeSubscription>& subscriptions;
    const QList<StripeCharge>& charges;
    const QList<StripeInvoice>& invoices;
    const QList<StripeDispute>& disputes;
    const QList<StripeCustomer>& customers;
};

// Writes the twelve figures the lists give into `stats`, leaving the balance
// and the 30-day totals alone.
void recomputeStats(StripeFullStats& stats, const StatsInputs& inputs, const QDateTime& now, const QTimeZone& zone);

[[nodiscard]] SubscriptionHealthScore computeHealthScore(const StripeFullStats& stats, qsizetype chargeCount);

// Thirty local days up to today, oldest first, and the four 30-day totals
// written into `stats`.
[[nodiscard]] QList<RevenueDataPoint> revenueHistory(StripeFullStats& stats,
    const QList<StripeBalanceTransaction>& transactions, const QDateTime& now, const QTimeZone& zone);

[[nodiscard]] QList<ProductMixEntry> productMix(const QList<StripeSubscription>& subscriptions,
    const QList<StripeProduct>& products);
[[nodiscard]] QString productName(const std::optional<QString>& productId, const QList<StripeProduct>& products);

} // namespace pellory::stripe
