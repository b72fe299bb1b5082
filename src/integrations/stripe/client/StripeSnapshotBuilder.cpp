#include "integrations/stripe/client/StripeSnapshotBuilder.h"

#include "integrations/stripe/client/StripeService.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace pellory::stripe {

namespace {

constexpr qint64 thirtyDays = 2'592'000;

bool isOpen(const StripeDispute& d)
{
    return d.status == u"needs_response" || d.status == u"warning_needs_response" || d.status == u"under_review";
}

} // namespace

widgets::StripeMRRSnapshot buildMRRSnapshot(const StripeService& service)
{
    widgets::StripeMRRSnapshot s;
    s.generatedAt = service.now();
    s.isConnected = service.isConnected();
    if (!s.isConnected)
        return s;
    const qint64 nowSeconds = service.now().toSecsSinceEpoch();
    const qint64 todayStart = startOfDay(service.now(), service.timeZone()).toSecsSinceEpoch();
    s.mrr = double(service.stats().mrr);
    // Only revenue lost in the last 30 days counts against the month before.
    double canceled = 0;
    for (const StripeSubscription& sub : service.subscriptions())
        if (sub.status == u"canceled" && sub.canceledAt && *sub.canceledAt > nowSeconds - thirtyDays)
            canceled += double(monthlyAmount(sub));
    s.mrrPreviousMonth = s.mrr + canceled;
    s.mrrDelta = s.mrr - s.mrrPreviousMonth;
    s.mrrDeltaPercent = s.mrrPreviousMonth > 0 ? s.mrrDelta / s.mrrPreviousMonth * 100.0 : 0.0;
    s.newSubscriptionsToday = std::count_if(service.subscriptions().begin(), service.subscriptions().end(),
                                            [&](const StripeSubscription& sub) {
                                                return sub.status == u"active" && sub.created >= todayStart;
                                            });
    s.churnedThisMonth = service.stats().canceledSubscriptions30d;
    const QList<RevenueDataPoint>& history = service.revenueHistory();
    for (qsizetype i = std::max<qsizetype>(0, history.size() - 7); i < history.size(); ++i)
        s.mrr7DaySparkline.append(double(history[i].grossRevenue));
    return s;
}

widgets::StripeTransactionFeedSnapshot buildTransactionFeedSnapshot(const StripeService& service)
{
    widgets::StripeTransactionFeedSnapshot s;
    s.generatedAt = service.now();
    s.isConnected = service.isConnected();
    if (!s.isConnected)
        return s;
    const qint64 todayStart = startOfDay(service.now(), service.timeZone()).toSecsSinceEpoch();
    const QList<StripeCharge>& charges = service.charges();
    for (qsizetype i = 0; i < std::min<qsizetype>(5, charges.size()); ++i) {
        const StripeCharge& c = charges[i];
        widgets::StripeTransactionFeedSnapshot::ChargeItem item;
        item.id = c.id;
        item.amountCents = c.amount;
        item.currency = c.currency;
        item.customerName = service.customerDisplayName(c);
        if (c.billingDetails && c.billingDetails->email)
            item.customerEmail = *c.billingDetails->email;
        item.status = c.status;
        item.createdAt = QDateTime::fromSecsSinceEpoch(c.created, Qt::UTC);
        s.recentCharges.append(item);
    }
    for (const StripeCharge& c : charges) {
        if (c.created < todayStart)
            continue;
        if (c.status == u"succeeded")
            s.revenueTodayCents += c.amount;
        else if (c.status == u"failed")
            s.failedToday += 1;
    }
    return s;
}

widgets::StripeDisputesSnapshot buildDisputesSnapshot(const StripeService& service)
{
    widgets::StripeDisputesSnapshot s;
    s.generatedAt = service.now();
    s.isConnected = service.isConnected();
    if (!s.isConnected)
        return s;
    const qint64 now = service.now().toSecsSinceEpoch();
    qint64 won = 0, lost = 0;
    for (const StripeDispute& d : service.disputes()) {
        if (d.status == u"won" || d.status == u"warning_closed")
            ++won;
        else if (d.status == u"lost")
            ++lost;
        if (!isOpen(d))
            continue;
        ++s.openCount;
        s.totalAmountCents += d.amount;
        if (!isUrgent(d, now))
            continue;
        widgets::StripeDisputesSnapshot::DisputeItem item;
        item.id = d.id;
        item.amountCents = d.amount;
        item.reason = d.reason.value_or(u"unknown"_s);
        if (d.evidenceDetails && d.evidenceDetails->dueBy) {
            const qint64 days = (*d.evidenceDetails->dueBy - now) / 86400;
            item.daysUntilDeadline = days < 1 ? 0 : days;
        }
        s.urgentDisputes.append(item);
    }
    std::stable_sort(s.urgentDisputes.begin(), s.urgentDisputes.end(),
                     [](const auto& a, const auto& b) { return a.daysUntilDeadline < b.daysUntilDeadline; });
    s.urgentCount = s.urgentDisputes.size();
    s.winRatePercent = won + lost > 0 ? double(won) / double(won + lost) * 100.0 : 0.0;
    return s;
}

} // namespace pellory::stripe
