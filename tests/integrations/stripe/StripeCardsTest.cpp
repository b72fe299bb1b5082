#include "StripeFixture.h"

#include "dashboard/ComponentFactory.h"
#include "integrations/stripe/dashboard/StripeDashboardModels.h"
#include "support/PollUntil.h"
#include "support/QmlScene.h"
#include "ui/design/UrlOpener.h"

#include <QQuickItem>

using namespace pellory;
using namespace pellory::stripe;
using namespace pellory::test;

namespace {

const QString key = QStringLiteral("sk_test_1");
const QUrl arrCard(QStringLiteral("qrc:/Pellory/Integrations/Stripe/Dashboard/StripeARRStatCard.qml"));
const QUrl actionsWidget(QStringLiteral("qrc:/Pellory/Integrations/Stripe/Dashboard/StripeActionsWidget.qml"));

QQuickItem* child(QmlScene& scene, const char* name)
{
    return scene.rootItem()->findChild<QQuickItem*>(QString::fromLatin1(name));
}

QString textOf(QQuickItem* item)
{
    return item ? item->property("text").toString() : QStringLiteral("<missing>");
}

} // namespace

class StripeCards : public StripeFixture {
protected:
    ~StripeCards() override { StripeService::setShared(nullptr); }

    StripeService& startShared()
    {
        StripeService& service = start();
        StripeService::setShared(&service);
        return service;
    }

    // Subscriptions whose recurring revenue makes an ARR of 1,494,000 cents.
    void arrOf14_9k()
    {
        fake.setList("/subscriptions", {FakeStripe::subscription(QStringLiteral("sub_1"), QStringLiteral("active"), 99000),
                                        FakeStripe::subscription(QStringLiteral("sub_2"), QStringLiteral("active"), 25500)});
    }
};

TEST_F(StripeCards, ArrCardShowsTheCompactFigureAndStartsNoRefresh)
{
    storeConnection(key);
    arrOf14_9k();
    StripeService& service = startShared();
    runTask(service.refreshAll());
    ASSERT_EQ(service.stats().arr, 1'494'000);
    const qsizetype sent = fake.requests().size();

    QmlScene scene(QSize(200, 120));
    ASSERT_TRUE(scene.loadClean(arrCard));
    EXPECT_EQ(textOf(child(scene, "value")), QStringLiteral("$14.9k"));
    EXPECT_TRUE(child(scene, "value")->isVisible());
    EXPECT_EQ(textOf(child(scene, "trend")), QStringLiteral("annual recurring"));
    EXPECT_FALSE(child(scene, "dash")->isVisible());
    QCoreApplication::processEvents();
    EXPECT_EQ(fake.requests().size(), sent);
}

TEST_F(StripeCards, ArrCardWithAZeroFigureStartsOneRefreshAndShowsItsProgress)
{
    storeConnection(key);
    arrOf14_9k();
    fake.script("/balance", FakeHttpServer::Response(200)
                                .header("Content-Type", "application/json")
                                .pause(std::chrono::milliseconds(200))
                                .body(R"({"available":[],"pending":[],"livemode":false})"));
    startShared();
    QmlScene scene(QSize(200, 120));
    ASSERT_TRUE(scene.loadClean(arrCard));
    EXPECT_TRUE(child(scene, "loading")->isVisible());
    EXPECT_FALSE(child(scene, "value")->isVisible());
    ASSERT_TRUE(pollUntil([&] { return textOf(child(scene, "value")) == u"$14.9k" && child(scene, "value")->isVisible(); }));
    EXPECT_EQ(fake.requests("/balance").size(), 1);
    scene.expectNoWarnings();
}

TEST_F(StripeCards, ArrCardWithoutAConnectionShowsADashAndSendsNothing)
{
    storeConnection(std::nullopt);
    startShared();
    QmlScene scene(QSize(200, 120));
    ASSERT_TRUE(scene.loadClean(arrCard));
    EXPECT_EQ(textOf(child(scene, "dash")), QStringLiteral("\u2014"));
    EXPECT_EQ(textOf(child(scene, "notConnected")), QStringLiteral("Not connected"));
    EXPECT_FALSE(child(scene, "value")->isVisible());
    QCoreApplication::processEvents();
    EXPECT_TRUE(fake.requests().isEmpty());
}

TEST_F(StripeCards, SevenCustomersShowFiveRowsAndATypeSwitchClearsThem)
{
    storeConnection(key);
    QJsonArray customers;
    for (int i = 1; i <= 7; ++i)
        customers.append(FakeStripe::customer(QStringLiteral("cus_%1").arg(i), QStringLiteral("Ada %1").arg(i)));
    fake.setSearchResult("/customers/search", customers);
    startShared();
    QmlScene scene(QSize(600, 500));
    ASSERT_TRUE(scene.loadClean(actionsWidget, {{"readOnly", false}}));
    auto* model = scene.rootObject()->property("model").value<StripeActionsModel*>();
    ASSERT_NE(model, nullptr);
    model->setSearchType(StripeActionsModel::customers);
    model->setSearchQuery(QStringLiteral("  ada  "));
    model->performSearch();
    ASSERT_TRUE(pollUntil([&] { return model->hasSearched(); }));
    const QVariantList rows = model->resultRows();
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows.first().toMap().value("title").toString(), QStringLiteral("Ada 1"));
    EXPECT_EQ(FakeStripe::query(fake.requests().last()).queryItemValue(QStringLiteral("query"), QUrl::FullyDecoded),
              QStringLiteral("name~\"ada\" OR email~\"ada\""));
    QCoreApplication::processEvents();
    EXPECT_EQ(child(scene, "results")->property("count").toInt(), 5);

    model->setSearchType(StripeActionsModel::invoices);
    EXPECT_FALSE(model->hasSearched());
    EXPECT_TRUE(model->resultRows().isEmpty());
    EXPECT_EQ(model->searchQuery(), QStringLiteral("  ada  "));
    EXPECT_TRUE(child(scene, "placeholder")->isVisible());
    scene.expectNoWarnings();
}

TEST_F(StripeCards, AFoundChargeOpensTheFullChargeSheet)
{
    storeConnection(key);
    QJsonObject charge = FakeStripe::charge(QStringLiteral("ch_found"), 2000, QStringLiteral("failed"));
    charge.insert("receipt_url", "https://pay.stripe.test/receipts/ch_found");
    charge.insert("failure_code", "card_declined");
    charge.insert("customer", "cus_1");
    fake.setList("/charges", {charge});
    startShared();
    QList<QUrl> opened;
    UrlOpener::shared().setBrowser([&opened](const QUrl& url) {
        opened.append(url);
        return true;
    });
    QmlScene scene(QSize(700, 560));
    ASSERT_TRUE(scene.loadClean(actionsWidget, {{"readOnly", true}}));
    auto* model = scene.rootObject()->property("model").value<StripeActionsModel*>();
    ASSERT_NE(model, nullptr);
    model->setSearchQuery(QStringLiteral("cus_1"));
    model->performSearch();
    ASSERT_TRUE(pollUntil([&] { return model->hasSearched(); }));
    ASSERT_EQ(model->resultRows().size(), 1);
    model->selectResult(0);
    ASSERT_EQ(model->chargeSheet().value(QStringLiteral("title")).toString(), QStringLiteral("Charge Details"));
    auto* sheet = scene.rootObject()->findChild<QObject*>(QStringLiteral("chargeSheet"));
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->property("visible").toBool());
    EXPECT_EQ(textOf(sheet->findChild<QQuickItem*>(QStringLiteral("sheetTitle"))), QStringLiteral("Charge Details"));
    EXPECT_EQ(textOf(sheet->findChild<QQuickItem*>(QStringLiteral("sheetStatus"))), QStringLiteral("failed"));
    QMetaObject::invokeMethod(sheet->findChild<QQuickItem*>(QStringLiteral("openButton")), "activated");
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QUrl(QStringLiteral("https://pay.stripe.test/receipts/ch_found")));
    QMetaObject::invokeMethod(sheet, "closeRequested");
    EXPECT_TRUE(model->chargeSheet().isEmpty());
    UrlOpener::shared().setBrowser({});
    scene.expectNoWarnings();
}

TEST_F(StripeCards, ABlankQuerySendsNothing)
{
    storeConnection(key);
    startShared();
    StripeActionsModel model;
    model.setSearchQuery(QStringLiteral("  \n "));
    model.performSearch();
    EXPECT_FALSE(model.isSearching());
    QCoreApplication::processEvents();
    EXPECT_TRUE(fake.requests().isEmpty());
}

TEST_F(StripeCards, AnOldRefreshErrorIsNotShownAsASearchFailure)
{
    storeConnection(key);
    fake.script("/charges", FakeHttpServer::Response::json(429, "{}"));
    StripeService& service = startShared();
    runTask(service.fetchCharges());
    ASSERT_TRUE(service.lastError().has_value());
    StripeActionsModel model;
    model.setSearchType(StripeActionsModel::customers);
    model.setSearchQuery(QStringLiteral("ada"));
    model.performSearch();
    ASSERT_TRUE(pollUntil([&] { return !model.isSearching(); }));
    EXPECT_TRUE(model.hasSearched());
    EXPECT_TRUE(model.searchError().isEmpty());

    fake.script("/customers/search", FakeHttpServer::Response::json(404, "{}"));
    model.performSearch();
    ASSERT_TRUE(pollUntil([&] { return !model.isSearching(); }));
    EXPECT_EQ(model.searchError(), QStringLiteral("Stripe API error: 404"));
}

TEST_F(StripeCards, ARefundAmountThatIsNoWholeNumberOfCentsIsRefused)
{
    storeConnection(key);
    startShared();
    StripeActionsModel model;
    model.setReadOnly(false);
    model.setOpenForm(QStringLiteral("refund"));
    model.setProperty("refundChargeId", QStringLiteral("ch_1"));
    for (const char* amount : {"12.50", "12 50", "abc", "-5", "0", "+3"}) {
        model.setProperty("refundAmount", QString::fromLatin1(amount));
        EXPECT_FALSE(model.checkRefund()) << amount;
        model.submitRefund();
        EXPECT_EQ(model.feedbackMessage(), QStringLiteral("Amount must be a whole number of cents"));
        EXPECT_TRUE(model.feedbackIsError());
    }
    QCoreApplication::processEvents();
    EXPECT_TRUE(fake.requests().isEmpty());

    model.setProperty("refundAmount", QStringLiteral("1250"));
    EXPECT_EQ(model.refundConfirmMessage(), QStringLiteral("Refund 1250 cents of charge ch_1? This cannot be undone."));
    model.submitRefund();
    EXPECT_TRUE(model.formBusy());
    model.submitRefund(); // a second press while the first runs sends nothing more
    ASSERT_TRUE(pollUntil([&] { return !model.formBusy(); }));
    ASSERT_EQ(fake.requests("/refunds").size(), 1);
    EXPECT_EQ(FakeStripe::form(fake.requests("/refunds").at(0)),
              (QList<std::pair<QString, QString>>{{QStringLiteral("amount"), QStringLiteral("1250")},
                                                   {QStringLiteral("charge"), QStringLiteral("ch_1")}}));
    EXPECT_EQ(model.feedbackMessage(), QStringLiteral("Refund created successfully"));
    EXPECT_TRUE(model.property("refundChargeId").toString().isEmpty());
    EXPECT_TRUE(model.openForm().isEmpty());
}

TEST_F(StripeCards, FailedFormsKeepTheirValuesAndSayWhy)
{
    storeConnection(key);
    startShared();
    StripeActionsModel model;
    model.setReadOnly(false);
    model.setOpenForm(QStringLiteral("price"));
    model.setProperty("priceAmount", QStringLiteral("2999"));
    model.submitPrice();
    EXPECT_EQ(model.feedbackMessage(), QStringLiteral("Product and amount are required"));
    model.setProperty("priceProductId", QStringLiteral("prod_1"));
    fake.script("/prices", FakeHttpServer::Response::json(400, "{}"));
    model.submitPrice();
    ASSERT_TRUE(pollUntil([&] { return !model.formBusy(); }));
    EXPECT_EQ(model.feedbackMessage(), QStringLiteral("Stripe POST failed (400)"));
    EXPECT_EQ(model.property("priceAmount").toString(), QStringLiteral("2999"));
    EXPECT_EQ(model.openForm(), QStringLiteral("price"));
}

TEST_F(StripeCards, AReadOnlyCardShowsNoWriteTiles)
{
    storeConnection(key);
    startShared();
    QmlScene scene(QSize(600, 500));
    ASSERT_TRUE(scene.loadClean(actionsWidget, {{"readOnly", true}}));
    QCoreApplication::processEvents();
    QQuickItem* tiles = child(scene, "tiles");
    ASSERT_NE(tiles, nullptr);
    ASSERT_EQ(tiles->property("count").toInt(), 2);
    QStringList names;
    for (int i = 0; i < 2; ++i) {
        QQuickItem* tile = nullptr;
        QMetaObject::invokeMethod(tiles, "itemAt", Q_RETURN_ARG(QQuickItem*, tile), Q_ARG(int, i));
        names << (tile ? tile->objectName() : QString());
    }
    EXPECT_EQ(names, (QStringList{"tile_dashboard", "tile_refresh"}));
    auto* model = scene.rootObject()->property("model").value<StripeActionsModel*>();
    model->setOpenForm(QStringLiteral("refund"));
    EXPECT_TRUE(model->openForm().isEmpty());
    scene.rootObject()->setProperty("readOnly", false);
    EXPECT_EQ(tiles->property("count").toInt(), 6);
}

TEST_F(StripeCards, WithoutAConnectionTheWidgetOffersToConnect)
{
    storeConnection(std::nullopt);
    startShared();
    QmlScene scene(QSize(600, 400));
    ASSERT_TRUE(scene.loadClean(actionsWidget));
    EXPECT_TRUE(child(scene, "notConnectedState")->isVisible());
    EXPECT_FALSE(child(scene, "searchSection")->isVisible());
    EXPECT_FALSE(child(scene, "actionGrid")->isVisible());
}

TEST(StripeSheets, CustomerAndInvoiceContents)
{
    StripeCustomer customer;
    customer.id = QStringLiteral("cus_1");
    customer.email = QStringLiteral("a@b.c");
    customer.created = 1'741'046'400; // 4 March 2025
    QVariantMap content = customerSheetContent(customer);
    EXPECT_EQ(content.value("title").toString(), QStringLiteral("a@b.c"));
    EXPECT_TRUE(content.value("badge").toString().isEmpty());
    QStringList labels;
    for (const QVariant& cell : content.value("cells").toList())
        labels << cell.toMap().value("label").toString();
    EXPECT_EQ(labels, (QStringList{"Email", "Customer ID", "Created", "Delinquent"}));
    EXPECT_EQ(content.value("cells").toList().last().toMap().value("value").toString(), QStringLiteral("No"));
    EXPECT_EQ(content.value("url").toString(), QStringLiteral("https://dashboard.stripe.com/customers/cus_1"));
    customer.name = QString();
    EXPECT_EQ(customerSheetContent(customer).value("title").toString(), QString());

    StripeInvoice invoice;
    invoice.id = QStringLiteral("in_1");
    invoice.currency = QStringLiteral("usd");
    invoice.amountDue = 500;
    invoice.billingReason = QStringLiteral("subscription_create");
    invoice.hostedInvoiceUrl = QStringLiteral("not a url");
    content = invoiceSheetContent(invoice);
    EXPECT_EQ(content.value("subtitle").toString(), QStringLiteral("in_1"));
    EXPECT_EQ(content.value("amounts").toList().size(), 2);
    EXPECT_EQ(content.value("badgeTone").toString(), QStringLiteral("secondary"));
    EXPECT_EQ(content.value("cells").toList().first().toMap().value("value").toString(), QStringLiteral("Subscription Create"));
    EXPECT_TRUE(content.value("url").toString().isEmpty());
}

TEST(StripeAmounts, WholeNumbersAndPositiveCents)
{
    EXPECT_EQ(wholeNumber(QStringLiteral("-5")), -5);
    EXPECT_EQ(wholeNumber(QStringLiteral("+2999")), 2999);
    EXPECT_EQ(wholeNumber(QStringLiteral("007")), 7);
    for (const char* bad : {"", "+", "12.50", " 1", "1 ", "99999999999999999999"})
        EXPECT_FALSE(wholeNumber(QString::fromLatin1(bad)).has_value()) << bad;
    EXPECT_EQ(positiveCents(QStringLiteral("1250")), 1250);
    EXPECT_FALSE(positiveCents(QStringLiteral("+1250")).has_value());
    EXPECT_FALSE(positiveCents(QStringLiteral("0")).has_value());
}

TEST(StripeCardRegistration, TheCardHostFindsBothStripeViews)
{
    registerDashboardViews();
    EXPECT_EQ(dashboard::viewUrl(QStringLiteral("StripeARRStatCard")), arrCard);
    EXPECT_EQ(dashboard::viewUrl(QStringLiteral("StripeActionsWidget")), actionsWidget);
}

TEST(StripeScreenRows, EveryRowAndCardLoadsWithoutWarnings)
{
    const QVariantMap charge{{"tone", "hvSuccess"}, {"customer", "Ada"}, {"email", "a@b.c"}, {"cardBrand", "Visa"},
                             {"cardDigits", "***4242"}, {"amount", "$49.00"}, {"status", "Succeeded"},
                             {"age", "1 hour ago"}, {"canRefund", true}};
    const QVariantMap product{{"name", "Pro"}, {"active", true}, {"hasDescription", true}, {"description", "d"},
                              {"prices", QVariantList{QVariantMap{{"id", "p"}, {"amount", "$29.00"}, {"interval", "/ month"}, {"active", true}}}}};
    const QList<std::pair<const char*, QVariantMap>> views{
        {"ChargeRow", {{"content", charge}}},
        {"SubscriptionRow", {{"content", QVariantMap{{"tone", "hvWarning"}, {"product", "Pro"}, {"customer", "cus_1"},
                                                      {"amount", "$990/mo"}, {"status", "Past Due"}, {"renews", "Mar 4, 2025"}}}}},
        {"InvoiceRow", {{"content", QVariantMap{{"tone", "secondary"}, {"title", "in_1"}, {"customer", "Unknown"},
                                                 {"amount", "$50.00"}, {"status", "Draft"}, {"date", "Mar 4, 2025"}, {"url", ""}}}}},
        {"ProductCard", {{"content", product}}},
        {"EventRow", {{"content", QVariantMap{{"tone", "hvWarning"}, {"icon", "bolt.fill"}, {"type", "charge.refunded"}, {"age", "now"}}}}},
        {"SmallStatCard", {{"label", "Active"}, {"value", "12"}, {"icon", "person.fill"}}},
        {"RevenueStatCard", {{"label", "MRR"}, {"value", "$1.0k"}, {"icon", "chart.line.uptrend.xyaxis"}}},
    };
    for (const auto& [name, properties] : views) {
        SCOPED_TRACE(name);
        QmlScene scene(QSize(700, 120));
        EXPECT_TRUE(scene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/Integrations/Stripe/Screen/%1.qml").arg(QLatin1String(name))),
                                    properties));
        (void)scene.grab();
        scene.expectNoWarnings();
    }
}
