#include "StripeFixture.h"

#include "integrations/stripe/client/StripeSnapshotBuilder.h"
#include "support/PollUntil.h"
#include "support/WaitUntil.h"

#include <QDir>
#include <QJsonDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>

using namespace pellory;
using namespace pellory::stripe;
using namespace pellory::test;
using namespace std::chrono_literals;

namespace {

const QString key = QStringLiteral("sk_test_1");

QJsonArray charges(int count, const QString& prefix = QStringLiteral("ch_"))
{
    QJsonArray list;
    for (int i = 0; i < count; ++i)
        list.append(FakeStripe::charge(prefix + QString::number(i)));
    return list;
}

QJsonArray subscriptions(int count)
{
    QJsonArray list;
    for (int i = 0; i < count; ++i)
        list.append(FakeStripe::subscription(QStringLiteral("sub_%1").arg(i, 4, 10, QLatin1Char('0'))));
    return list;
}

QByteArray bytesOfRefund()
{
    return QJsonDocument(FakeStripe::refund(QStringLiteral("re_1"))).toJson(QJsonDocument::Compact);
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class StripeTransport : public StripeFixture {
};

TEST_F(StripeTransport, RateLimitLeavesItsMessageAndALaterSuccessKeepsIt)
{
    storeConnection(key);
    StripeService& service = start();
    fake.script("/charges", FakeHttpServer::Response::json(429, "{}"));
    EXPECT_TRUE(runTask(service.listCharges(key, 50)).isEmpty());
    EXPECT_EQ(service.lastError(), QStringLiteral("Rate limited \u2014 will retry on next refresh"));
    fake.setList("/customers", {FakeStripe::customer(QStringLiteral("cus_1"))});
    const auto list = runTask(service.get<StripeList<StripeCustomer>>(QStringLiteral("/customers?limit=50"), key));
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(service.lastError(), QStringLiteral("Rate limited \u2014 will retry on next refresh"));
}

TEST_F(StripeTransport, StatusFailuresNameTheirCode)
{
    storeConnection(key);
    StripeService& service = start();
    fake.script("/charges", FakeHttpServer::Response::json(404, R"({"error":{}})"));
    EXPECT_TRUE(runTask(service.listCharges(key, 50)).isEmpty());
    EXPECT_EQ(service.lastError(), QStringLiteral("Stripe API error: 404"));

    fake.script("/refunds", FakeHttpServer::Response::json(201, bytesOfRefund()));
    EXPECT_FALSE(runTask(service.createRefund(QStringLiteral("ch_1"), std::nullopt, std::nullopt)).has_value());
    EXPECT_EQ(service.lastError(), QStringLiteral("Stripe POST failed (201)"));

    fake.script("/products", FakeHttpServer::Response::json(400, "{}"));
    EXPECT_FALSE(runTask(service.createProduct(QStringLiteral("P"), std::nullopt)).has_value());
    EXPECT_EQ(service.lastError(), QStringLiteral("Stripe POST failed (400)"));
}

TEST_F(StripeTransport, AnAnswerMissingARequiredKeyLeavesTheDecoderText)
{
    storeConnection(key);
    StripeService& service = start();
    fake.script("/balance", FakeHttpServer::Response::json(200, R"({"available":[],"livemode":false})"));
    EXPECT_FALSE(runTask(service.get<StripeBalance>(QStringLiteral("/balance"), key)).has_value());
    ASSERT_TRUE(service.lastError().has_value());
    EXPECT_TRUE(service.lastError()->contains(QStringLiteral("pending"))) << service.lastError()->toStdString();
}

TEST_F(StripeTransport, GetSendsOnlyTheAuthorizationHeaderOfItsOwn)
{
    storeConnection(key);
    StripeService& service = start();
    runTask(service.listCharges(key, 50));
    const auto requests = fake.requests("/charges");
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].target, "/v1/charges?limit=50");
    EXPECT_EQ(requests[0].header("Authorization"), "Bearer sk_test_1");
    for (const char* name : {"Content-Type", "User-Agent", "Idempotency-Key"})
        EXPECT_TRUE(requests[0].header(name).isEmpty()) << name;
}

TEST_F(StripeTransport, PostsCarryFreshUpperCaseKeysAndKeepValuesWhole)
{
    storeConnection(key);
    StripeService& service = start();
    ASSERT_TRUE(runTask(service.createProduct(QStringLiteral("a&b=c+d"), QStringLiteral("x y"))).has_value());
    ASSERT_TRUE(runTask(service.createPrice(QStringLiteral("prod_1"), 2900, QStringLiteral("usd"), QStringLiteral("month"))).has_value());
    const auto products = fake.requests("/products");
    const auto prices = fake.requests("/prices");
    ASSERT_EQ(products.size(), 1);
    ASSERT_EQ(prices.size(), 1);
    const QRegularExpression uuid(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    const QString first = QString::fromLatin1(products[0].header("Idempotency-Key"));
    const QString second = QString::fromLatin1(prices[0].header("Idempotency-Key"));
    EXPECT_TRUE(uuid.match(first).hasMatch()) << first.toStdString();
    EXPECT_TRUE(uuid.match(second).hasMatch()) << second.toStdString();
    EXPECT_NE(first, second);
    EXPECT_EQ(products[0].header("User-Agent"), "tollan-app/1.0");
    EXPECT_EQ(products[0].header("Content-Type"), "application/x-www-form-urlencoded");
    const auto fields = FakeStripe::form(products[0]);
    EXPECT_TRUE(fields.contains(std::pair(QStringLiteral("name"), QStringLiteral("a&b=c+d"))));
    EXPECT_TRUE(fields.contains(std::pair(QStringLiteral("description"), QStringLiteral("x y"))));
    EXPECT_TRUE(prices[0].body.contains("recurring[interval]=month")) << prices[0].body.toStdString();
}

TEST_F(StripeTransport, RefundWithoutAmountOrReasonSendsOnlyTheCharge)
{
    storeConnection(key);
    StripeService& service = start();
    ASSERT_TRUE(runTask(service.createRefund(QStringLiteral("ch_9"), std::nullopt, std::nullopt)).has_value());
    EXPECT_EQ(fake.requests("/refunds").at(0).body, "charge=ch_9");
}

TEST(StripeQueryEncoding, EscapesEverythingButTheKeptCharacters)
{
    EXPECT_EQ(StripeService::encodeQueryValue(u"a&b=c+d"), QStringLiteral("a%26b%3Dc%2Bd"));
    EXPECT_EQ(StripeService::encodeQueryValue(u"name~\"x y\" #%[]"), QStringLiteral("name~%22x%20y%22%20%23%25%5B%5D"));
    EXPECT_EQ(StripeService::encodeQueryValue(u"-._~!$'()*,;:@/?"), QStringLiteral("-._~!$'()*,;:@/?"));
    EXPECT_EQ(StripeService::encodeQueryValue(u"\u00e9"), QStringLiteral("%C3%A9"));
}

class StripeRefresh : public StripeFixture {
protected:
    void fillAccount()
    {
        fake.setBalance(QJsonObject{
            {"available", QJsonArray{QJsonObject{{"amount", 5000}, {"currency", "usd"}}, QJsonObject{{"amount", 7}, {"currency", "eur"}}}},
            {"pending", QJsonArray{QJsonObject{{"amount", 300}, {"currency", "usd"}}}},
            {"livemode", false}});
        fake.setList("/charges", charges(3));
        fake.setList("/subscriptions", subscriptions(2));
        fake.setList("/invoices", {FakeStripe::invoice(QStringLiteral("in_1"))});
        fake.setList("/payouts", {FakeStripe::payout(QStringLiteral("po_1"))});
        fake.setList("/events", {FakeStripe::event(QStringLiteral("evt_1"))});
        fake.setList("/products", {FakeStripe::product(QStringLiteral("prod_1"))});
        fake.setList("/prices", {FakeStripe::price(QStringLiteral("price_1"))});
        fake.setList("/customers", {FakeStripe::customer(QStringLiteral("cus_1"), QStringLiteral("Ada"))});
        const qint64 now = clock.toSecsSinceEpoch();
        fake.setList("/balance_transactions", {FakeStripe::balanceTransaction(QStringLiteral("txn_1"), 4000, now - 3600),
                                               FakeStripe::balanceTransaction(QStringLiteral("txn_old"), 9, now - 40 * 86400)});
    }
};

TEST_F(StripeRefresh, LoadsEveryListAndPublishesTheFigures)
{
    storeConnection(key);
    fillAccount();
    StripeService& service = start();
    runTask(service.refreshAll());
    EXPECT_FALSE(service.isLoading());
    EXPECT_FALSE(service.lastError().has_value());
    EXPECT_EQ(service.charges().size(), 3);
    EXPECT_EQ(service.subscriptions().size(), 2);
    EXPECT_EQ(service.customers().size(), 1);
    EXPECT_EQ(service.balanceTransactions().size(), 1); // created[gte] filtered the old one
    EXPECT_EQ(service.stats().balanceAvailable, 5000);   // first currency only
    EXPECT_EQ(service.stats().balancePending, 300);
    EXPECT_EQ(service.stats().mrr, 2000);
    EXPECT_EQ(service.stats().totalRevenue30d, 4000);
    EXPECT_EQ(service.revenueHistory().size(), 30);
    EXPECT_EQ(service.lastSyncDate(), clock);
    EXPECT_EQ(registry().stripeStats().mrr, 2000);
    EXPECT_EQ(registry().stripeStats().balanceAvailable, 5000);
    // The account without disputes still gets its empty file.
    EXPECT_EQ(fileBytes(cacheFolder() + QStringLiteral("/disputes.json")), "[]");
    const QFileDevice::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
        | QFile::WriteOther | QFile::ExeOther;
    for (const QString& path : {cacheFolder(), home.filePath(QStringLiteral(".marrowby/cache/stripe"))}) {
        const QFileInfo folder(path);
        EXPECT_EQ(folder.permissions() & others, QFileDevice::Permissions()) << path.toStdString();
        EXPECT_TRUE(folder.permissions() & QFile::ExeOwner);
    }
    const QFileInfo file(cacheFolder() + QStringLiteral("/charges.json"));
    EXPECT_EQ(file.permissions() & (others | QFile::ExeOwner), QFileDevice::Permissions());
    EXPECT_TRUE(file.permissions() & QFile::WriteOwner);
    EXPECT_FALSE(QDir(home.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    // The key itself is nowhere on disk.
    for (const QString& name : QDir(cacheFolder()).entryList(QDir::Files))
        EXPECT_FALSE(fileBytes(cacheFolder() + u'/' + name).contains("sk_test_1")) << name.toStdString();
}

TEST_F(StripeRefresh, SevenHundredSubscriptionsStopAtFiveHundredAfterFiveRequests)
{
    storeConnection(key);
    fake.setList("/subscriptions", subscriptions(700));
    StripeService& service = start();
    runTask(service.fetchSubscriptions());
    EXPECT_EQ(service.subscriptions().size(), 500);
    const auto requests = fake.requests("/subscriptions");
    ASSERT_EQ(requests.size(), 5);
    EXPECT_EQ(requests[0].target, "/v1/subscriptions?status=all&limit=100");
    EXPECT_EQ(requests[1].target, "/v1/subscriptions?status=all&limit=100&starting_after=sub_0099");
}

TEST_F(StripeRefresh, PagingStopsAtAnEmptyPageAndKeepsEarlierPagesWhenOneFails)
{
    storeConnection(key);
    fake.setList("/subscriptions", subscriptions(100));
    fake.alwaysHasMore("/subscriptions");
    StripeService& service = start();
    runTask(service.fetchSubscriptions());
    EXPECT_EQ(fake.requests("/subscriptions").size(), 2); // the second page is empty
    EXPECT_EQ(service.subscriptions().size(), 100);

    fake.setList("/subscriptions", subscriptions(250));
    fake.scriptNth("/subscriptions", 4, FakeHttpServer::Response::json(500, "{}"));
    const auto list = runTask(service.listSubscriptions(key));
    EXPECT_EQ(list.size(), 100);
    EXPECT_EQ(service.lastError(), QStringLiteral("Stripe API error: 500"));
}

TEST_F(StripeRefresh, ARateLimitedListKeepsItsContentsWhileTheOthersUpdate)
{
    storeConnection(key);
    fillAccount();
    StripeService& service = start();
    runTask(service.refreshAll());
    const QByteArray cachedCharges = fileBytes(cacheFolder() + QStringLiteral("/charges.json"));

    fake.setList("/charges", charges(5, QStringLiteral("ch_new_")));
    fake.script("/charges", FakeHttpServer::Response::json(429, "{}"));
    fake.setList("/customers", {FakeStripe::customer(QStringLiteral("cus_1")), FakeStripe::customer(QStringLiteral("cus_2"))});
    clock = clock.addSecs(60);
    runTask(service.refreshAll());
    EXPECT_EQ(service.lastError(), QStringLiteral("Rate limited \u2014 will retry on next refresh"));
    EXPECT_EQ(service.charges().size(), 3);
    EXPECT_EQ(service.customers().size(), 2);
    EXPECT_EQ(service.lastSyncDate(), clock);
    EXPECT_FALSE(service.isLoading());
    EXPECT_EQ(fileBytes(cacheFolder() + QStringLiteral("/charges.json")), cachedCharges);
}

TEST_F(StripeRefresh, NothingIsAppliedBeforeTheSlowestLoadEnds)
{
    storeConnection(key);
    fillAccount();
    fake.script("/payouts", FakeHttpServer::Response(200).header("Content-Type", "application/json").pause(400ms).body(
        QJsonDocument(FakeStripe::envelope({FakeStripe::payout(QStringLiteral("po_1"))}, false, "/v1/payouts")).toJson()));
    StripeService& service = start();
    QElapsedTimer timer;
    timer.start();
    qint64 appliedAfter = -1;
    QObject::connect(&service, &StripeService::customersChanged, &service, [&] { appliedAfter = timer.elapsed(); });
    runTask(service.refreshAll());
    EXPECT_GE(appliedAfter, 400); // customers answered at once, applied only after the slow payouts
    EXPECT_EQ(service.payouts().size(), 1);
}

TEST_F(StripeRefresh, ARestartShowsTheCacheBeforeAnyReply)
{
    storeConnection(key);
    fillAccount();
    start();
    runTask(m_service->refreshAll());
    const QDateTime statsTime = QFileInfo(cacheFolder() + QStringLiteral("/stats.json")).lastModified();

    fake.script("/balance", FakeHttpServer::Response(200).pause(300ms).body("{}"));
    StripeService& again = start();
    EXPECT_TRUE(again.charges().isEmpty());
    auto refresh = again.refreshAll(); // runs up to its first wait
    EXPECT_EQ(again.charges().size(), 3);
    EXPECT_EQ(again.subscriptions().size(), 2);
    EXPECT_EQ(again.stats().balanceAvailable, 5000);
    EXPECT_EQ(again.stats().mrr, 2000);
    EXPECT_EQ(again.lastSyncDate(), statsTime);
    EXPECT_TRUE(again.revenueHistory().isEmpty());
    EXPECT_EQ(again.healthScore().failedPaymentScore, 100);
    EXPECT_TRUE(again.isLoading());
    runTask(std::move(refresh));
    EXPECT_FALSE(again.isLoading());
}

TEST_F(StripeRefresh, AnUndecodableCacheFileRestoresEmptyAndTheOthersStill)
{
    storeConnection(key);
    fillAccount();
    start();
    runTask(m_service->refreshAll());
    QFile broken(cacheFolder() + QStringLiteral("/invoices.json"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("[{\"id\": ");
    broken.close();

    fake.script("/invoices", FakeHttpServer::Response::json(500, "{}"));
    StripeService& again = start();
    runTask(again.fetchEvents()); // any load restores
    EXPECT_TRUE(again.invoices().isEmpty());
    EXPECT_EQ(again.charges().size(), 3);
    EXPECT_EQ(again.customers().size(), 1);
}

TEST_F(StripeRefresh, EqualListsAreStoredSilently)
{
    storeConnection(key);
    fillAccount();
    StripeService& service = start();
    runTask(service.refreshAll());
    QSignalSpy spy(&service, &StripeService::chargesChanged);
    QJsonArray changed = charges(3);
    QJsonObject first = changed.at(0).toObject();
    first.insert(QStringLiteral("amount"), 123456);
    changed.replace(0, first);
    fake.setList("/charges", changed);
    runTask(service.fetchCharges());
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(service.charges().first().amount, 123456); // stored all the same
}

TEST_F(StripeRefresh, WithoutAConnectionNothingIsSentOrRestored)
{
    storeConnection(std::nullopt);
    StripeService& service = start();
    runTask(service.refreshAll());
    runTask(service.fetchCharges());
    EXPECT_TRUE(runTask(service.searchCustomers(QStringLiteral("ada"))).isEmpty());
    EXPECT_FALSE(runTask(service.createRefund(QStringLiteral("ch_1"), std::nullopt, std::nullopt)).has_value());
    EXPECT_TRUE(fake.requests().isEmpty());
    EXPECT_FALSE(service.cacheRestored());
    EXPECT_FALSE(service.lastError().has_value());
    EXPECT_FALSE(QDir(home.filePath(QStringLiteral(".marrowby"))).exists());
}

TEST_F(StripeRefresh, ALostConnectionDropsTheAccountsCacheAndLists)
{
    storeConnection(key);
    fillAccount();
    StripeService& service = start();
    runTask(service.refreshAll());
    ASSERT_TRUE(QDir(cacheFolder()).exists());
    registry().disconnect(QStringLiteral("conn-stripe"));
    EXPECT_FALSE(QDir(cacheFolder()).exists());
    EXPECT_TRUE(service.charges().isEmpty());
    EXPECT_EQ(service.stats().mrr, 0);
    EXPECT_FALSE(service.lastSyncDate().has_value());
}

class StripeSearch : public StripeFixture {
};

TEST_F(StripeSearch, ACustomerIdIsSearchedDirectlyWithItsCaseKept)
{
    storeConnection(key);
    StripeService& service = start();
    runTask(service.searchCharges(QStringLiteral(" cus_ABC \n")));
    ASSERT_EQ(fake.requests().size(), 1);
    EXPECT_EQ(fake.requests().at(0).target, "/v1/charges?customer=cus_ABC&limit=20");
    runTask(service.searchCharges(QStringLiteral("CUS_ABC")));
    EXPECT_EQ(fake.requests().at(1).target, "/v1/charges?customer=CUS_ABC&limit=20");
}

TEST_F(StripeSearch, AnUpperCaseIdAmongInvoicesSearchesCustomersWithQuotesEscaped)
{
    storeConnection(key);
    fake.setList("/invoices", {FakeStripe::invoice(QStringLiteral("in_1"))});
    StripeService& service = start();
    runTask(service.searchInvoices(QStringLiteral("CUS_ABC")));
    ASSERT_FALSE(fake.requests().isEmpty());
    EXPECT_EQ(fake.requests().at(0).path(), "/v1/customers/search");
    EXPECT_EQ(FakeStripe::query(fake.requests().at(0)).queryItemValue(QStringLiteral("query"), QUrl::FullyDecoded),
              QStringLiteral("name~\"CUS_ABC\" OR email~\"CUS_ABC\""));

    runTask(service.searchCustomers(QStringLiteral("say \"hi\"")));
    const auto& last = fake.requests().last();
    EXPECT_EQ(FakeStripe::query(last).queryItemValue(QStringLiteral("query"), QUrl::FullyDecoded),
              QStringLiteral("name~\"say \\\"hi\\\"\" OR email~\"say \\\"hi\\\"\""));
    EXPECT_EQ(FakeStripe::query(last).queryItemValue(QStringLiteral("limit")), QStringLiteral("20"));

    runTask(service.searchInvoices(QStringLiteral("in_123")));
    EXPECT_EQ(FakeStripe::query(fake.requests().last()).queryItemValue(QStringLiteral("query"), QUrl::FullyDecoded),
              QStringLiteral("number~\"in_123\""));
}

TEST_F(StripeSearch, RemoteResultsComeFirstAndEachChargeOnce)
{
    storeConnection(key);
    QJsonObject mine = FakeStripe::charge(QStringLiteral("ch_shared"));
    mine.insert(QStringLiteral("customer"), QStringLiteral("cus_1"));
    mine.insert(QStringLiteral("billing_details"), QJsonObject{{"name", "Ada Lovelace"}});
    QJsonObject other = FakeStripe::charge(QStringLiteral("ch_local"));
    other.insert(QStringLiteral("description"), QStringLiteral("for ada"));
    fake.setList("/charges", {other, mine});
    fake.setSearchResult("/customers/search", {FakeStripe::customer(QStringLiteral("cus_1"), QStringLiteral("Ada"))});
    StripeService& service = start();
    const QList<StripeCharge> found = runTask(service.searchCharges(QStringLiteral("Ada")));
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(found[0].id, QStringLiteral("ch_shared")); // its remote position
    EXPECT_EQ(found[1].id, QStringLiteral("ch_local"));
}

class StripeSnapshotsFromService : public StripeFixture {
};

TEST_F(StripeSnapshotsFromService, BuiltFromTheStateAsItStands)
{
    storeConnection(key);
    const qint64 now = clock.toSecsSinceEpoch();
    QJsonObject recent = FakeStripe::subscription(QStringLiteral("sub_recent"), QStringLiteral("canceled"), 1000,
                                                  QStringLiteral("month"), now - 90 * 86400);
    recent.insert(QStringLiteral("canceled_at"), now - 86400);
    QJsonObject old = FakeStripe::subscription(QStringLiteral("sub_old"), QStringLiteral("canceled"), 5000,
                                               QStringLiteral("month"), now - 400 * 86400);
    old.insert(QStringLiteral("canceled_at"), now - 200 * 86400);
    fake.setList("/subscriptions", {FakeStripe::subscription(QStringLiteral("sub_a"), QStringLiteral("active"), 9000,
                                                             QStringLiteral("month"), now - 60),
                                    recent, old});
    QJsonObject due = FakeStripe::dispute(QStringLiteral("dp_due"), QStringLiteral("warning_needs_response"));
    due.insert(QStringLiteral("evidence_details"), QJsonObject{{"due_by", now + 6 * 86400 + 43200}});
    fake.setList("/disputes", {due, FakeStripe::dispute(QStringLiteral("dp_none")),
                               FakeStripe::dispute(QStringLiteral("dp_review"), QStringLiteral("under_review")),
                               FakeStripe::dispute(QStringLiteral("dp_won"), QStringLiteral("won"))});
    fake.setList("/charges", charges(40));
    StripeService& service = start();
    EXPECT_FALSE(buildMRRSnapshot(service).mrr7DaySparkline.size());
    runTask(service.refreshAll());

    const auto mrr = buildMRRSnapshot(service);
    EXPECT_TRUE(mrr.isConnected);
    EXPECT_DOUBLE_EQ(mrr.mrr, 9000);
    EXPECT_DOUBLE_EQ(mrr.mrrPreviousMonth, 10000); // the long-canceled one is left out
    EXPECT_EQ(mrr.newSubscriptionsToday, 1);
    EXPECT_EQ(mrr.mrr7DaySparkline.size(), 7);

    const auto feed = buildTransactionFeedSnapshot(service);
    EXPECT_EQ(feed.recentCharges.size(), 5);
    EXPECT_EQ(feed.recentCharges[0].customerName, QStringLiteral("Unknown"));

    const auto disputes = buildDisputesSnapshot(service);
    EXPECT_EQ(disputes.openCount, 3);
    ASSERT_EQ(disputes.urgentCount, 2);
    EXPECT_EQ(disputes.urgentDisputes[0].id, QStringLiteral("dp_none"));
    EXPECT_EQ(disputes.urgentDisputes[1].daysUntilDeadline, 6);
    EXPECT_FALSE(disputes.urgentDisputes[1].isUrgent());
    EXPECT_DOUBLE_EQ(disputes.winRatePercent, 100.0);
}

TEST_F(StripeRefresh, OverlappingRefreshesEachApplyAndTheFirstToEndClearsLoading)
{
    storeConnection(key);
    fillAccount();
    StripeService& service = start();
    runTask(service.refreshAll()); // the cache is restored once, before both runs below
    fake.scriptNth("/balance", 2, FakeHttpServer::Response(200)
                                      .header("Content-Type", "application/json")
                                      .pause(400ms)
                                      .body(R"({"available":[],"pending":[],"livemode":false})"));
    auto slow = service.refreshAll();
    auto fast = service.refreshAll();
    EXPECT_TRUE(service.isLoading());
    runTask(std::move(fast));
    EXPECT_FALSE(service.isLoading()); // the slower run is still out
    runTask(std::move(slow));
    EXPECT_FALSE(service.isLoading());
    EXPECT_EQ(fake.requests("/balance").size(), 3);
    EXPECT_EQ(fake.requests("/customers").size(), 3);
}

TEST_F(StripeSearch, CustomerLabelsFallBackInOrder)
{
    storeConnection(key);
    fake.setList("/customers", {FakeStripe::customer(QStringLiteral("cus_named"), QStringLiteral("Grace")),
                                FakeStripe::customer(QStringLiteral("cus_mail"), {}, QStringLiteral("m@x.io"))});
    StripeService& service = start();
    runTask(service.refreshAll());
    const auto charge = [](QJsonObject object) {
        return json::decode<StripeCharge>(QByteArrayView(QJsonDocument(object).toJson()));
    };
    QJsonObject c = FakeStripe::charge(QStringLiteral("ch_1"));
    c.insert(QStringLiteral("billing_details"), QJsonObject{{"name", ""}, {"email", "bill@x.io"}});
    c.insert(QStringLiteral("customer"), QStringLiteral("cus_named"));
    EXPECT_EQ(service.customerDisplayName(charge(c)), QStringLiteral("Grace"));
    c.insert(QStringLiteral("customer"), QStringLiteral("cus_mail"));
    EXPECT_EQ(service.customerDisplayName(charge(c)), QStringLiteral("m@x.io"));
    c.insert(QStringLiteral("customer"), QStringLiteral("cus_elsewhere"));
    EXPECT_EQ(service.customerDisplayName(charge(c)), QStringLiteral("bill@x.io"));
    c.remove(QStringLiteral("billing_details"));
    EXPECT_EQ(service.customerDisplayName(charge(c)), QStringLiteral("Unknown"));
}

TEST_F(StripeSearch, AFailedProductLoadKeepsTheHeldProductsWhilePricesUpdate)
{
    storeConnection(key);
    fake.setList("/products", {FakeStripe::product(QStringLiteral("prod_1"))});
    fake.setList("/prices", {FakeStripe::price(QStringLiteral("price_1"))});
    StripeService& service = start();
    runTask(service.fetchProductsAndPrices());
    fake.script("/products", FakeHttpServer::Response::json(500, "{}"));
    fake.setList("/prices", {FakeStripe::price(QStringLiteral("price_2")), FakeStripe::price(QStringLiteral("price_3"))});
    runTask(service.fetchProductsAndPrices());
    ASSERT_EQ(service.products().size(), 1);
    EXPECT_EQ(service.prices().size(), 2);
    EXPECT_FALSE(service.isLoadingProducts());
    EXPECT_EQ(service.lastError(), QStringLiteral("Stripe API error: 500"));
}

TEST_F(StripeRefresh, BalanceTransactionsStopAtAThousandWithTheirCutOffSent)
{
    storeConnection(key);
    const qint64 now = clock.toSecsSinceEpoch();
    QJsonArray transactions;
    for (int i = 0; i < 1100; ++i)
        transactions.append(FakeStripe::balanceTransaction(QStringLiteral("txn_%1").arg(i), 100, now - 3600 - i));
    fake.setList("/balance_transactions", transactions);
    StripeService& service = start();
    const auto list = runTask(service.listBalanceTransactions(key, now - 2'592'000));
    EXPECT_EQ(list.size(), 1000);
    const auto requests = fake.requests("/balance_transactions");
    ASSERT_EQ(requests.size(), 10);
    EXPECT_EQ(FakeStripe::query(requests[0]).queryItemValue(QStringLiteral("created[gte]")),
              QString::number(now - 2'592'000));
    EXPECT_EQ(FakeStripe::query(requests[1]).queryItemValue(QStringLiteral("starting_after")), QStringLiteral("txn_99"));
}

TEST_F(StripeRefresh, ARefreshWhoseConnectionGoesMeanwhileAppliesNothing)
{
    storeConnection(key);
    fillAccount();
    fake.script("/payouts", FakeHttpServer::Response(200).header("Content-Type", "application/json").pause(300ms).body(
                                QJsonDocument(FakeStripe::envelope({}, false, "/v1/payouts")).toJson()));
    StripeService& service = start();
    auto refresh = service.refreshAll();
    ASSERT_TRUE(pollUntil([&] { return !fake.requests("/customers").isEmpty(); }));
    registry().disconnect(QStringLiteral("conn-stripe"));
    runTask(std::move(refresh));
    EXPECT_FALSE(service.isLoading());
    EXPECT_TRUE(service.charges().isEmpty());
    EXPECT_TRUE(fake.requests("/balance_transactions").isEmpty());
    EXPECT_FALSE(QDir(cacheFolder()).exists());
}

// Closing the screen that owns the client can end it while a refresh still
// waits on Stripe: the late answers must find nothing to write to.
TEST_F(StripeRefresh, AClientEndedWhileARefreshWaitsLeavesTheLateAnswersAlone)
{
    storeConnection(key);
    fillAccount();
    fake.script("/balance", FakeHttpServer::Response(200).pause(std::chrono::milliseconds(300)).body(R"({"available":[],"pending":[]})"));
    fake.script("/charges", FakeHttpServer::Response(200).pause(std::chrono::milliseconds(300)).body(R"({"data":[],"has_more":false})"));
    {
        QCoro::Task<> refresh = start().refreshAll();
        m_service.reset();
    }
    // Every request, the slow ones included, gets its answer after the client is gone.
    EXPECT_TRUE(pollUntil([this] { return fake.requests(QByteArrayLiteral("/balance")).size() == 1; }));
    EXPECT_FALSE(pollUntil([] { return false; }, std::chrono::milliseconds(700)));
}
