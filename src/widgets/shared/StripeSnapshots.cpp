#include "widgets/shared/StripeSnapshots.h"

#include "core/format/CurrencyText.h"
#include "core/time/Clock.h"
#include "widgets/shared/SnapshotCodec.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace pellory::widgets {

namespace {

const QString green = u"#22C55E"_s;
const QString red = u"#EF4444"_s;
const QString amber = u"#F59E0B"_s;

} // namespace

// ---- MRR ----

QString StripeMRRSnapshot::formatMRR(double cents) const
{
    return format::dollarsThousandsText(cents);
}

QString StripeMRRSnapshot::formattedDelta() const
{
    if (mrrDelta >= 0)
        return u"\u25B2 +"_s + formatMRR(mrrDelta);
    return u"\u25BC "_s + formatMRR(std::fabs(mrrDelta));
}

QString StripeMRRSnapshot::deltaColorHex() const
{
    return mrrDelta >= 0 ? green : red;
}

StripeMRRSnapshot StripeMRRSnapshot::placeholder()
{
    return {1245000, 1218000, 27000, 2.2, 3, 1, u"usd"_s,
            {1190000, 1200000, 1215000, 1218000, 1225000, 1238000, 1245000}, true, time::now()};
}

QJsonObject StripeMRRSnapshot::toJson() const
{
    return SnapshotWriter()
        .put("mrr"_L1, mrr)
        .put("mrrPreviousMonth"_L1, mrrPreviousMonth)
        .put("mrrDelta"_L1, mrrDelta)
        .put("mrrDeltaPercent"_L1, mrrDeltaPercent)
        .put("newSubscriptionsToday"_L1, newSubscriptionsToday)
        .put("churnedThisMonth"_L1, churnedThisMonth)
        .put("currency"_L1, currency)
        .put("mrr7DaySparkline"_L1, mrr7DaySparkline)
        .put("isConnected"_L1, isConnected)
        .put("generatedAt"_L1, generatedAt)
        .take();
}

StripeMRRSnapshot StripeMRRSnapshot::fromJson(const json::Value& value)
{
    const SnapshotObject o(value);
    return {
        o.required<double>("mrr"_L1),
        o.required<double>("mrrPreviousMonth"_L1),
        o.required<double>("mrrDelta"_L1),
        o.required<double>("mrrDeltaPercent"_L1),
        o.required<qint64>("newSubscriptionsToday"_L1),
        o.required<qint64>("churnedThisMonth"_L1),
        o.required<QString>("currency"_L1),
        o.required<QList<double>>("mrr7DaySparkline"_L1),
        o.required<bool>("isConnected"_L1),
        o.required<QDateTime>("generatedAt"_L1),
    };
}

// ---- transaction feed ----

QString StripeTransactionFeedSnapshot::ChargeItem::formattedAmount() const
{
    return format::dollarsText(double(amountCents), 2);
}

QString StripeTransactionFeedSnapshot::ChargeItem::displayName() const
{
    if (customerName)
        return *customerName;
    if (customerEmail)
        return *customerEmail;
    return u"Anonymous"_s;
}

QString StripeTransactionFeedSnapshot::ChargeItem::statusColorHex() const
{
    if (status == u"succeeded")
        return green;
    if (status == u"failed")
        return red;
    return amber;
}

QJsonObject StripeTransactionFeedSnapshot::ChargeItem::toJson() const
{
    return SnapshotWriter()
        .put("id"_L1, id)
        .put("amountCents"_L1, amountCents)
        .put("currency"_L1, currency)
        .put("customerName"_L1, customerName)
        .put("customerEmail"_L1, customerEmail)
        .put("status"_L1, status)
        .put("createdAt"_L1, createdAt)
        .take();
}

StripeTransactionFeedSnapshot::ChargeItem StripeTransactionFeedSnapshot::ChargeItem::fromJson(const json::Value& value)
{
    const SnapshotObject o(value);
    return {
        o.required<QString>("id"_L1),
        o.required<qint64>("amountCents"_L1),
        o.required<QString>("currency"_L1),
        o.optional<QString>("customerName"_L1),
        o.optional<QString>("customerEmail"_L1),
        o.required<QString>("status"_L1),
        o.required<QDateTime>("createdAt"_L1),
    };
}

QString StripeTransactionFeedSnapshot::formattedRevenueToday() const
{
    return format::dollarsText(double(revenueTodayCents), 0);
}

StripeTransactionFeedSnapshot StripeTransactionFeedSnapshot::placeholder()
{
    const QDateTime now = time::now();
    const auto item = [&now](const char* id, qint64 cents, const char* name, const char* status) {
        return ChargeItem{QString::fromLatin1(id), cents, u"usd"_s, QString::fromLatin1(name), std::nullopt,
                          QString::fromLatin1(status), now};
    };
    return {{item("ch_1", 4900, "Maren Holt", "succeeded"), item("ch_2", 9900, "Idris Vane", "succeeded"),
             item("ch_3", 2900, "Tova Brandt", "succeeded"), item("ch_4", 4900, "Caius Renn", "failed"),
             item("ch_5", 19900, "Liora Mendes", "succeeded")},
            42500, 1, true, now};
}

QJsonObject StripeTransactionFeedSnapshot::toJson() const
{
    return SnapshotWriter()
        .put("recentCharges"_L1, recentCharges)
        .put("revenueTodayCents"_L1, revenueTodayCents)
        .put("failedToday"_L1, failedToday)
        .put("isConnected"_L1, isConnected)
        .put("generatedAt"_L1, generatedAt)
        .take();
}

StripeTransactionFeedSnapshot StripeTransactionFeedSnapshot::fromJson(const json::Value& value)
{
    const SnapshotObject o(value);
    return {
        o.required<QList<ChargeItem>>("recentCharges"_L1),
        o.required<qint64>("revenueTodayCents"_L1),
        o.required<qint64>("failedToday"_L1),
        o.required<bool>("isConnected"_L1),
        o.required<QDateTime>("generatedAt"_L1),
    };
}

// ---- disputes ----

QString StripeDisputesSnapshot::DisputeItem::formattedAmount() const
{
    return format::dollarsText(double(amountCents), 2);
}

QString StripeDisputesSnapshot::DisputeItem::readableReason() const
{
    QStringList words = reason.split(u'_');
    for (QString& word : words)
        if (!word.isEmpty())
            word = word.left(1).toUpper() + word.mid(1).toLower();
    return words.join(u' ');
}

QJsonObject StripeDisputesSnapshot::DisputeItem::toJson() const
{
    return SnapshotWriter()
        .put("id"_L1, id)
        .put("amountCents"_L1, amountCents)
        .put("reason"_L1, reason)
        .put("daysUntilDeadline"_L1, daysUntilDeadline)
        .take();
}

StripeDisputesSnapshot::DisputeItem StripeDisputesSnapshot::DisputeItem::fromJson(const json::Value& value)
{
    const SnapshotObject o(value);
    return {
        o.required<QString>("id"_L1),
        o.required<qint64>("amountCents"_L1),
        o.required<QString>("reason"_L1),
        o.required<qint64>("daysUntilDeadline"_L1),
    };
}

QString StripeDisputesSnapshot::formattedTotalAmount() const
{
    return format::dollarsText(double(totalAmountCents), 2);
}

QString StripeDisputesSnapshot::statusColorHex() const
{
    if (urgentCount > 0)
        return red;
    if (openCount > 0)
        return amber;
    return green;
}

StripeDisputesSnapshot StripeDisputesSnapshot::placeholder()
{
    return {3, 1, 28900, 73.0, {{u"dp_1"_s, 9900, u"not_as_described"_s, 2}}, true, time::now()};
}

QJsonObject StripeDisputesSnapshot::toJson() const
{
    return SnapshotWriter()
        .put("openCount"_L1, openCount)
        .put("urgentCount"_L1, urgentCount)
        .put("totalAmountCents"_L1, totalAmountCents)
        .put("winRatePercent"_L1, winRatePercent)
        .put("urgentDisputes"_L1, urgentDisputes)
        .put("isConnected"_L1, isConnected)
        .put("generatedAt"_L1, generatedAt)
        .take();
}

StripeDisputesSnapshot StripeDisputesSnapshot::fromJson(const json::Value& value)
{
    const SnapshotObject o(value);
    return {
        o.required<qint64>("openCount"_L1),
        o.required<qint64>("urgentCount"_L1),
        o.required<qint64>("totalAmountCents"_L1),
        o.required<double>("winRatePercent"_L1),
        o.required<QList<DisputeItem>>("urgentDisputes"_L1),
        o.required<bool>("isConnected"_L1),
        o.required<QDateTime>("generatedAt"_L1),
    };
}

} // namespace pellory::widgets
