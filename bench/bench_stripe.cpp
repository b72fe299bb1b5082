// Applying a Stripe refresh of 500 subscriptions (five pages) and 1,000
// balance transactions (ten pages): decoding the pages, deriving the figures
// and the 30-day history, and encoding the lists for the disk cache, against
// the bare decode of the same pages. BM_StripeRefresh_Ratio reports
// apply/decode in one run; the target is at most 2.
#include "core/json/Json.h"
#include "integrations/stripe/client/StripeFigures.h"
#include "integrations/stripe/client/StripeRecords.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDateTime>
#include <QTimeZone>

#include <chrono>

using namespace pellory;
using namespace pellory::stripe;

namespace {

// The client holds its zone; it is made once here as well.
const QTimeZone zone("America/New_York");
const QDateTime now = QDateTime(QDate(2025, 3, 15), QTime(12, 0), zone);

QByteArray subscriptionPage(int first, int count)
{
    QByteArray bytes = R"({"object":"list","has_more":true,"url":"/v1/subscriptions","data":[)";
    for (int i = first; i < first + count; ++i) {
        if (i != first)
            bytes += ',';
        const QByteArray n = QByteArray::number(i);
        const char* status = i % 10 == 0 ? "canceled" : i % 7 == 0 ? "past_due" : "active";
        bytes += R"({"id":"sub_)" + n + R"(","object":"subscription","status":")" + status
            + R"(","customer":"cus_)" + n + R"(","current_period_start":1740000000,"current_period_end":1742592000,)"
            + R"("cancel_at_period_end":false,"canceled_at":null,"created":)" + QByteArray::number(1'738'000'000 + i * 3600)
            + R"(,"metadata":{"plan":"pro"},"items":{"object":"list","has_more":false,"url":"/v1/subscription_items","data":[)"
            + R"({"id":"si_)" + n + R"(","object":"subscription_item","quantity":)" + QByteArray::number(1 + i % 3)
            + R"(,"price":{"id":"price_)" + QByteArray::number(i % 4) + R"(","object":"price","unit_amount":)"
            + QByteArray::number(900 + (i % 4) * 1000) + R"(,"currency":"usd","product":"prod_)" + QByteArray::number(i % 4)
            + R"(","recurring":{"interval":")" + (i % 5 == 0 ? "year" : "month") + R"(","interval_count":1,"usage_type":"licensed"}}}]}})";
    }
    return bytes + "]}";
}

QByteArray transactionPage(int first, int count)
{
    QByteArray bytes = R"({"object":"list","has_more":true,"url":"/v1/balance_transactions","data":[)";
    const qint64 start = now.toSecsSinceEpoch() - 29 * 86400;
    for (int i = first; i < first + count; ++i) {
        if (i != first)
            bytes += ',';
        const QByteArray created = QByteArray::number(start + qint64(i) * 2500);
        bytes += R"({"id":"txn_)" + QByteArray::number(i) + R"(","object":"balance_transaction","amount":)"
            + QByteArray::number(i % 9 == 0 ? -1500 : 4900) + R"(,"fee":172,"net":4728,"currency":"usd","type":")"
            + (i % 9 == 0 ? "refund" : "charge") + R"(","description":"Payment","reporting_category":"charge",)"
            + R"("available_on":)" + created + R"(,"created":)" + created + R"(,"status":"available"})";
    }
    return bytes + "]}";
}

struct Pages {
    QList<QByteArray> subscriptions;
    QList<QByteArray> transactions;
};

const Pages& pages()
{
    static const Pages p = [] {
        Pages built;
        for (int page = 0; page < 5; ++page)
            built.subscriptions.append(subscriptionPage(page * 100, 100));
        for (int page = 0; page < 10; ++page)
            built.transactions.append(transactionPage(page * 100, 100));
        return built;
    }();
    return p;
}

struct Decoded {
    QList<StripeSubscription> subscriptions;
    QList<StripeBalanceTransaction> transactions;
};

Decoded decodeAll()
{
    Decoded d;
    for (const QByteArray& page : pages().subscriptions)
        d.subscriptions.append(json::decode<StripeList<StripeSubscription>>(QByteArrayView(page)).data);
    for (const QByteArray& page : pages().transactions)
        d.transactions.append(json::decode<StripeList<StripeBalanceTransaction>>(QByteArrayView(page)).data);
    return d;
}

// What a refresh does with the pages once they are in.
qint64 applyAll()
{
    const Decoded d = decodeAll();
    const QList<StripeCharge> charges;
    const QList<StripeInvoice> invoices;
    const QList<StripeDispute> disputes;
    const QList<StripeCustomer> customers;
    StripeFullStats stats;
    recomputeStats(stats, {d.subscriptions, charges, invoices, disputes, customers}, now, zone);
    const QList<RevenueDataPoint> history = revenueHistory(stats, d.transactions, now, zone);
    const SubscriptionHealthScore health = computeHealthScore(stats, charges.size());
    const QByteArray subscriptionsFile = jsonText(d.subscriptions);
    const QByteArray transactionsFile = jsonText(d.transactions);
    const QByteArray statsFile = json::serialize(QJsonValue(stats.toJson()));
    return stats.mrr + history.size() + health.overall + subscriptionsFile.size() + transactionsFile.size()
        + statsFile.size();
}

void BM_StripeRefresh_Decode(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeAll());
}

void BM_StripeRefresh_Apply(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(applyAll());
}

void BM_StripeRefresh_Ratio(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    Clock::duration decode{};
    Clock::duration apply{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(decodeAll());
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(applyAll());
        const auto t2 = Clock::now();
        decode += t1 - t0;
        apply += t2 - t1;
    }
    const double decodeMs = std::chrono::duration<double, std::milli>(decode).count() / state.iterations();
    const double applyMs = std::chrono::duration<double, std::milli>(apply).count() / state.iterations();
    state.counters["decode_ms"] = decodeMs;
    state.counters["apply_ms"] = applyMs;
    state.counters["apply_over_decode"] = applyMs / decodeMs;
}

} // namespace

BENCHMARK(BM_StripeRefresh_Decode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StripeRefresh_Apply)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StripeRefresh_Ratio)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
