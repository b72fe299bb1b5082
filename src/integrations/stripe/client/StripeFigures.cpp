#include "integrations/stripe/client/StripeFigures.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace pellory::stripe {

namespace {

constexpr qint64 thirtyDays = 2'592'000;
constexpr qint64 sevenDays = 604'800;

qint64 truncatedClamped(double value)
{
    const double truncated = std::trunc(value);
    return qint64(std::clamp(truncated, 0.0, 100.0));
}

} // namespace

StripeFullStats StripeFullStats::fromJson(const json::Value& value)
{
    const json::Object o(value);
    StripeFullStats s;
    s.mrr = o.required<qint64>("mrr"_L1);
    s.arr = o.required<qint64>("arr"_L1);
    s.customerCount = o.required<qint64>("customerCount"_L1);
    s.balanceAvailable = o.required<qint64>("balanceAvailable"_L1);
    s.balancePending = o.required<qint64>("balancePending"_L1);
    s.activeSubscriptions = o.required<qint64>("activeSubscriptions"_L1);
    s.trialingSubscriptions = o.required<qint64>("trialingSubscriptions"_L1);
    s.pastDueSubscriptions = o.required<qint64>("pastDueSubscriptions"_L1);
    s.canceledSubscriptions30d = o.required<qint64>("canceledSubscriptions30d"_L1);
    s.churnRate = o.required<double>("churnRate"_L1);
    s.failedPayments = o.required<qint64>("failedPayments"_L1);
    s.totalRevenue30d = o.required<qint64>("totalRevenue30d"_L1);
    s.todayRevenue = o.required<qint64>("todayRevenue"_L1);
    s.openInvoices = o.required<qint64>("openInvoices"_L1);
    s.activeDisputes = o.required<qint64>("activeDisputes"_L1);
    s.refunds30d = o.required<qint64>("refunds30d"_L1);
    s.netVolume30d = o.required<qint64>("netVolume30d"_L1);
    s.fees30d = o.required<qint64>("fees30d"_L1);
    return s;
}

QJsonObject StripeFullStats::toJson() const
{
    json::ObjectWriter w;
    w.put("mrr"_L1, mrr).put("arr"_L1, arr).put("customerCount"_L1, customerCount);
    w.put("balanceAvailable"_L1, balanceAvailable).put("balancePending"_L1, balancePending);
    w.put("activeSubscriptions"_L1, activeSubscriptions).put("trialingSubscriptions"_L1, trialingSubscriptions);
    w.put("pastDueSubscriptions"_L1, pastDueSubscriptions).put("canceledSubscriptions30d"_L1, canceledSubscriptions30d);
    w.put("churnRate"_L1, churnRate).put("failedPayments"_L1, failedPayments).put("totalRevenue30d"_L1, totalRevenue30d);
    w.put("todayRevenue"_L1, todayRevenue).put("openInvoices"_L1, openInvoices).put("activeDisputes"_L1, activeDisputes);
    w.put("refunds30d"_L1, refunds30d).put("netVolume30d"_L1, netVolume30d).put("fees30d"_L1, fees30d);
    return w.take();
}

QString toneName(StatusTone tone)
{
    switch (tone) {
    case StatusTone::primary: return u"hvPrimary"_s;
    case StatusTone::success: return u"hvSuccess"_s;
    case StatusTone::warning: return u"hvWarning"_s;
    case StatusTone::danger: return u"hvDanger"_s;
    case StatusTone::secondary: break;
    }
    return u"secondary"_s;
}

StatusTone statusColor(const StripeInvoice& invoice)
{
    const QString status = invoice.status.value_or(QString());
    if (!invoice.status)
        return StatusTone::secondary;
    if (status == u"paid")
        return StatusTone::success;
    if (status == u"open")
        return StatusTone::warning;
    if (status == u"uncollectible" || status == u"void")
        return StatusTone::danger;
    return StatusTone::secondary;
}

StatusTone statusColor(const StripeSubscription& subscription)
{
    const QString& s = subscription.status;
    if (s == u"active")
        return StatusTone::success;
    if (s == u"trialing")
        return StatusTone::primary;
    if (s == u"past_due")
        return StatusTone::warning;
    if (s == u"canceled" || s == u"unpaid")
        return StatusTone::danger;
    return StatusTone::secondary;
}

StatusTone statusColor(const StripeDispute& dispute)
{
    const QString& s = dispute.status;
    if (s == u"won" || s == u"warning_closed")
        return StatusTone::success;
    if (s == u"lost")
        return StatusTone::danger;
    if (s == u"needs_response" || s == u"warning_needs_response")
        return StatusTone::warning;
    return StatusTone::secondary;
}

StatusTone statusColor(const StripePayout& payout)
{
    const QString& s = payout.status;
    if (s == u"paid")
        return StatusTone::success;
    if (s == u"pending" || s == u"in_transit")
        return StatusTone::warning;
    if (s == u"failed" || s == u"canceled")
        return StatusTone::danger;
    return StatusTone::secondary;
}

StatusTone eventColor(const StripeEvent& event)
{
    const QString& t = event.type;
    if (t.contains(u"succeeded") || t.contains(u"paid") || t.contains(u"created"))
        return StatusTone::success;
    if (t.contains(u"failed") || t.contains(u"deleted"))
        return StatusTone::danger;
    if (t.contains(u"dispute") || t.contains(u"refunded"))
        return StatusTone::warning;
    return StatusTone::primary;
}

QString eventIcon(const StripeEvent& event)
{
    static const std::pair<const char16_t*, const char16_t*> table[] = {
        {u"charge.succeeded", u"checkmark.circle.fill"},
        {u"charge.failed", u"xmark.circle.fill"},
        {u"charge.refunded", u"arrow.uturn.left.circle.fill"},
        {u"dispute", u"exclamationmark.triangle.fill"},
        {u"subscription", u"arrow.triangle.2.circlepath"},
        {u"invoice", u"doc.text.fill"},
        {u"customer", u"person.fill"},
        {u"payout", u"banknote.fill"},
    };
    for (const auto& [needle, symbol] : table)
        if (event.type.contains(QStringView(needle)))
            return QString::fromUtf16(symbol);
    return u"bolt.fill"_s;
}

bool isUrgent(const StripeDispute& dispute, qint64 nowSeconds)
{
    if (dispute.status != u"needs_response" && dispute.status != u"warning_needs_response")
        return false;
    if (!dispute.evidenceDetails || !dispute.evidenceDetails->dueBy)
        return true;
    const double remaining = double(*dispute.evidenceDetails->dueBy) - double(nowSeconds);
    return remaining < double(sevenDays);
}

qint64 monthlyAmount(const StripeSubscription& subscription)
{
    qint64 total = 0;
    for (const SubscriptionItem& item : subscription.items.data) {
        qint64 base = 0;
        if (__builtin_mul_overflow(item.price.unitAmount.value_or(0), item.quantity, &base))
            continue;
        QString interval = u"month"_s;
        qint64 count = 1;
        if (item.price.recurring) {
            interval = item.price.recurring->interval;
            count = std::max<qint64>(1, item.price.recurring->intervalCount);
        }
        qint64 figure = 0;
        if (interval == u"year") {
            qint64 months = 0;
            if (__builtin_mul_overflow(count, qint64(12), &months))
                continue;
            figure = base / months;
        } else if (interval == u"week") {
            if (__builtin_mul_overflow(base, qint64(4), &figure))
                continue;
            figure /= count;
        } else if (interval == u"day") {
            if (__builtin_mul_overflow(base, qint64(30), &figure))
                continue;
            figure /= count;
        } else {
            figure = base / count;
        }
        if (__builtin_add_overflow(total, figure, &total))
            continue;
    }
    return total;
}

QDateTime startOfDay(const QDateTime& moment, const QTimeZone& zone)
{
    return moment.toTimeZone(zone).date().startOfDay(zone);
}

void recomputeStats(StripeFullStats& stats, const StatsInputs& inputs, const QDateTime& now, const QTimeZone& zone)
{
    const qint64 nowSeconds = now.toSecsSinceEpoch();
    const qint64 thirtyDaysAgo = nowSeconds - thirtyDays;
    const qint64 todayStart = startOfDay(now, zone).toSecsSinceEpoch();

    qint64 active = 0, trialing = 0, pastDue = 0, canceled = 0, mrr = 0;
    for (const StripeSubscription& s : inputs.subscriptions) {
        if (s.status == u"active") {
            ++active;
            mrr += monthlyAmount(s);
        } else if (s.status == u"trialing") {
            ++trialing;
        } else if (s.status == u"past_due") {
            ++pastDue;
        } else if (s.status == u"canceled" && s.created > thirtyDaysAgo) {
            ++canceled;
        }
    }
    stats.mrr = mrr;
    stats.arr = mrr * 12;
    stats.activeSubscriptions = active;
    stats.trialingSubscriptions = trialing;
    stats.pastDueSubscriptions = pastDue;
    stats.canceledSubscriptions30d = canceled;
    stats.churnRate = canceled + active == 0 ? 0.0 : double(canceled) / double(canceled + active) * 100.0;

    qint64 failed = 0, today = 0;
    for (const StripeCharge& c : inputs.charges) {
        if (c.status == u"failed")
            ++failed;
        else if (c.status == u"succeeded" && c.created >= todayStart)
            today += c.amount;
    }
    stats.failedPayments = failed;
    stats.todayRevenue = today;
    stats.openInvoices = std::count_if(inputs.invoices.begin(), inputs.invoices.end(),
                                       [](const StripeInvoice& i) { return i.status && *i.status == u"open"; });
    stats.activeDisputes = std::count_if(inputs.disputes.begin(), inputs.disputes.end(), [](const StripeDispute& d) {
        return d.status == u"needs_response" || d.status == u"warning_needs_response";
    });
    stats.customerCount = inputs.customers.size();
}

SubscriptionHealthScore computeHealthScore(const StripeFullStats& stats, qsizetype chargeCount)
{
    const qint64 active = stats.activeSubscriptions;
    if (active == 0)
        return {};
    const double charges = chargeCount > 0 ? double(chargeCount) : 1.0;
    SubscriptionHealthScore h;
    h.churnScore = truncatedClamped(100.0 - stats.churnRate * 10.0);
    h.failedPaymentScore = truncatedClamped(100.0 - (double(stats.failedPayments) / charges) * 100.0);
    h.pastDueScore = truncatedClamped(100.0 - (double(stats.pastDueSubscriptions) / double(active)) * 100.0 * 5.0);
    h.disputeScore = truncatedClamped(100.0 - (double(stats.activeDisputes) / charges) * 10000.0);
    const double s = (double(h.failedPaymentScore) * 0.25 + double(h.churnScore) * 0.3) + double(h.pastDueScore) * 0.2;
    const double overall = (double(h.disputeScore) * 0.1 + s) + 25.0;
    h.overall = std::min<qint64>(qint64(std::trunc(overall)), 100);
    return h;
}

QList<RevenueDataPoint> revenueHistory(StripeFullStats& stats, const QList<StripeBalanceTransaction>& transactions,
                                       const QDateTime& now, const QTimeZone& zone)
{
    struct DayTotals {
        qint64 gross = 0, fees = 0, net = 0, refunds = 0, count = 0;
    };
    // The 30 local days and where each begins; a transaction finds its day by
    // its time alone, with no zone conversion per transaction.
    const QDate today = now.toTimeZone(zone).date();
    QList<qint64> starts;
    starts.reserve(31);
    for (int offset = -29; offset <= 1; ++offset)
        starts.append(today.addDays(offset).startOfDay(zone).toSecsSinceEpoch());
    QList<DayTotals> days(30);
    for (const StripeBalanceTransaction& t : transactions) {
        const bool charge = t.type == u"charge";
        const bool refund = t.type == u"refund";
        if (!charge && !refund)
            continue;
        if (t.created < starts.first() || t.created >= starts.last())
            continue; // outside the 30 days: counts nowhere
        const auto next = std::upper_bound(starts.begin(), starts.end(), t.created);
        DayTotals& d = days[qsizetype(next - starts.begin()) - 1];
        if (charge) {
            d.gross += t.amount;
            d.fees += t.fee;
            d.net += t.net;
            d.count += 1;
        } else {
            d.refunds += std::abs(t.amount);
        }
    }

    QList<RevenueDataPoint> points;
    points.reserve(30);
    stats.totalRevenue30d = stats.fees30d = stats.refunds30d = stats.netVolume30d = 0;
    for (int offset = -29; offset <= 0; ++offset) {
        const QDate day = today.addDays(offset);
        const DayTotals& totals = days[offset + 29];
        RevenueDataPoint p;
        p.id = day.toString(Qt::ISODate);
        p.date = QDateTime::fromSecsSinceEpoch(starts[offset + 29], zone);
        p.grossRevenue = totals.gross;
        p.fees = totals.fees;
        p.netRevenue = totals.net;
        p.refunds = totals.refunds;
        p.chargeCount = totals.count;
        stats.totalRevenue30d += p.grossRevenue;
        stats.fees30d += p.fees;
        stats.refunds30d += p.refunds;
        stats.netVolume30d += p.netRevenue;
        points.append(std::move(p));
    }
    return points;
}

QList<ProductMixEntry> productMix(const QList<StripeSubscription>& subscriptions, const QList<StripeProduct>& products)
{
    QList<QString> order;
    QHash<QString, ProductMixEntry> groups;
    for (const StripeSubscription& s : subscriptions) {
        if (s.status != u"active")
            continue;
        QString key = u"unknown"_s;
        if (!s.items.data.isEmpty() && s.items.data.first().price.product)
            key = *s.items.data.first().price.product;
        auto it = groups.find(key);
        if (it == groups.end()) {
            ProductMixEntry entry;
            const auto found = std::find_if(products.begin(), products.end(),
                                            [&](const StripeProduct& p) { return p.id == key; });
            if (found != products.end()) {
                entry.product = *found;
            } else {
                entry.product.id = key;
                entry.product.name = key;
                entry.product.active = true;
            }
            it = groups.insert(key, entry);
            order.append(key);
        }
        it->count += 1;
        it->revenue += monthlyAmount(s);
    }
    QList<ProductMixEntry> entries;
    for (const QString& key : order)
        entries.append(groups.value(key));
    std::stable_sort(entries.begin(), entries.end(),
                     [](const ProductMixEntry& a, const ProductMixEntry& b) { return a.revenue > b.revenue; });
    return entries;
}

QString productName(const std::optional<QString>& productId, const QList<StripeProduct>& products)
{
    if (!productId)
        return u"Unknown"_s;
    for (const StripeProduct& p : products)
        if (p.id == *productId)
            return p.name;
    return *productId;
}

} // namespace pellory::stripe
