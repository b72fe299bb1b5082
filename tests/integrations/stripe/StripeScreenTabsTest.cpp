// The Stripe screen's subscriptions, invoices, products and events tabs over
// the real client and the loopback fake: filters, row names, the opening of
// the create sheets, the plan chart and the events refresh, each tab drawn
// offscreen without a QML warning.
#include "StripeFixture.h"

#include "integrations/stripe/screen/StripeDetailModel.h"
#include "support/PollUntil.h"
#include "support/QmlScene.h"

#include <QQuickItem>
#include <QTest>

using namespace pellory;
using namespace pellory::stripe;
using namespace pellory::stripe::screen;
using namespace pellory::test;

namespace {

const QUrl detailView(QStringLiteral("qrc:/Pellory/Integrations/Stripe/Screen/StripeDetailView.qml"));

QQuickItem* child(QmlScene& scene, const char* name)
{
    auto* item = scene.rootItem()->findChild<QQuickItem*>(QString::fromLatin1(name));
    EXPECT_TRUE(item) << name;
    return item;
}

// Items a Repeater made, which hang in the item tree only.
void collect(QQuickItem* item, const QString& name, QList<QQuickItem*>& out)
{
    if (item->objectName() == name)
        out.append(item);
    for (QQuickItem* c : item->childItems())
        collect(c, name, out);
}

QList<QQuickItem*> items(QmlScene& scene, const char* name)
{
    QList<QQuickItem*> out;
    collect(scene.rootItem(), QString::fromLatin1(name), out);
    return out;
}

QStringList ids(const QVariantList& rows)
{
    QStringList out;
    for (const QVariant& row : rows)
        out << row.toMap().value(QStringLiteral("id")).toString();
    return out;
}

QJsonObject subscriptionOn(const QString& id, const std::optional<QString>& product, const QString& status = QStringLiteral("active"))
{
    QJsonObject sub = FakeStripe::subscription(id, status);
    QJsonObject items = sub.value(QStringLiteral("items")).toObject();
    QJsonArray data = items.value(QStringLiteral("data")).toArray();
    if (!product) {
        data = {};
    } else {
        QJsonObject item = data.first().toObject();
        QJsonObject price = item.value(QStringLiteral("price")).toObject();
        price.insert(QStringLiteral("product"), *product);
        item.insert(QStringLiteral("price"), price);
        data = {item};
    }
    items.insert(QStringLiteral("data"), data);
    sub.insert(QStringLiteral("items"), items);
    return sub;
}

} // namespace

class StripeScreenTabs : public StripeFixture {
protected:
    ~StripeScreenTabs() override { StripeService::setShared(nullptr); }
    StripeService& connected()
    {
        storeConnection(testKey());
        StripeService& service = start();
        StripeService::setShared(&service);
        return service;
    }
    void load(StripeService& service)
    {
        runTask(service.refreshAll());
    }
};

TEST_F(StripeScreenTabs, SubscriptionFilterIsExactAndNamesComeFromTheFirstItem)
{
    fake.setList("/products", {FakeStripe::product(QStringLiteral("prod_1"), QStringLiteral("Pro"))});
    fake.setList("/subscriptions", {subscriptionOn(QStringLiteral("sub_due"), QStringLiteral("prod_1"), QStringLiteral("past_due")),
                                    subscriptionOn(QStringLiteral("sub_caps"), QStringLiteral("prod_1"), QStringLiteral("Past_Due")),
                                    subscriptionOn(QStringLiteral("sub_none"), std::nullopt, QStringLiteral("active")),
                                    subscriptionOn(QStringLiteral("sub_gone"), QStringLiteral("prod_gone"))});
    StripeService& service = connected();
    load(service);
    StripeDetailModel model(service);
    const QVariantList all = model.subscriptionRows();
    ASSERT_EQ(ids(all), (QStringList{"sub_due", "sub_caps", "sub_none", "sub_gone"}));
    EXPECT_EQ(all[0].toMap().value("product").toString(), QStringLiteral("Pro"));
    EXPECT_EQ(all[2].toMap().value("product").toString(), QStringLiteral("Unknown"));
    EXPECT_EQ(all[3].toMap().value("product").toString(), QStringLiteral("prod_gone"));
    model.setSubStatusFilter(QStringLiteral("Past Due"));
    EXPECT_EQ(ids(model.subscriptionRows()), QStringList{"sub_due"});
    model.setSubStatusFilter(QStringLiteral("Canceled"));
    EXPECT_TRUE(model.subscriptionRows().isEmpty());
    // The filter belongs to the screen: switching tabs keeps it.
    model.setSelectedTab(QStringLiteral("Events"));
    model.setSelectedTab(QStringLiteral("Subscriptions"));
    EXPECT_EQ(model.subStatusFilter(), QStringLiteral("Canceled"));
}

TEST_F(StripeScreenTabs, AnInvoiceWithoutStatusShowsOnlyUnderAll)
{
    QJsonObject draft = FakeStripe::invoice(QStringLiteral("in_draft"));
    draft.remove(QStringLiteral("status"));
    QJsonObject paid = FakeStripe::invoice(QStringLiteral("in_paid"));
    paid.insert(QStringLiteral("status"), QStringLiteral("paid"));
    fake.setList("/invoices", {draft, paid});
    StripeService& service = connected();
    load(service);
    StripeDetailModel model(service);
    const std::pair<const char*, QStringList> cases[] = {
        {"All", {"in_draft", "in_paid"}}, {"Open", {}}, {"Paid", {"in_paid"}}, {"Uncollectible", {}}, {"All", {"in_draft", "in_paid"}}};
    for (const auto& [filter, expected] : cases) {
        model.setInvoiceStatusFilter(QString::fromLatin1(filter));
        EXPECT_EQ(ids(model.invoiceRows()), expected) << filter;
    }
}

TEST_F(StripeScreenTabs, TheHeaderOpensAFreshInvoiceFormTheEmptyStateTheLastOne)
{
    StripeService& service = connected();
    StripeDetailModel model(service);
    model.setNewInvoiceCustomerId(QStringLiteral("cus_old"));
    model.setNewInvoiceAutoAdvance(false);
    model.state()->createInvoiceResult = QStringLiteral("Error -- Customer ID is required.");
    model.newInvoice(false);
    EXPECT_TRUE(model.showCreateInvoiceSheet());
    EXPECT_EQ(model.newInvoiceCustomerId(), QStringLiteral("cus_old"));
    EXPECT_FALSE(model.newInvoiceAutoAdvance());
    EXPECT_FALSE(model.createInvoiceResult().isEmpty());
    model.setShowCreateInvoiceSheet(false);
    model.newInvoice(true);
    EXPECT_TRUE(model.showCreateInvoiceSheet());
    EXPECT_EQ(model.newInvoiceCustomerId(), QString());
    EXPECT_TRUE(model.newInvoiceAutoAdvance());
    EXPECT_TRUE(model.createInvoiceResult().isEmpty());

    model.setNewProductName(QStringLiteral("Old"));
    model.newProduct(false);
    EXPECT_EQ(model.newProductName(), QStringLiteral("Old"));
    model.newProduct(true);
    EXPECT_EQ(model.newProductName(), QString());
    EXPECT_TRUE(model.showCreateProductSheet());
    EXPECT_TRUE(fake.requests().isEmpty());
}

TEST_F(StripeScreenTabs, PlanChartHeightFollowsTheProductCount)
{
    const std::pair<int, int> cases[] = {{0, 80}, {1, 80}, {2, 80}, {3, 120}, {4, 160}};
    for (const auto& [products, height] : cases) {
        QJsonArray subs, list;
        for (int i = 0; i < products; ++i) {
            const QString id = QStringLiteral("prod_%1").arg(i);
            list.append(FakeStripe::product(id, QStringLiteral("Plan %1").arg(i)));
            subs.append(subscriptionOn(QStringLiteral("sub_%1").arg(i), id));
        }
        fake.setList("/products", list);
        fake.setList("/subscriptions", subs);
        StripeService& service = connected();
        load(service);
        StripeDetailModel model(service);
        EXPECT_EQ(model.planDistribution().size(), products) << products;
        EXPECT_EQ(model.planChartHeight(), height) << products;
        EXPECT_EQ(model.productsSubtitle(), QStringLiteral("%1 active products").arg(products));
    }
}

TEST_F(StripeScreenTabs, EventChipsMatchByCaseSensitiveSubstring)
{
    fake.setList("/events", {FakeStripe::event(QStringLiteral("e_dispute"), QStringLiteral("charge.dispute.created")),
                             FakeStripe::event(QStringLiteral("e_sub"), QStringLiteral("customer.subscription.updated")),
                             FakeStripe::event(QStringLiteral("e_caps"), QStringLiteral("Charge.Captured")),
                             FakeStripe::event(QStringLiteral("e_payout"), QStringLiteral("payout.paid"))});
    StripeService& service = connected();
    load(service);
    StripeDetailModel model(service);
    const std::pair<const char*, QStringList> cases[] = {
        {"All", {"e_dispute", "e_sub", "e_caps", "e_payout"}},
        {"Charges", {"e_dispute"}},
        {"Disputes", {"e_dispute"}},
        {"Customers", {"e_sub"}},
        {"Subscriptions", {"e_sub"}},
        {"Invoices", {}},
        {"Payouts", {"e_payout"}}};
    for (const auto& [filter, expected] : cases) {
        model.setEventTypeFilter(QString::fromLatin1(filter));
        EXPECT_EQ(ids(model.eventRows()), expected) << filter;
    }
}

TEST_F(StripeScreenTabs, AddPriceAlwaysStartsFromUsdMonthly)
{
    fake.setList("/products", {FakeStripe::product(QStringLiteral("prod_1"), QStringLiteral("Pro"))});
    QJsonObject loose = FakeStripe::price(QStringLiteral("price_loose"));
    loose.remove(QStringLiteral("product"));
    fake.setList("/prices", {FakeStripe::price(QStringLiteral("price_1"), QStringLiteral("prod_1")), loose});
    StripeService& service = connected();
    load(service);
    StripeDetailModel model(service);
    const QVariantList cards = model.productCards();
    ASSERT_EQ(cards.size(), 1);
    EXPECT_EQ(cards[0].toMap().value("prices").toList().size(), 1); // the price without a product is on no card
    model.setNewPriceAmount(QStringLiteral("500"));
    model.setNewPriceCurrency(QStringLiteral("eur"));
    model.setNewPriceInterval(QStringLiteral("year"));
    model.state()->createPriceResult = QStringLiteral("Success -- Price created.");
    model.addPrice(QStringLiteral("prod_1"));
    EXPECT_TRUE(model.showCreatePriceSheet());
    EXPECT_EQ(model.priceTargetName(), QStringLiteral("Pro"));
    EXPECT_EQ(model.newPriceAmount(), QString());
    EXPECT_EQ(model.newPriceCurrency(), QStringLiteral("usd"));
    EXPECT_EQ(model.newPriceInterval(), QStringLiteral("month"));
    EXPECT_TRUE(model.createPriceResult().isEmpty());
}

TEST_F(StripeScreenTabs, EachTabDrawsItsContentAndEmptyStates)
{
    StripeService& service = connected();
    QmlScene scene(QSize(1000, 800));
    ASSERT_TRUE(scene.loadClean(detailView));
    ASSERT_TRUE(pollUntil([&] { return !fake.requests("/balance").isEmpty() && !service.isLoading(); }));
    auto* model = scene.rootItem()->findChild<StripeDetailModel*>();
    ASSERT_TRUE(model);
    const std::tuple<const char*, const char*, const char*> empties[] = {
        {"Subscriptions", "noSubscriptions", nullptr},
        {"Invoices", "noInvoices", "emptyCreateInvoice"},
        {"Products", "noProducts", "emptyNewProduct"},
        {"Events", "noEvents", nullptr}};
    for (const auto& [tab, empty, button] : empties) {
        model->setSelectedTab(QString::fromLatin1(tab));
        QTest::qWait(20);
        EXPECT_TRUE(child(scene, empty)->isVisible()) << tab;
        if (button)
            EXPECT_TRUE(child(scene, button)->isVisible()) << tab;
    }
    model->setSelectedTab(QStringLiteral("Subscriptions"));
    QTest::qWait(20);
    EXPECT_EQ(child(scene, "summaryPastDue")->property("text").toString(), QStringLiteral("0 past due"));
    EXPECT_EQ(child(scene, "summaryHealthLabel")->property("text").toString(), QStringLiteral("At Risk"));
    model->setSelectedTab(QStringLiteral("Products"));
    QTest::qWait(20);
    EXPECT_FALSE(child(scene, "planDistribution")->isVisible());
    scene.expectNoWarnings();
}

TEST_F(StripeScreenTabs, TabsWithDataAndTheEventsRefresh)
{
    fake.setList("/products", {FakeStripe::product(QStringLiteral("prod_1"), QStringLiteral("Pro")),
                               FakeStripe::product(QStringLiteral("prod_2"), QStringLiteral("Team"))});
    fake.setList("/prices", {FakeStripe::price(QStringLiteral("price_1"), QStringLiteral("prod_1"))});
    fake.setList("/subscriptions", {subscriptionOn(QStringLiteral("sub_1"), QStringLiteral("prod_1")),
                                    subscriptionOn(QStringLiteral("sub_2"), QStringLiteral("prod_1"), QStringLiteral("past_due"))});
    fake.setList("/invoices", {FakeStripe::invoice(QStringLiteral("in_1"))});
    fake.setList("/events", {FakeStripe::event(QStringLiteral("e_1"))});
    StripeService& service = connected();
    QmlScene scene(QSize(1000, 800));
    ASSERT_TRUE(scene.loadClean(detailView));
    ASSERT_TRUE(pollUntil([&] { return !fake.requests("/balance").isEmpty() && !service.isLoading(); }));
    auto* model = scene.rootItem()->findChild<StripeDetailModel*>();
    ASSERT_TRUE(model);

    model->setSelectedTab(QStringLiteral("Subscriptions"));
    QTest::qWait(20);
    EXPECT_EQ(child(scene, "summaryPastDue")->property("text").toString(), QStringLiteral("1 past due"));
    EXPECT_EQ(child(scene, "summaryActive")->property("text").toString(), QStringLiteral("1 active"));
    EXPECT_TRUE(child(scene, "subscriptionList")->isVisible());

    model->setSelectedTab(QStringLiteral("Products"));
    QTest::qWait(20);
    EXPECT_TRUE(child(scene, "planDistribution")->isVisible());
    const QList<QQuickItem*> captions = items(scene, "planCaption");
    ASSERT_EQ(captions.size(), 1); // only the product with active subscriptions
    EXPECT_EQ(captions.first()->property("text").toString(), QStringLiteral("1 subs"));
    EXPECT_EQ(items(scene, "productCard").size(), 2);

    model->setSelectedTab(QStringLiteral("Events"));
    QTest::qWait(20);
    const qsizetype before = fake.requests("/events").size();
    model->refreshEvents();
    ASSERT_TRUE(pollUntil([&] { return fake.requests("/events").size() == before + 1 && !service.isLoadingEvents(); }));
    EXPECT_TRUE(child(scene, "eventList")->isVisible());
    scene.expectNoWarnings();
}

TEST_F(StripeScreenTabs, LoadingReplacesTheRowsButKeepsSummaryAndChips)
{
    fake.setList("/subscriptions", {subscriptionOn(QStringLiteral("sub_1"), QStringLiteral("prod_1"))});
    StripeService& service = connected();
    load(service);
    // A leading pause holds back the whole answer.
    fake.script("/subscriptions", FakeHttpServer::Response(200)
                                      .header("Content-Type", "application/json")
                                      .pause(std::chrono::milliseconds(600))
                                      .body(R"({"object":"list","data":[],"has_more":false,"url":"/v1/subscriptions"})"));
    QmlScene scene(QSize(1000, 800));
    ASSERT_TRUE(scene.loadClean(detailView));
    auto* model = scene.rootItem()->findChild<StripeDetailModel*>();
    ASSERT_TRUE(model);
    model->setSelectedTab(QStringLiteral("Subscriptions"));
    ASSERT_TRUE(pollUntil([&] { return !fake.requests("/balance").isEmpty() && !service.isLoading(); }));
    startDetached("reload", service.fetchSubscriptions());
    ASSERT_TRUE(pollUntil([&] { return service.isLoadingSubscriptions(); }));
    QTest::qWait(20);
    EXPECT_TRUE(model->isLoadingSubscriptions());
    EXPECT_TRUE(child(scene, "subscriptionsLoading")->isVisible());
    EXPECT_FALSE(child(scene, "subscriptionList")->isVisible());
    EXPECT_FALSE(child(scene, "noSubscriptions")->isVisible());
    EXPECT_TRUE(child(scene, "subscriptionSummary")->isVisible());
    EXPECT_TRUE(child(scene, "subscriptionChips")->isVisible());
    ASSERT_TRUE(pollUntil([&] { return !service.isLoadingSubscriptions(); }));
    scene.expectNoWarnings();
}
