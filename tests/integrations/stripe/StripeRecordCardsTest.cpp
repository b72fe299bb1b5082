// The Stripe cards that list records and open one in a sheet: what their
// rows and sheets say, and the cards loaded offscreen over the loopback fake.
#include "StripeComponentsFixture.h"

#include "core/async/TaskHandle.h"
#include "integrations/stripe/cards/StripeRecordCards.h"
#include "support/PollUntil.h"
#include "ui/design/UrlOpener.h"

#include <QJsonDocument>
#include <QLocale>
#include <QQuickWindow>

using namespace pellory;
using namespace pellory::stripe;
using namespace pellory::stripe::cards;
using namespace pellory::test;

namespace {

// Records what would have gone to the browser.
class RecordingBrowser {
public:
    RecordingBrowser()
    {
        UrlOpener::shared().setBrowser([this](const QUrl& url) {
            opened.append(url);
            return true;
        });
    }
    ~RecordingBrowser() { UrlOpener::shared().setBrowser({}); }
    QList<QUrl> opened;
};

int visibleRows(QQuickItem* rows)
{
    int n = 0;
    for (QQuickItem* item : rows->childItems())
        n += item->objectName() == QStringLiteral("row") && item->isVisible() ? 1 : 0;
    return n;
}

QVariantMap cellsOf(const QVariantMap& sheet)
{
    QVariantMap cells;
    for (const QVariant& cell : sheet.value(QStringLiteral("cells")).toList())
        cells.insert(cell.toMap()[QStringLiteral("label")].toString(), cell.toMap()[QStringLiteral("value")]);
    return cells;
}

QStringList labelsOf(const QVariantList& list)
{
    QStringList labels;
    for (const QVariant& entry : list)
        labels.append(entry.toMap()[QStringLiteral("label")].toString());
    return labels;
}

// The card's own model, as its view holds it.
template <class Model>
Model* modelOf(QmlScene& scene)
{
    return qobject_cast<Model*>(scene.rootObject()->property("model").value<QObject*>());
}

QObject* sheetOf(QmlScene& scene)
{
    return scene.rootObject()->findChild<QObject*>(QStringLiteral("sheet"));
}

} // namespace

// ---- invoices ----

TEST_F(StripeComponents, InvoiceRowsListTheFirstFiveWithNumberStatusAndCustomer)
{
    StripeService& service = startShared();
    QJsonArray invoices;
    for (int i = 0; i < 7; ++i) {
        QJsonObject invoice = FakeStripe::invoice(QStringLiteral("in_1Abcdefghij%1").arg(i), 123'456);
        invoice.insert("number", QStringLiteral("INV-000%1").arg(i));
        invoices.append(invoice);
    }
    QJsonObject noNumber = invoices[1].toObject();
    noNumber.remove("number");
    noNumber.remove("status");
    invoices[1] = noNumber;
    QJsonObject named = invoices[2].toObject();
    named.insert("status", "void");
    named.insert("customer_name", "Maren Holt");
    named.insert("amount_due", 5000);
    invoices[2] = named;
    QJsonObject paid = invoices[3].toObject();
    paid.insert("status", "paid");
    paid.insert("amount_due", 0);
    invoices[3] = paid;
    fake.setList("/invoices", invoices);
    runTask(service.refreshAll());

    StripeInvoiceCardModel card;
    const QVariantList rows = card.rows();
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[0].toMap()["number"].toString(), QStringLiteral("INV-0000"));
    EXPECT_EQ(rows[0].toMap()["status"].toString(), QStringLiteral("open"));
    EXPECT_EQ(rows[0].toMap()["tone"].toString(), QStringLiteral("hvWarning"));
    EXPECT_EQ(rows[0].toMap()["amount"].toString(), QStringLiteral("$1.2k"));
    EXPECT_TRUE(rows[0].toMap()["customer"].toString().isEmpty());
    EXPECT_EQ(rows[1].toMap()["number"].toString(), QStringLiteral("defghij1")) << "the last 8 characters of the id";
    EXPECT_EQ(rows[1].toMap()["status"].toString(), QStringLiteral("draft"));
    EXPECT_EQ(rows[1].toMap()["tone"].toString(), QStringLiteral("secondary"));
    EXPECT_EQ(rows[2].toMap()["tone"].toString(), QStringLiteral("hvDanger"));
    EXPECT_EQ(rows[2].toMap()["customer"].toString(), QStringLiteral("Maren Holt"));
    EXPECT_EQ(rows[2].toMap()["amount"].toString(), QStringLiteral("$50.00"));
    EXPECT_EQ(rows[3].toMap()["tone"].toString(), QStringLiteral("hvSuccess"));
    EXPECT_EQ(rows[3].toMap()["amount"].toString(), QStringLiteral("$0"));
    EXPECT_EQ(rows[4].toMap()["id"].toString(), QStringLiteral("in_1Abcdefghij4"));
    EXPECT_EQ(card.openText(), QStringLiteral("4 open")) << "counted over every held invoice, not only the rows";
}

TEST(StripeInvoiceNumbers, AShortIdShowsWhole)
{
    StripeInvoice invoice;
    invoice.id = QStringLiteral("in_12");
    EXPECT_EQ(invoiceRowNumber(invoice), QStringLiteral("in_12"));
    invoice.number = QStringLiteral("A-1");
    EXPECT_EQ(invoiceRowNumber(invoice), QStringLiteral("A-1"));
}

TEST(StripeInvoiceSheet, FillsMissingParticularsWithADashAndNamesTheWholeId)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    StripeInvoice invoice;
    invoice.id = QStringLiteral("in_1Abcdefghijk");
    invoice.amountDue = 5000;
    invoice.amountPaid = 1000;
    invoice.amountRemaining = 4000;
    invoice.currency = QStringLiteral("eur");
    invoice.created = 1'700'000'000;
    const QTimeZone berlin("Europe/Berlin");
    const QVariantMap sheet = invoiceSheetContent(invoice, berlin);
    EXPECT_EQ(sheet["title"].toString(), QStringLiteral("Invoice in_1Abcdefghijk"));
    EXPECT_EQ(sheet["id"].toString(), QStringLiteral("in_1Abcdefghijk"));
    EXPECT_EQ(sheet["status"].toString(), QStringLiteral("draft"));
    EXPECT_EQ(sheet["tone"].toString(), QStringLiteral("secondary"));
    const QVariantList amounts = sheet["amounts"].toList();
    ASSERT_EQ(amounts.size(), 3);
    EXPECT_EQ(labelsOf(amounts), (QStringList{QStringLiteral("Amount Due"), QStringLiteral("Amount Paid"), QStringLiteral("Remaining")}));
    EXPECT_EQ(amounts[0].toMap()["text"].toString(), QStringLiteral("\u20AC50.00"));
    EXPECT_EQ(amounts[2].toMap()["text"].toString(), QStringLiteral("\u20AC40.00"));
    EXPECT_EQ(labelsOf(sheet["cells"].toList()),
              (QStringList{QStringLiteral("Customer"), QStringLiteral("Email"), QStringLiteral("Created"),
                           QStringLiteral("Billing Reason"), QStringLiteral("Attempts"), QStringLiteral("Subscription")}));
    const QVariantMap cells = cellsOf(sheet);
    EXPECT_EQ(cells["Customer"].toString(), QStringLiteral("\u2014"));
    EXPECT_EQ(cells["Email"].toString(), QStringLiteral("\u2014"));
    EXPECT_EQ(cells["Billing Reason"].toString(), QStringLiteral("\u2014"));
    EXPECT_EQ(cells["Attempts"].toString(), QStringLiteral("0"));
    EXPECT_EQ(cells["Subscription"].toString(), QStringLiteral("\u2014"));
    EXPECT_EQ(cells["Created"].toString().replace(QChar(0x202F), QLatin1Char(' ')), QStringLiteral("Nov 14, 2023, 11:13 PM"))
        << "in the zone given";
    EXPECT_TRUE(sheet["url"].toString().isEmpty());

    invoice.number = QStringLiteral("INV-7");
    invoice.billingReason = QStringLiteral("subscription_cycle");
    invoice.customerName = QStringLiteral("Maren Holt");
    EXPECT_EQ(invoiceSheetContent(invoice, berlin)["title"].toString(), QStringLiteral("Invoice INV-7"));
    EXPECT_EQ(cellsOf(invoiceSheetContent(invoice, berlin))["Billing Reason"].toString(), QStringLiteral("Subscription Cycle"));
    EXPECT_EQ(cellsOf(invoiceSheetContent(invoice, berlin))["Customer"].toString(), QStringLiteral("Maren Holt"));
    invoice.billingReason = QStringLiteral("manual");
    EXPECT_EQ(cellsOf(invoiceSheetContent(invoice, berlin))["Billing Reason"].toString(), QStringLiteral("Manual"));
}

struct AddressRow {
    const char* address;
    bool opens;
};

class StripeSheetAddresses : public ::testing::TestWithParam<AddressRow> {};

TEST_P(StripeSheetAddresses, OnlyWebAddressesKeepTheirButton)
{
    EXPECT_EQ(!openableAddress(QString::fromLatin1(GetParam().address)).isEmpty(), GetParam().opens);
}

INSTANTIATE_TEST_SUITE_P(Addresses, StripeSheetAddresses,
                         ::testing::Values(AddressRow{"https://invoice.stripe.test/i/acct_1/in_1", true},
                                           AddressRow{"http://127.0.0.1/receipt", true}, AddressRow{"file:///etc/passwd", false},
                                           AddressRow{"javascript:alert(1)", false}, AddressRow{"not a url", false},
                                           AddressRow{"", false}),
                         [](const auto& info) { return std::to_string(info.index); });

TEST_F(StripeComponents, InvoiceCardFirstAppearanceSaysNoInvoicesWhileItsOwnRefreshRuns)
{
    startShared();
    fake.setList("/invoices", {FakeStripe::invoice(QStringLiteral("in_1"))});
    fake.script("/invoices", FakeHttpServer::Response(200)
                                 .header("Content-Type", "application/json")
                                 .pause(std::chrono::milliseconds(300))
                                 .body(QJsonDocument(FakeStripe::envelope({FakeStripe::invoice(QStringLiteral("in_1"))}, false,
                                                                          QStringLiteral("/v1/invoices")))
                                           .toJson()));
    QmlScene scene(QSize(380, 300));
    ASSERT_TRUE(scene.loadClean(cardUrl(QStringLiteral("StripeInvoiceCard"))));
    ASSERT_TRUE(pollUntil([&] { return StripeService::shared().isLoading(); }));
    EXPECT_TRUE(child(scene, "empty")->isVisible()) << "a full refresh leaves the invoice flag clear";
    EXPECT_EQ(textOf(child(scene, "empty")), QStringLiteral("No invoices yet"));
    EXPECT_FALSE(child(scene, "loading")->isVisible());
    ASSERT_TRUE(pollUntil([&] { return !StripeService::shared().isLoading(); }));
    EXPECT_FALSE(child(scene, "empty")->isVisible());
    EXPECT_EQ(visibleRows(child(scene, "rows")), 1);
    EXPECT_EQ(textOf(child(scene, "openText")), QStringLiteral("1 open"));
    EXPECT_EQ(fake.requests("/invoices").size(), 1);

    QmlScene again(QSize(380, 300));
    ASSERT_TRUE(again.loadClean(cardUrl(QStringLiteral("StripeInvoiceCard"))));
    QCoreApplication::processEvents();
    EXPECT_EQ(fake.requests("/invoices").size(), 1) << "invoices held: no load, though other lists are empty";
    scene.expectNoWarnings();
}

TEST_F(StripeComponents, InvoiceCardShowsTheSpinnerOnlyWhileTheInvoiceListAloneLoadsEmpty)
{
    StripeService& service = startShared();
    fake.script("/invoices", FakeHttpServer::Response(200)
                                 .header("Content-Type", "application/json")
                                 .pause(std::chrono::milliseconds(300))
                                 .body(R"({"object":"list","data":[],"has_more":false,"url":"/v1/invoices"})"));
    runTask(service.refreshAll());
    QmlScene scene(QSize(380, 300));
    ASSERT_TRUE(scene.loadClean(cardUrl(QStringLiteral("StripeInvoiceCard"))));
    startDetached("invoices", service.fetchInvoices());
    ASSERT_TRUE(pollUntil([&] { return service.isLoadingInvoices(); }));
    EXPECT_TRUE(child(scene, "loading")->isVisible());
    EXPECT_FALSE(child(scene, "empty")->isVisible());
    EXPECT_FALSE(child(scene, "openBadge")->isVisible()) << "none open";
    ASSERT_TRUE(pollUntil([&] { return !service.isLoadingInvoices(); }));
    EXPECT_TRUE(child(scene, "empty")->isVisible());
    scene.expectNoWarnings();
}

TEST_F(StripeComponents, InvoiceSheetKeepsItsCopyThroughARefreshAndClosingClearsIt)
{
    StripeService& service = startShared();
    QJsonObject invoice = FakeStripe::invoice(QStringLiteral("in_1"), 5000);
    invoice.insert("hosted_invoice_url", "https://invoice.stripe.test/i/in_1");
    invoice.insert("number", "INV-1");
    fake.setList("/invoices", {invoice, FakeStripe::invoice(QStringLiteral("in_2"))});
    runTask(service.refreshAll());
    RecordingBrowser browser;

    QmlScene scene(QSize(640, 520));
    ASSERT_TRUE(scene.loadClean(cardUrl(QStringLiteral("StripeInvoiceCard"))));
    auto* model = modelOf<StripeInvoiceCardModel>(scene);
    ASSERT_TRUE(model);
    QObject* sheet = sheetOf(scene);
    ASSERT_TRUE(sheet);
    EXPECT_FALSE(sheet->property("visible").toBool());

    model->select(QStringLiteral("in_1"));
    EXPECT_TRUE(sheet->property("visible").toBool());
    auto* title = sheet->findChild<QQuickItem*>(QStringLiteral("sheetTitle"));
    EXPECT_EQ(textOf(title), QStringLiteral("Invoice INV-1"));
    auto* button = sheet->findChild<QQuickItem*>(QStringLiteral("openButton"));
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->isVisible());
    QMetaObject::invokeMethod(button, "activated");
    ASSERT_EQ(browser.opened.size(), 1);
    EXPECT_EQ(browser.opened[0], QUrl(QStringLiteral("https://invoice.stripe.test/i/in_1")));
    EXPECT_TRUE(sheet->property("visible").toBool()) << "the sheet stays open";

    invoice.insert("number", "INV-1-EDITED");
    invoice.insert("amount_due", 9900);
    fake.setList("/invoices", {invoice});
    runTask(service.refreshAll());
    ASSERT_EQ(service.invoices().first().number, QStringLiteral("INV-1-EDITED"));
    EXPECT_EQ(textOf(title), QStringLiteral("Invoice INV-1")) << "the sheet shows the copy it opened with";

    QMetaObject::invokeMethod(sheet, "closeRequested");
    EXPECT_FALSE(model->hasSelection());
    EXPECT_FALSE(sheet->property("visible").toBool());

    model->select(QStringLiteral("in_1"));
    EXPECT_TRUE(sheet->property("visible").toBool()) << "a row opens the sheet again";
    EXPECT_EQ(textOf(title), QStringLiteral("Invoice INV-1-EDITED"));
    QMetaObject::invokeMethod(sheet, "close");
    EXPECT_FALSE(model->hasSelection()) << "a dismissal by the window clears the selection too";
    scene.expectNoWarnings();
}

TEST_F(StripeComponents, InvoiceSheetWithoutAWebAddressHasNoButton)
{
    StripeService& service = startShared();
    QJsonObject invoice = FakeStripe::invoice(QStringLiteral("in_1"));
    invoice.insert("hosted_invoice_url", "file:///etc/passwd");
    fake.setList("/invoices", {invoice});
    runTask(service.refreshAll());
    RecordingBrowser browser;
    QmlScene scene(QSize(640, 520));
    ASSERT_TRUE(scene.loadClean(cardUrl(QStringLiteral("StripeInvoiceCard"))));
    auto* model = modelOf<StripeInvoiceCardModel>(scene);
    model->select(QStringLiteral("in_1"));
    EXPECT_FALSE(sheetOf(scene)->findChild<QQuickItem*>(QStringLiteral("openButton"))->isVisible());
    EXPECT_FALSE(model->openInBrowser());
    EXPECT_TRUE(browser.opened.isEmpty());
    scene.expectNoWarnings();
}

TEST_F(StripeComponents, InvoiceCardNotConnectedShowsTheOverlayOverItsHeaderAlone)
{
    startShared(std::nullopt);
    QmlScene scene(QSize(380, 240));
    ASSERT_TRUE(scene.loadClean(cardUrl(QStringLiteral("StripeInvoiceCard")), {{QStringLiteral("readOnly"), true}}));
    EXPECT_TRUE(child(scene, "overlay")->isVisible());
    EXPECT_FALSE(child(scene, "openBadge")->isVisible());
    EXPECT_FALSE(child(scene, "empty")->isVisible());
    EXPECT_FALSE(child(scene, "loading")->isVisible());
    EXPECT_FALSE(child(scene, "rows")->isVisible());
    QCoreApplication::processEvents();
    EXPECT_TRUE(fake.requests().isEmpty());
    scene.expectNoWarnings();
}

// ---- recent charges ----

namespace {

QJsonArray chargesCounted(int count)
{
    QJsonArray charges;
    for (int i = 0; i < count; ++i)
        charges.append(FakeStripe::charge(QStringLiteral("ch_%1").arg(i), 1000 + i, QStringLiteral("succeeded")));
    return charges;
}

} // namespace

TEST_F(StripeComponents, RecentChargesListTheFirstFiveWithToneCustomerAmountAndAge)
{
    StripeService& service = startShared();
    QJsonArray charges = chargesCounted(7);
    QJsonObject pending = FakeStripe::charge(QStringLiteral("ch_pending"), 129'900, QStringLiteral("pending"),
                                             clock.toSecsSinceEpoch() - 300);
    pending.insert("billing_details", QJsonObject{{"name", "Maren Holt"}});
    charges[0] = pending;
    QJsonObject failed = FakeStripe::charge(QStringLiteral("ch_failed"), 4999, QStringLiteral("failed"),
                                            clock.toSecsSinceEpoch() - 86'400);
    failed.insert("currency", "eur");
    failed.insert("customer", "cus_1");
    charges[1] = failed;
    fake.setList("/charges", charges);
    fake.setList("/customers", {FakeStripe::customer(QStringLiteral("cus_1"), QString(), QStringLiteral("idris@example.test"))});
    runTask(service.refreshAll());

    StripeRecentChargesModel card;
    const QVariantList rows = card.rows();
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[0].toMap()["tone"].toString(), QStringLiteral("hvWarning"));
    EXPECT_EQ(rows[0].toMap()["customer"].toString(), QStringLiteral("Maren Holt"));
    EXPECT_EQ(rows[0].toMap()["amount"].toString(), QStringLiteral("$1.3k"));
    EXPECT_EQ(rows[0].toMap()["age"].toString(), QStringLiteral("5 minutes ago"));
    EXPECT_EQ(rows[1].toMap()["tone"].toString(), QStringLiteral("hvDanger"));
    EXPECT_EQ(rows[1].toMap()["customer"].toString(), QStringLiteral("idris@example.test"));
    EXPECT_EQ(rows[1].toMap()["amount"].toString(), QStringLiteral("\u20AC49.99"));
    EXPECT_EQ(rows[1].toMap()["age"].toString(), QStringLiteral("yesterday"));
    EXPECT_EQ(rows[2].toMap()["tone"].toString(), QStringLiteral("hvSuccess"));
    EXPECT_EQ(rows[2].toMap()["customer"].toString(), QStringLiteral("Unknown"));
    EXPECT_EQ(rows[4].toMap()["id"].toString(), QStringLiteral("ch_4"));
}

namespace {

StripeCharge chargeWith(qint64 amount, qint64 refunded)
{
    StripeCharge charge;
    charge.id = QStringLiteral("ch_1");
    charge.amount = amount;
    charge.amountRefunded = refunded;
    charge.currency = QStringLiteral("usd");
    charge.status = QStringLiteral("succeeded");
    charge.created = 1'700'000'000;
    return charge;
}

} // namespace

TEST_F(StripeComponents, ChargeSheetShowsOnlyTheParticularsTheChargeHas)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    StripeService& service = startShared();

    StripeCharge bare = chargeWith(2000, 500);
    QVariantMap sheet = chargeSheetContent(bare, service);
    EXPECT_EQ(sheet["title"].toString(), QStringLiteral("Charge Details"));
    EXPECT_EQ(sheet["id"].toString(), QStringLiteral("ch_1"));
    EXPECT_EQ(sheet["status"].toString(), QStringLiteral("succeeded"));
    EXPECT_EQ(sheet["tone"].toString(), QStringLiteral("hvSuccess"));
    EXPECT_EQ(labelsOf(sheet["amounts"].toList()),
              (QStringList{QStringLiteral("Amount"), QStringLiteral("Refunded"), QStringLiteral("Currency")}));
    EXPECT_EQ(sheet["amounts"].toList()[1].toMap()["text"].toString(), QStringLiteral("$5.00"));
    EXPECT_EQ(sheet["amounts"].toList()[2].toMap()["text"].toString(), QStringLiteral("USD"));
    EXPECT_EQ(labelsOf(sheet["cells"].toList()), (QStringList{QStringLiteral("Customer"), QStringLiteral("Email"), QStringLiteral("Date")}))
        << "a part refund has its tile but no cell";
    EXPECT_EQ(cellsOf(sheet)["Customer"].toString(), QStringLiteral("Unknown"));
    EXPECT_EQ(cellsOf(sheet)["Email"].toString(), QStringLiteral("\u2014"));
    EXPECT_EQ(cellsOf(sheet)["Date"].toString().replace(QChar(0x202F), QLatin1Char(' ')), QStringLiteral("Nov 14, 2023, 5:13 PM"))
        << "in the client's zone";
    EXPECT_TRUE(sheet["url"].toString().isEmpty());

    EXPECT_EQ(labelsOf(chargeSheetContent(chargeWith(2000, 0), service)["amounts"].toList()),
              (QStringList{QStringLiteral("Amount"), QStringLiteral("Currency")}));

    StripeCharge full = chargeWith(2000, 2000);
    full.status = QStringLiteral("pending");
    full.refunded = true;
    full.disputed = true;
    full.description = QStringLiteral("Pro plan <b>annual</b>");
    full.failureCode = QStringLiteral("card_declined");
    full.failureMessage = QStringLiteral("Your card was declined.");
    full.billingDetails = BillingDetails{QStringLiteral("Maren Holt"), QStringLiteral("maren@example.test")};
    full.paymentMethodDetails = PaymentMethodDetails{QStringLiteral("card"), CardDetails{QStringLiteral("visa"), QStringLiteral("4242"), {}, {}, {}}};
    full.outcome = Outcome{QStringLiteral("normal"), {}, {}};
    full.receiptUrl = QStringLiteral("https://pay.stripe.test/receipts/ch_1");
    sheet = chargeSheetContent(full, service);
    EXPECT_EQ(sheet["tone"].toString(), QStringLiteral("hvWarning"));
    EXPECT_EQ(labelsOf(sheet["cells"].toList()),
              (QStringList{QStringLiteral("Customer"), QStringLiteral("Email"), QStringLiteral("Date"), QStringLiteral("Payment Method"),
                           QStringLiteral("Description"), QStringLiteral("Risk Level"), QStringLiteral("Disputed"),
                           QStringLiteral("Refunded"), QStringLiteral("Failure Code"), QStringLiteral("Failure Message")}));
    const QVariantMap cells = cellsOf(sheet);
    EXPECT_EQ(cells["Customer"].toString(), QStringLiteral("Maren Holt"));
    EXPECT_EQ(cells["Email"].toString(), QStringLiteral("maren@example.test"));
    EXPECT_EQ(cells["Payment Method"].toString(), QStringLiteral("Visa \u2022\u2022\u2022\u2022 4242"));
    EXPECT_EQ(cells["Description"].toString(), QStringLiteral("Pro plan <b>annual</b>"));
    EXPECT_EQ(cells["Risk Level"].toString(), QStringLiteral("Normal"));
    EXPECT_EQ(cells["Disputed"].toString(), QStringLiteral("Yes"));
    EXPECT_EQ(cells["Refunded"].toString(), QStringLiteral("Yes"));
    EXPECT_EQ(cells["Failure Code"].toString(), QStringLiteral("card_declined"));
    EXPECT_EQ(sheet["url"].toString(), QStringLiteral("https://pay.stripe.test/receipts/ch_1"));

    full.paymentMethodDetails->card->last4.reset();
    EXPECT_FALSE(cellsOf(chargeSheetContent(full, service)).contains(QStringLiteral("Payment Method"))) << "a card without its last digits";
}

TEST_F(StripeComponents, RecentChargesFirstAppearanceSaysNoChargesWhileItsOwnRefreshRuns)
{
    startShared();
    fake.script("/charges", FakeHttpServer::Response(200)
                                .header("Content-Type", "application/json")
                                .pause(std::chrono::milliseconds(300))
                                .body(QJsonDocument(FakeStripe::envelope(chargesCounted(7), false, QStringLiteral("/v1/charges"))).toJson()));
    QmlScene scene(QSize(380, 300));
    ASSERT_TRUE(scene.loadClean(cardUrl(QStringLiteral("StripeRecentChargesCard"))));
    ASSERT_TRUE(pollUntil([&] { return StripeService::shared().isLoading(); }));
    EXPECT_TRUE(child(scene, "empty")->isVisible());
    EXPECT_EQ(textOf(child(scene, "empty")), QStringLiteral("No charges yet"));
    EXPECT_FALSE(child(scene, "loading")->isVisible());
    ASSERT_TRUE(pollUntil([&] { return !StripeService::shared().isLoading(); }));
    EXPECT_FALSE(child(scene, "empty")->isVisible());
    EXPECT_EQ(visibleRows(child(scene, "rows")), 5);
    EXPECT_EQ(fake.requests("/charges").size(), 1);

    QmlScene again(QSize(380, 300));
    ASSERT_TRUE(again.loadClean(cardUrl(QStringLiteral("StripeRecentChargesCard"))));
    QCoreApplication::processEvents();
    EXPECT_EQ(fake.requests("/charges").size(), 1) << "charges held: no load";
    scene.expectNoWarnings();
}

TEST_F(StripeComponents, RecentChargesShowTheSpinnerOnlyWhileTheChargeListAloneLoadsEmpty)
{
    StripeService& service = startShared();
    fake.script("/charges", FakeHttpServer::Response(200)
                                .header("Content-Type", "application/json")
                                .pause(std::chrono::milliseconds(300))
                                .body(R"({"object":"list","data":[],"has_more":false,"url":"/v1/charges"})"));
    runTask(service.refreshAll());
    QmlScene scene(QSize(380, 300));
    ASSERT_TRUE(scene.loadClean(cardUrl(QStringLiteral("StripeRecentChargesCard"))));
    startDetached("charges", service.fetchCharges());
    ASSERT_TRUE(pollUntil([&] { return service.isLoadingCharges(); }));
    EXPECT_TRUE(child(scene, "loading")->isVisible());
    EXPECT_FALSE(child(scene, "empty")->isVisible());
    ASSERT_TRUE(pollUntil([&] { return !service.isLoadingCharges(); }));
    EXPECT_TRUE(child(scene, "empty")->isVisible());
    scene.expectNoWarnings();
}

TEST_F(StripeComponents, ChargeSheetKeepsItsCopyThroughARefreshAndOpensTheReceipt)
{
    StripeService& service = startShared();
    QJsonObject charge = FakeStripe::charge(QStringLiteral("ch_1"), 2000);
    charge.insert("receipt_url", "https://pay.stripe.test/receipts/ch_1");
    charge.insert("description", "First order");
    fake.setList("/charges", {charge, FakeStripe::charge(QStringLiteral("ch_2"))});
    runTask(service.refreshAll());
    RecordingBrowser browser;

    QmlScene scene(QSize(640, 540));
    ASSERT_TRUE(scene.loadClean(cardUrl(QStringLiteral("StripeRecentChargesCard")), {{QStringLiteral("readOnly"), true}}));
    auto* model = modelOf<StripeRecentChargesModel>(scene);
    ASSERT_TRUE(model);
    QObject* sheet = sheetOf(scene);
    ASSERT_TRUE(sheet);
    model->select(QStringLiteral("ch_1"));
    EXPECT_TRUE(sheet->property("visible").toBool());
    EXPECT_EQ(textOf(sheet->findChild<QQuickItem*>(QStringLiteral("sheetTitle"))), QStringLiteral("Charge Details"));
    EXPECT_EQ(textOf(sheet->findChild<QQuickItem*>(QStringLiteral("sheetId"))), QStringLiteral("ch_1"));
    int cells = 0;
    for (QQuickItem* item : sheet->findChild<QQuickItem*>(QStringLiteral("sheetCells"))->childItems())
        cells += item->objectName() == QStringLiteral("cell") && item->isVisible() ? 1 : 0;
    EXPECT_EQ(cells, 4) << "customer, e-mail, date and description";
    QMetaObject::invokeMethod(sheet->findChild<QQuickItem*>(QStringLiteral("openButton")), "activated");
    ASSERT_EQ(browser.opened.size(), 1);
    EXPECT_EQ(browser.opened[0], QUrl(QStringLiteral("https://pay.stripe.test/receipts/ch_1")));

    charge.insert("description", "Edited order");
    fake.setList("/charges", {charge});
    runTask(service.fetchCharges());
    ASSERT_EQ(service.charges().size(), 1);
    EXPECT_EQ(cellsOf(model->sheet())["Description"].toString(), QStringLiteral("First order"));

    QMetaObject::invokeMethod(sheet, "closeRequested");
    EXPECT_FALSE(model->hasSelection());
    EXPECT_FALSE(sheet->property("visible").toBool());
    scene.expectNoWarnings();
}

TEST_F(StripeComponents, RecentChargesNotConnectedShowTheOverlayAndLoadNothing)
{
    startShared(std::nullopt);
    QmlScene scene(QSize(380, 240));
    ASSERT_TRUE(scene.loadClean(cardUrl(QStringLiteral("StripeRecentChargesCard"))));
    EXPECT_TRUE(child(scene, "overlay")->isVisible());
    EXPECT_FALSE(child(scene, "empty")->isVisible());
    EXPECT_FALSE(child(scene, "loading")->isVisible());
    EXPECT_FALSE(child(scene, "rows")->isVisible());
    QCoreApplication::processEvents();
    EXPECT_TRUE(fake.requests().isEmpty());
    scene.expectNoWarnings();
}
