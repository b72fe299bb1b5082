#include "integrations/stripe/client/StripeFigures.h"
#include "support/FakeStripe.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

using namespace pellory;
using namespace pellory::stripe;
using pellory::test::FakeStripe;

namespace {

StripeSubscription subscription(const QString& id, const QString& status, qint64 unitAmount, const QString& interval,
                                qint64 created = 1'700'000'000, qint64 intervalCount = 1, qint64 quantity = 1)
{
    QJsonObject object = FakeStripe::subscription(id, status, unitAmount, interval, created);
    StripeSubscription s = json::decode<StripeSubscription>(QByteArrayView(QJsonDocument(object).toJson()));
    s.items.data[0].price.recurring->intervalCount = intervalCount;
    s.items.data[0].quantity = quantity;
    return s;
}

StripeCharge charge(const QString& id, const QString& status, qint64 amount, qint64 created)
{
    return json::decode<StripeCharge>(
        QByteArrayView(QJsonDocument(FakeStripe::charge(id, amount, status, created)).toJson()));
}

struct MonthlyCase {
    qint64 unitAmount;
    qint64 quantity;
    const char* interval;
    qint64 count;
    qint64 expected;
};

class MonthlyAmount : public ::testing::TestWithParam<MonthlyCase> {
};

} // namespace

TEST_P(MonthlyAmount, NormalisesEachItemByItsInterval)
{
    const MonthlyCase& c = GetParam();
    const StripeSubscription s = subscription(QStringLiteral("sub_1"), QStringLiteral("active"), c.unitAmount,
                                              QString::fromLatin1(c.interval), 0, c.count, c.quantity);
    EXPECT_EQ(monthlyAmount(s), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, MonthlyAmount,
                         ::testing::Values(MonthlyCase{2000, 3, "month", 1, 6000}, MonthlyCase{120000, 1, "year", 1, 10000},
                                           MonthlyCase{1000, 1, "year", 1, 83}, MonthlyCase{1000, 1, "week", 1, 4000},
                                           MonthlyCase{100, 1, "day", 1, 3000}, MonthlyCase{5000, 1, "month", 3, 1666},
                                           MonthlyCase{1000, 3, "week", 2, 6000}, MonthlyCase{999, 1, "day", 7, 4281},
                                           MonthlyCase{500, 1, "month", 0, 500}));

TEST(StripeFigures, ItemsAreTruncatedBeforeTheSumAndMissingPartsCountAsMonthly)
{
    StripeSubscription s = subscription(QStringLiteral("sub_1"), QStringLiteral("active"), 11, QStringLiteral("year"));
    SubscriptionItem second = s.items.data[0];
    second.id = QStringLiteral("si_2");
    second.price.unitAmount = 13;
    s.items.data.append(second);
    EXPECT_EQ(monthlyAmount(s), 1);
    s.items.data[0].price.recurring.reset();
    s.items.data[0].price.unitAmount = 700;
    EXPECT_EQ(monthlyAmount(s), 701);
    s.items.data.clear();
    EXPECT_EQ(monthlyAmount(s), 0);
}

TEST(StripeFigures, RecurringRevenueChurnAndTodaysRevenue)
{
    const QTimeZone zone("America/New_York");
    const QDateTime now(QDate(2025, 3, 15), QTime(12, 0), zone);
    const qint64 nowS = now.toSecsSinceEpoch();
    const qint64 midnight = QDateTime(QDate(2025, 3, 15), QTime(0, 0), zone).toSecsSinceEpoch();
    QList<StripeSubscription> subs{subscription(QStringLiteral("a"), QStringLiteral("active"), 12000, QStringLiteral("year")),
                                   subscription(QStringLiteral("c1"), QStringLiteral("canceled"), 1, QStringLiteral("month"), nowS - 10 * 86400),
                                   subscription(QStringLiteral("c2"), QStringLiteral("canceled"), 1, QStringLiteral("month"), nowS - 40 * 86400),
                                   subscription(QStringLiteral("t"), QStringLiteral("trialing"), 1, QStringLiteral("month")),
                                   subscription(QStringLiteral("p"), QStringLiteral("past_due"), 1, QStringLiteral("month"))};
    subs[2].canceledAt = nowS - 86400; // canceled yesterday, created long ago: not counted
    const QList<StripeCharge> charges{charge(QStringLiteral("ch_1"), QStringLiteral("succeeded"), 500, midnight),
                                      charge(QStringLiteral("ch_2"), QStringLiteral("succeeded"), 700, midnight - 1),
                                      charge(QStringLiteral("ch_3"), QStringLiteral("failed"), 900, nowS)};
    const QList<StripeInvoice> invoices;
    const QList<StripeDispute> disputes;
    const QList<StripeCustomer> customers;
    StripeFullStats stats;
    stats.balanceAvailable = 42;
    recomputeStats(stats, {subs, charges, invoices, disputes, customers}, now, zone);
    EXPECT_EQ(stats.mrr, 1000);
    EXPECT_EQ(stats.arr, 12000);
    EXPECT_EQ(stats.activeSubscriptions, 1);
    EXPECT_EQ(stats.trialingSubscriptions, 1);
    EXPECT_EQ(stats.pastDueSubscriptions, 1);
    EXPECT_EQ(stats.canceledSubscriptions30d, 1);
    EXPECT_DOUBLE_EQ(stats.churnRate, 50.0);
    EXPECT_EQ(stats.failedPayments, 1);
    EXPECT_EQ(stats.todayRevenue, 500); // a charge at local midnight counts, one second before does not
    EXPECT_EQ(stats.balanceAvailable, 42);
}

TEST(StripeFigures, HealthScoreOfTheWorkedExample)
{
    StripeFullStats stats;
    stats.activeSubscriptions = 10;
    stats.churnRate = 5;
    stats.failedPayments = 5;
    stats.pastDueSubscriptions = 1;
    const SubscriptionHealthScore h = computeHealthScore(stats, 50);
    EXPECT_EQ(h.churnScore, 50);
    EXPECT_EQ(h.failedPaymentScore, 90);
    EXPECT_EQ(h.pastDueScore, 50);
    EXPECT_EQ(h.disputeScore, 100);
    EXPECT_EQ(h.overall, 82);

    stats.activeDisputes = 1;
    EXPECT_EQ(computeHealthScore(stats, 50).disputeScore, 0);
    stats.activeSubscriptions = 0;
    EXPECT_EQ(computeHealthScore(stats, 50), SubscriptionHealthScore{});
    StripeFullStats perfect;
    perfect.activeSubscriptions = 3;
    EXPECT_EQ(computeHealthScore(perfect, 0).overall, 100);
}

TEST(StripeFigures, RevenueHistoryHasThirtyLocalDaysAcrossADaylightSavingChange)
{
    const QTimeZone berlin("Europe/Berlin");
    const QDateTime now(QDate(2025, 4, 10), QTime(9, 30), berlin); // 30 March 2025 had 23 hours
    const qint64 dstDayNoon = QDateTime(QDate(2025, 3, 30), QTime(12, 0), berlin).toSecsSinceEpoch();
    const qint64 justBeforeNextDay = QDateTime(QDate(2025, 3, 30), QTime(23, 59, 59), berlin).toSecsSinceEpoch();
    const QList<StripeBalanceTransaction> txns{
        json::decode<StripeBalanceTransaction>(QByteArrayView(QJsonDocument(FakeStripe::balanceTransaction(QStringLiteral("t1"), 3000, dstDayNoon)).toJson())),
        json::decode<StripeBalanceTransaction>(QByteArrayView(QJsonDocument(FakeStripe::balanceTransaction(QStringLiteral("t2"), 1500, justBeforeNextDay)).toJson())),
        json::decode<StripeBalanceTransaction>(QByteArrayView(QJsonDocument(FakeStripe::balanceTransaction(QStringLiteral("t3"), -500, dstDayNoon, QStringLiteral("refund"))).toJson())),
        json::decode<StripeBalanceTransaction>(QByteArrayView(QJsonDocument(FakeStripe::balanceTransaction(QStringLiteral("t4"), 9999, dstDayNoon - 40 * 86400)).toJson())),
    };
    StripeFullStats stats;
    const QList<RevenueDataPoint> points = revenueHistory(stats, txns, now, berlin);
    ASSERT_EQ(points.size(), 30);
    EXPECT_EQ(points.first().id, QStringLiteral("2025-03-12"));
    EXPECT_EQ(points.last().id, QStringLiteral("2025-04-10"));
    for (int i = 1; i < points.size(); ++i)
        EXPECT_EQ(points[i].date.toTimeZone(berlin).time(), QTime(0, 0)) << points[i].id.toStdString();
    const auto dst = std::find_if(points.begin(), points.end(), [](const RevenueDataPoint& p) { return p.id == u"2025-03-30"; });
    ASSERT_NE(dst, points.end());
    EXPECT_EQ(dst->grossRevenue, 4500);
    EXPECT_EQ(dst->chargeCount, 2);
    EXPECT_EQ(dst->refunds, 500);
    EXPECT_EQ(stats.totalRevenue30d, 4500);
    EXPECT_EQ(stats.refunds30d, 500);
    EXPECT_EQ(stats.fees30d, 3000 / 30 + 1500 / 30);

    StripeFullStats empty;
    const QList<RevenueDataPoint> none = revenueHistory(empty, {}, now, berlin);
    EXPECT_EQ(none.size(), 30);
    EXPECT_EQ(empty.totalRevenue30d, 0);
}

TEST(StripeFigures, ToneAndSymbolTablesFollowTheirOrder)
{
    StripeEvent e;
    e.type = QStringLiteral("charge.dispute.created");
    EXPECT_EQ(eventColor(e), StatusTone::success);
    EXPECT_EQ(eventIcon(e), QStringLiteral("exclamationmark.triangle.fill"));
    e.type = QStringLiteral("customer.subscription.updated");
    EXPECT_EQ(eventIcon(e), QStringLiteral("arrow.triangle.2.circlepath"));
    e.type = QStringLiteral("payment.refunded");
    EXPECT_EQ(eventColor(e), StatusTone::warning);
    EXPECT_EQ(eventIcon(e), QStringLiteral("bolt.fill"));
    StripeInvoice invoice;
    EXPECT_EQ(statusColor(invoice), StatusTone::secondary);
    invoice.status = QStringLiteral("void");
    EXPECT_EQ(statusColor(invoice), StatusTone::danger);
    StripeSubscription paused;
    paused.status = QStringLiteral("paused");
    EXPECT_EQ(statusColor(paused), StatusTone::secondary);
    StripeDispute closed;
    closed.status = QStringLiteral("warning_closed");
    EXPECT_EQ(statusColor(closed), StatusTone::success);
}

TEST(StripeFigures, DisputeUrgency)
{
    const qint64 now = 1'700'000'000;
    StripeDispute d;
    d.status = QStringLiteral("needs_response");
    EXPECT_TRUE(isUrgent(d, now));
    d.evidenceDetails = EvidenceDetails{now + 3 * 86400, {}, {}, {}};
    EXPECT_TRUE(isUrgent(d, now));
    d.evidenceDetails->dueBy = now + 604800;
    EXPECT_FALSE(isUrgent(d, now));
    d.evidenceDetails->dueBy = now - 86400;
    EXPECT_TRUE(isUrgent(d, now));
    d.status = QStringLiteral("won");
    EXPECT_FALSE(isUrgent(d, now));
}

TEST(StripeFigures, ProductMixAndNames)
{
    QList<StripeSubscription> subs{subscription(QStringLiteral("a"), QStringLiteral("active"), 1000, QStringLiteral("month")),
                                   subscription(QStringLiteral("b"), QStringLiteral("active"), 3000, QStringLiteral("month")),
                                   subscription(QStringLiteral("c"), QStringLiteral("canceled"), 9000, QStringLiteral("month"))};
    subs[1].items.data[0].price.product = QStringLiteral("prod_2");
    StripeProduct known;
    known.id = QStringLiteral("prod_2");
    known.name = QStringLiteral("Team");
    const QList<ProductMixEntry> mix = productMix(subs, {known});
    ASSERT_EQ(mix.size(), 2);
    EXPECT_EQ(mix[0].product.name, QStringLiteral("Team"));
    EXPECT_EQ(mix[0].revenue, 3000);
    EXPECT_EQ(mix[1].product.name, QStringLiteral("prod_1")); // unknown product: its id as name
    EXPECT_EQ(productName(std::nullopt, {known}), QStringLiteral("Unknown"));
    EXPECT_EQ(productName(QStringLiteral("prod_9"), {known}), QStringLiteral("prod_9"));
}
