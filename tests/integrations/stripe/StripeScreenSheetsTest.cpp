// The Stripe screen's refund sheet and its create-invoice, product and price
// sheets over the real client and the loopback fake: what each submission
// posts (counted and read at the fake), what it refuses without sending, the
// confirmation in front of a refund, one request per submission however
// often it is pressed, the result lines and the reloads after a success.
#include "StripeFixture.h"

#include "integrations/stripe/client/StripeRefundText.h"
#include "integrations/stripe/screen/StripeDetailModel.h"
#include "support/PollUntil.h"
#include "support/QmlScene.h"

#include <QJsonDocument>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace pellory;
using namespace pellory::stripe;
using namespace pellory::stripe::screen;
using namespace pellory::test;

namespace {

const QUrl detailView(QStringLiteral("qrc:/Pellory/Integrations/Stripe/Screen/StripeDetailView.qml"));

using Form = QList<std::pair<QString, QString>>;

std::optional<QString> field(const Form& form, const char* name)
{
    for (const auto& [key, value] : form)
        if (key == QLatin1String(name))
            return value;
    return std::nullopt;
}

QList<FakeHttpServer::Request> posts(const FakeStripe& fake, const QByteArray& path)
{
    QList<FakeHttpServer::Request> out;
    for (const FakeHttpServer::Request& r : fake.requests(path))
        if (r.method == "POST")
            out.append(r);
    return out;
}

void click(QmlScene& scene, QQuickItem* item)
{
    ASSERT_TRUE(item);
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(scene.window(), Qt::LeftButton, {}, centre.toPoint());
}

} // namespace

class StripeScreenSheets : public StripeFixture {
protected:
    ~StripeScreenSheets() override { StripeService::setShared(nullptr); }
    // A connected account holding charge ch_1 of $49.99 and product prod_1 "Pro".
    StripeService& account()
    {
        storeConnection(testKey());
        fake.setList("/charges", {FakeStripe::charge(QStringLiteral("ch_1"), 4999)});
        fake.setList("/products", {FakeStripe::product(QStringLiteral("prod_1"), QStringLiteral("Pro"))});
        StripeService& service = start();
        StripeService::setShared(&service);
        runTask(service.refreshAll());
        return service;
    }
    // Waits for the running submission of `model` to end.
    static bool settled(StripeDetailModel& model)
    {
        return pollUntil([&] {
            return !model.refundInProgress() && !model.createInvoiceInProgress() && !model.createProductInProgress()
                && !model.createPriceInProgress();
        });
    }
};

// ---- refund ----

TEST(StripeRefundText, OneQuestionForBothEntryPoints)
{
    const QString usd = QStringLiteral("usd");
    const std::tuple<std::optional<qint64>, std::optional<qint64>, const char*> cases[] = {
        {1200, 4999, "Refund $12.00 of $49.99 on charge ch_1? This cannot be undone."},
        {std::nullopt, 4999, "Refund the full $49.99 of charge ch_1? This cannot be undone."},
        // The actions widget knows the charge by its id only.
        {1250, std::nullopt, "Refund 1250 cents of charge ch_1? This cannot be undone."},
        {std::nullopt, std::nullopt, "Refund the full amount of charge ch_1? This cannot be undone."}};
    for (const auto& [amount, chargeAmount, text] : cases)
        EXPECT_EQ(refundConfirmationText(QStringLiteral("ch_1"), amount, chargeAmount, usd), QString::fromUtf8(text));
}

TEST_F(StripeScreenSheets, ValidAmountsPostWhatWasTyped)
{
    StripeService& service = account();
    StripeDetailModel model(service);
    const std::pair<const char*, std::optional<QString>> cases[] = {
        {"2500", QStringLiteral("2500")}, {"+2500", QStringLiteral("2500")}, {"4999", QStringLiteral("4999")},
        {"1", QStringLiteral("1")}, {"", std::nullopt}};
    for (const auto& [typed, sent] : cases) {
        model.startRefund(QStringLiteral("ch_1"));
        model.setRefundAmount(QString::fromLatin1(typed));
        model.setRefundReason(QStringLiteral("duplicate"));
        const qsizetype before = posts(fake, "/refunds").size();
        ASSERT_TRUE(model.checkRefund()) << typed;
        model.issueRefund();
        ASSERT_TRUE(settled(model));
        const auto sentNow = posts(fake, "/refunds");
        ASSERT_EQ(sentNow.size(), before + 1) << typed;
        const Form form = FakeStripe::form(sentNow.last());
        EXPECT_EQ(field(form, "charge"), QStringLiteral("ch_1"));
        EXPECT_EQ(field(form, "amount"), sent) << typed;
        EXPECT_EQ(field(form, "reason"), QStringLiteral("duplicate"));
        EXPECT_EQ(model.refundResult(), QStringLiteral("Success -- Refund issued."));
    }
}

TEST_F(StripeScreenSheets, RefusedAmountsSendNothing)
{
    StripeService& service = account();
    StripeDetailModel model(service);
    model.startRefund(QStringLiteral("ch_1"));
    for (const char* typed : {"25.00", "2,500", " 2500", "2500 ", "abc", "0", "-100", "-0", "+", "5000",
                              "99999999999999999999"}) {
        model.setRefundAmount(QString::fromLatin1(typed));
        EXPECT_FALSE(model.checkRefund()) << typed;
        model.issueRefund();
        EXPECT_EQ(model.refundResult(),
                  QStringLiteral("Error -- Amount must be a whole number of cents from 1 to 4999."))
            << typed;
        EXPECT_FALSE(model.refundInProgress());
    }
    QTest::qWait(50);
    EXPECT_TRUE(posts(fake, "/refunds").isEmpty());
}

TEST_F(StripeScreenSheets, SuccessReloadsTheChargesAndFailureShowsStripesAnswer)
{
    StripeService& service = account();
    StripeDetailModel model(service);
    model.startRefund(QStringLiteral("ch_1"));
    const qsizetype chargeLoads = fake.requests("/charges").size();
    model.issueRefund();
    ASSERT_TRUE(settled(model));
    EXPECT_EQ(model.refundResult(), QStringLiteral("Success -- Refund issued."));
    ASSERT_EQ(fake.requests("/charges").size(), chargeLoads + 1);
    EXPECT_EQ(fake.requests("/charges").last().target, "/v1/charges?limit=50");
    // The sheet stays, fields and all.
    EXPECT_TRUE(model.showRefundSheet());

    fake.script("/refunds", FakeHttpServer::Response::json(400, R"({"error":{"message":"no"}})"));
    model.setRefundAmount(QStringLiteral("100"));
    model.issueRefund();
    ASSERT_TRUE(settled(model));
    EXPECT_EQ(model.refundResult(), QStringLiteral("Error -- Stripe POST failed (400)"));
    EXPECT_EQ(model.refundAmount(), QStringLiteral("100"));
    EXPECT_EQ(fake.requests("/charges").size(), chargeLoads + 1);
}

TEST_F(StripeScreenSheets, AnOlderErrorIsNotThisRefundsError)
{
    storeConnection(testKey());
    fake.setList("/charges", {FakeStripe::charge(QStringLiteral("ch_1"), 4999)});
    fake.script("/invoices", FakeHttpServer::Response::json(429, "{}"));
    StripeService& service = start();
    runTask(service.refreshAll());
    ASSERT_TRUE(service.lastError().has_value());
    StripeDetailModel model(service);
    model.startRefund(QStringLiteral("ch_1"));
    // Without a connection nothing is sent, and the refresh's old error is not shown as this one's.
    registry().disconnect(QStringLiteral("conn-stripe"));
    model.issueRefund();
    ASSERT_TRUE(settled(model));
    EXPECT_EQ(model.refundResult(), QStringLiteral("Error -- Refund failed."));
    EXPECT_TRUE(posts(fake, "/refunds").isEmpty());
}

TEST_F(StripeScreenSheets, TheSheetAsksFirstCancelSendsNothingAndADoublePressSendsOnce)
{
    StripeService& service = account();
    // A slow answer: the whole reply waits.
    fake.script("/refunds", FakeHttpServer::Response(200)
                                .header("Content-Type", "application/json")
                                .pause(std::chrono::milliseconds(400))
                                .body(QJsonDocument(FakeStripe::refund(QStringLiteral("re_1"))).toJson()));
    QmlScene scene(QSize(1000, 800));
    ASSERT_TRUE(scene.loadClean(detailView));
    auto* model = scene.rootItem()->findChild<StripeDetailModel*>();
    ASSERT_TRUE(model);
    ASSERT_TRUE(pollUntil([&] { return !service.isLoading(); }));
    model->setSelectedTab(QStringLiteral("Charges"));
    model->startRefund(QStringLiteral("ch_1"));
    QTest::qWait(50);
    auto* sheet = scene.rootItem()->findChild<QObject*>(QStringLiteral("refundSheet"));
    auto* confirm = scene.rootItem()->findChild<QObject*>(QStringLiteral("refundConfirm"));
    ASSERT_TRUE(sheet && confirm);
    ASSERT_TRUE(pollUntil([&] { return sheet->property("opened").toBool(); }));
    auto* submit = scene.rootItem()->findChild<QQuickItem*>(QStringLiteral("refundSubmit"));
    ASSERT_TRUE(submit);
    EXPECT_EQ(submit->property("title").toString(), QStringLiteral("Issue Refund"));
    EXPECT_EQ(scene.rootItem()->findChild<QQuickItem*>(QStringLiteral("refundOriginalAmount"))->property("text").toString(),
              QStringLiteral("$49.99"));

    model->setRefundAmount(QStringLiteral("2500"));
    click(scene, submit);
    ASSERT_TRUE(pollUntil([&] { return confirm->property("opened").toBool(); }));
    EXPECT_EQ(confirm->property("message").toString(), QStringLiteral("Refund $25.00 of $49.99 on charge ch_1? This cannot be undone."));
    click(scene, confirm->findChild<QQuickItem*>(QStringLiteral("cancelButton")));
    ASSERT_TRUE(pollUntil([&] { return !confirm->property("opened").toBool(); }));
    QTest::qWait(100);
    EXPECT_TRUE(posts(fake, "/refunds").isEmpty());

    click(scene, submit);
    ASSERT_TRUE(pollUntil([&] { return confirm->property("opened").toBool(); }));
    auto* refund = confirm->findChild<QQuickItem*>(QStringLiteral("confirmButton"));
    click(scene, refund);
    ASSERT_TRUE(model->refundInProgress()); // the dialog's "Refund" started it
    click(scene, refund);
    QMetaObject::invokeMethod(confirm, "confirm");
    model->issueRefund();
    EXPECT_TRUE(model->refundInProgress());
    EXPECT_FALSE(submit->isEnabled());
    EXPECT_EQ(submit->property("title").toString(), QStringLiteral("Processing..."));
    click(scene, submit);
    ASSERT_TRUE(pollUntil([&] { return !model->refundInProgress(); }));
    QTest::qWait(100);
    const auto sent = posts(fake, "/refunds");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_FALSE(sent.first().header("Idempotency-Key").isEmpty());
    EXPECT_EQ(field(FakeStripe::form(sent.first()), "amount"), QStringLiteral("2500"));
    EXPECT_EQ(scene.rootItem()->findChild<QQuickItem*>(QStringLiteral("refundResult"))->property("text").toString(),
              QStringLiteral("Success -- Refund issued."));
    EXPECT_TRUE(sheet->property("opened").toBool());

    // Cancel closes the sheet and sends nothing more.
    click(scene, scene.rootItem()->findChild<QQuickItem*>(QStringLiteral("refundCancel")));
    ASSERT_TRUE(pollUntil([&] { return !model->showRefundSheet(); }));
    EXPECT_EQ(posts(fake, "/refunds").size(), 1);
    scene.expectNoWarnings();
}

TEST_F(StripeScreenSheets, TheChargeCardNamesTheAmountInItsCurrency)
{
    storeConnection(testKey());
    QJsonObject euro = FakeStripe::charge(QStringLiteral("ch_eur"), 123456);
    euro.insert(QStringLiteral("currency"), QStringLiteral("eur"));
    fake.setList("/charges", {euro});
    StripeService& service = start();
    runTask(service.refreshAll());
    StripeDetailModel model(service);
    EXPECT_TRUE(model.refundCharge().isEmpty());
    model.startRefund(QStringLiteral("ch_eur"));
    EXPECT_EQ(model.refundCharge().value("amount").toString(), QStringLiteral("€1.2k"));
    EXPECT_EQ(model.refundConfirmMessage(), QStringLiteral("Refund the full €1.2k of charge ch_eur? This cannot be undone."));
}

// ---- create sheets ----

TEST_F(StripeScreenSheets, InvoiceNeedsACustomerAndSendsAutoAdvance)
{
    StripeService& service = account();
    StripeDetailModel model(service);
    model.newInvoice(true);
    model.submitInvoice();
    EXPECT_EQ(model.createInvoiceResult(), QStringLiteral("Error -- Customer ID is required."));
    EXPECT_FALSE(model.createInvoiceInProgress());
    QTest::qWait(30);
    EXPECT_TRUE(posts(fake, "/invoices").isEmpty());

    for (const bool autoAdvance : {true, false}) {
        const qsizetype loads = fake.requests("/invoices").size();
        model.setNewInvoiceCustomerId(QStringLiteral("cus_9"));
        model.setNewInvoiceAutoAdvance(autoAdvance);
        model.submitInvoice();
        model.submitInvoice(); // a second press while the first runs sends nothing
        ASSERT_TRUE(settled(model));
        const auto sent = posts(fake, "/invoices");
        ASSERT_FALSE(sent.isEmpty());
        const Form form = FakeStripe::form(sent.last());
        EXPECT_EQ(field(form, "customer"), QStringLiteral("cus_9"));
        EXPECT_EQ(field(form, "auto_advance"), autoAdvance ? QStringLiteral("true") : QStringLiteral("false"));
        EXPECT_EQ(model.createInvoiceResult(), QStringLiteral("Success -- Invoice created."));
        // One POST and then the list's reload.
        EXPECT_EQ(fake.requests("/invoices").size(), loads + 2);
        EXPECT_EQ(fake.requests("/invoices").last().method, "GET");
    }
    EXPECT_EQ(posts(fake, "/invoices").size(), 2);

    fake.script("/invoices", FakeHttpServer::Response::json(400, "{}"));
    model.submitInvoice();
    ASSERT_TRUE(settled(model));
    EXPECT_EQ(model.createInvoiceResult(), QStringLiteral("Error -- Stripe POST failed (400)"));
}

TEST_F(StripeScreenSheets, ProductLeavesAnEmptyDescriptionOut)
{
    StripeService& service = account();
    StripeDetailModel model(service);
    model.newProduct(true);
    model.submitProduct();
    EXPECT_EQ(model.createProductResult(), QStringLiteral("Error -- Product name is required."));
    const std::pair<const char*, std::optional<QString>> cases[] = {{"", std::nullopt}, {" ", QStringLiteral(" ")},
                                                                    {"Seats", QStringLiteral("Seats")}};
    for (const auto& [description, expected] : cases) {
        const qsizetype loads = fake.requests("/products").size();
        model.setNewProductName(QStringLiteral("Team"));
        model.setNewProductDescription(QString::fromLatin1(description));
        model.submitProduct();
        model.submitProduct();
        ASSERT_TRUE(settled(model));
        const auto sent = posts(fake, "/products");
        ASSERT_FALSE(sent.isEmpty());
        const Form form = FakeStripe::form(sent.last());
        EXPECT_EQ(field(form, "name"), QStringLiteral("Team"));
        EXPECT_EQ(field(form, "description"), expected) << description;
        EXPECT_EQ(model.createProductResult(), QStringLiteral("Success -- Product created."));
        EXPECT_EQ(fake.requests("/products").size(), loads + 2); // the POST, then the reload
    }
    EXPECT_EQ(posts(fake, "/products").size(), 3);
}

TEST_F(StripeScreenSheets, PriceAmountsCurrencyAndInterval)
{
    StripeService& service = account();
    StripeDetailModel model(service);
    // No product: every amount is refused.
    model.setShowCreatePriceSheet(true);
    model.setNewPriceAmount(QStringLiteral("1999"));
    model.submitPrice();
    EXPECT_EQ(model.createPriceResult(), QStringLiteral("Error -- Valid amount in cents is required."));

    model.addPrice(QStringLiteral("prod_1"));
    for (const char* typed : {"0", "-5", "19.99", "1,999", " 1999", "1999 ", "", "abc"}) {
        model.setNewPriceAmount(QString::fromLatin1(typed));
        model.submitPrice();
        EXPECT_EQ(model.createPriceResult(), QStringLiteral("Error -- Valid amount in cents is required.")) << typed;
    }
    QTest::qWait(30);
    EXPECT_TRUE(posts(fake, "/prices").isEmpty());

    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"1999", "usd", "month"}, {"+1999", "USD", "day"}, {"250", "", "week"}};
    for (const auto& [typed, currency, interval] : cases) {
        const qsizetype loads = fake.requests("/prices").size();
        model.setNewPriceAmount(QString::fromLatin1(typed));
        model.setNewPriceCurrency(QString::fromLatin1(currency));
        model.setNewPriceInterval(QString::fromLatin1(interval));
        model.submitPrice();
        model.submitPrice();
        ASSERT_TRUE(settled(model));
        const auto sent = posts(fake, "/prices");
        ASSERT_FALSE(sent.isEmpty());
        const Form form = FakeStripe::form(sent.last());
        EXPECT_EQ(field(form, "product"), QStringLiteral("prod_1"));
        EXPECT_EQ(field(form, "unit_amount"), QString::fromLatin1(typed).remove(u'+'));
        EXPECT_EQ(field(form, "currency"), QString::fromLatin1(currency));
        EXPECT_EQ(field(form, "recurring[interval]"), QString::fromLatin1(interval));
        EXPECT_EQ(model.createPriceResult(), QStringLiteral("Success -- Price created."));
        EXPECT_EQ(fake.requests("/prices").size(), loads + 2);
    }
    EXPECT_EQ(posts(fake, "/prices").size(), 3);
}

TEST_F(StripeScreenSheets, TheCreateSheetsDrawTheirFormsAndResults)
{
    StripeService& service = account();
    QmlScene scene(QSize(1000, 800));
    ASSERT_TRUE(scene.loadClean(detailView));
    auto* model = scene.rootItem()->findChild<StripeDetailModel*>();
    ASSERT_TRUE(model);
    ASSERT_TRUE(pollUntil([&] { return !service.isLoading(); }));
    const auto opened = [&](const char* name) {
        auto* sheet = scene.rootItem()->findChild<QObject*>(QString::fromLatin1(name));
        return sheet && sheet->property("opened").toBool();
    };

    model->newInvoice(true);
    ASSERT_TRUE(pollUntil([&] { return opened("createInvoiceSheet"); }));
    click(scene, scene.rootItem()->findChild<QQuickItem*>(QStringLiteral("invoiceSubmit")));
    ASSERT_TRUE(pollUntil([&] { return model->createInvoiceResult() == "Error -- Customer ID is required."; }));
    EXPECT_TRUE(scene.rootItem()->findChild<QQuickItem*>(QStringLiteral("invoiceResult"))->isVisible());
    click(scene, scene.rootItem()->findChild<QQuickItem*>(QStringLiteral("invoiceCancel")));
    ASSERT_TRUE(pollUntil([&] { return !model->showCreateInvoiceSheet() && !opened("createInvoiceSheet"); }));

    model->newProduct(true);
    ASSERT_TRUE(pollUntil([&] { return opened("createProductSheet"); }));
    model->setNewProductName(QStringLiteral("Team"));
    click(scene, scene.rootItem()->findChild<QQuickItem*>(QStringLiteral("productSubmit")));
    ASSERT_TRUE(settled(*model));
    EXPECT_EQ(model->createProductResult(), QStringLiteral("Success -- Product created."));
    model->setShowCreateProductSheet(false);

    model->addPrice(QStringLiteral("prod_1"));
    ASSERT_TRUE(pollUntil([&] { return opened("createPriceSheet"); }));
    EXPECT_TRUE(scene.rootItem()->findChild<QQuickItem*>(QStringLiteral("priceProductCard"))->isVisible());
    EXPECT_EQ(scene.rootItem()->findChild<QQuickItem*>(QStringLiteral("priceProductName"))->property("text").toString(),
              QStringLiteral("Pro"));
    EXPECT_EQ(posts(fake, "/invoices").size(), 0);
    EXPECT_EQ(posts(fake, "/products").size(), 1);
    scene.expectNoWarnings();
}

TEST_F(StripeScreenSheets, WithoutAChargeOrProductTheSheetsShowLess)
{
    StripeService& service = account();
    QmlScene scene(QSize(1000, 800));
    ASSERT_TRUE(scene.loadClean(detailView));
    auto* model = scene.rootItem()->findChild<StripeDetailModel*>();
    ASSERT_TRUE(model);
    ASSERT_TRUE(pollUntil([&] { return !service.isLoading(); }));
    const auto item = [&](const char* name) { return scene.rootItem()->findChild<QQuickItem*>(QString::fromLatin1(name)); };

    // No charge: only the title.
    model->setShowRefundSheet(true);
    auto* sheet = scene.rootItem()->findChild<QObject*>(QStringLiteral("refundSheet"));
    ASSERT_TRUE(pollUntil([&] { return sheet->property("opened").toBool(); }));
    EXPECT_FALSE(item("refundChargeCard")->isVisible());
    EXPECT_FALSE(item("refundAmount")->isVisible());
    EXPECT_FALSE(item("refundSubmit")->isVisible());
    EXPECT_FALSE(model->checkRefund());
    model->setShowRefundSheet(false);

    // No product: no product card, and the amount is refused whatever it is.
    model->setShowCreatePriceSheet(true);
    auto* priceSheet = scene.rootItem()->findChild<QObject*>(QStringLiteral("createPriceSheet"));
    ASSERT_TRUE(pollUntil([&] { return priceSheet->property("opened").toBool(); }));
    EXPECT_FALSE(item("priceProductCard")->isVisible());
    model->setNewPriceAmount(QStringLiteral("1999"));
    click(scene, item("priceSubmit"));
    ASSERT_TRUE(pollUntil([&] { return !model->createPriceResult().isEmpty(); }));
    EXPECT_EQ(model->createPriceResult(), QStringLiteral("Error -- Valid amount in cents is required."));
    QTest::qWait(50);
    EXPECT_TRUE(posts(fake, "/prices").isEmpty());
    // Escape dismisses a sheet, and the screen's flag follows.
    QTest::keyClick(scene.window(), Qt::Key_Escape);
    ASSERT_TRUE(pollUntil([&] { return !model->showCreatePriceSheet(); }));
    scene.expectNoWarnings();
}
