#include "StripeFixture.h"

#include "integrations/stripe/screen/StripeDetailViewState.h"
#include "integrations/stripe/screen/StripeRows.h"

#include <QJsonDocument>

using namespace pellory;
using namespace pellory::stripe;
using namespace pellory::stripe::screen;
using namespace pellory::test;

namespace {

template <class T>
T record(const QJsonObject& object)
{
    return json::decode<T>(QByteArrayView(QJsonDocument(object).toJson(QJsonDocument::Compact)));
}

} // namespace

TEST(StripeScreenEnums, RawValuesAndLabels)
{
    EXPECT_EQ(fromRawValue<RefundReason>(u"requested_by_customer"), RefundReason::requestedByCustomer);
    EXPECT_EQ(label(RefundReason::requestedByCustomer), QStringLiteral("Requested by Customer"));
    EXPECT_FALSE(fromRawValue<SubStatusFilter>(u"past_due").has_value());
    EXPECT_EQ(fromRawValue<SubStatusFilter>(u"Past Due"), SubStatusFilter::pastDue);
    EXPECT_EQ(stripeValue(SubStatusFilter::pastDue), QStringLiteral("past_due"));
    EXPECT_FALSE(fromRawValue<StripeTab>(u"overview").has_value());
    EXPECT_EQ(fromRawValue<StripeTab>(u"Overview"), StripeTab::overview);
    EXPECT_EQ(label(PriceInterval::week), QStringLiteral("Week"));
    EXPECT_EQ(stripeValue(EventTypeFilter::disputes), QStringLiteral("dispute"));
    EXPECT_EQ(stripeValue(InvoiceStatusFilter::uncollectible), QStringLiteral("uncollectible"));
}

class StripeScreenState : public StripeFixture {
};

TEST_F(StripeScreenState, ANewScreenStartsWithTheDefaultsAndSendsNothing)
{
    storeConnection(testKey());
    StripeService& service = start();
    const auto state = StripeDetailViewState::init(service);
    EXPECT_EQ(state->selectedTab, StripeTab::overview);
    EXPECT_TRUE(state->chargeSearchQuery.isEmpty());
    EXPECT_FALSE(state->chargeSearchResults.has_value());
    EXPECT_EQ(state->refundReason, RefundReason::requestedByCustomer);
    EXPECT_TRUE(state->newInvoiceAutoAdvance);
    EXPECT_EQ(state->newPriceCurrency, QStringLiteral("usd"));
    EXPECT_EQ(state->newPriceInterval, PriceInterval::month);
    EXPECT_EQ(state->subStatusFilter, SubStatusFilter::all);
    EXPECT_EQ(state->eventTypeFilter, EventTypeFilter::all);
    EXPECT_FALSE(state->showRefundSheet || state->showCreateInvoiceSheet || state->showCreateProductSheet
                 || state->showCreatePriceSheet);
    EXPECT_FALSE(state->refundResult || state->createInvoiceResult || state->createProductResult || state->createPriceResult);
    EXPECT_TRUE(fake.requests().isEmpty());
}

TEST_F(StripeScreenState, BeginRefundResetsTheRefundFields)
{
    storeConnection(testKey());
    const auto state = StripeDetailViewState::init(start());
    state->beginRefund(record<StripeCharge>(FakeStripe::charge(QStringLiteral("ch_1"))));
    state->refundAmount = QStringLiteral("500");
    state->refundReason = RefundReason::fraudulent;
    state->refundResult = QStringLiteral("Refund failed");
    state->beginRefund(record<StripeCharge>(FakeStripe::charge(QStringLiteral("ch_2"))));
    EXPECT_EQ(state->refundTarget->id, QStringLiteral("ch_2"));
    EXPECT_TRUE(state->refundAmount.isEmpty());
    EXPECT_EQ(state->refundReason, RefundReason::requestedByCustomer);
    EXPECT_FALSE(state->refundResult.has_value());
    EXPECT_TRUE(state->showRefundSheet);

    state->newPriceCurrency = QStringLiteral("eur");
    state->beginAddPrice(record<StripeProduct>(FakeStripe::product(QStringLiteral("prod_1"))));
    EXPECT_EQ(state->newPriceCurrency, QStringLiteral("usd"));
    EXPECT_TRUE(state->showCreatePriceSheet);

    state->newInvoiceCustomerId = QStringLiteral("cus_1");
    state->createInvoiceResult = QStringLiteral("done");
    state->openCreateInvoice();
    EXPECT_EQ(state->newInvoiceCustomerId, QStringLiteral("cus_1"));
    EXPECT_EQ(state->createInvoiceResult, QStringLiteral("done"));
}

TEST_F(StripeScreenState, ChargeSearchAndFilters)
{
    storeConnection(testKey());
    QJsonObject sub = FakeStripe::subscription(QStringLiteral("sub_2"), QStringLiteral("past_due"));
    fake.setList("/subscriptions", {FakeStripe::subscription(QStringLiteral("sub_1")), sub});
    fake.setList("/events", {FakeStripe::event(QStringLiteral("e1"), QStringLiteral("charge.dispute.created")),
                             FakeStripe::event(QStringLiteral("e2"), QStringLiteral("invoice.paid"))});
    StripeService& service = start();
    const auto state = StripeDetailViewState::init(service);
    runTask(StripeDetailViewState::sync(state));
    state->subStatusFilter = SubStatusFilter::pastDue;
    ASSERT_EQ(state->filteredSubscriptions().size(), 1);
    EXPECT_EQ(state->filteredSubscriptions().first().id, QStringLiteral("sub_2"));
    state->eventTypeFilter = EventTypeFilter::disputes;
    EXPECT_EQ(state->filteredEvents().size(), 1);
    state->chargeSearchQuery = QStringLiteral(" cus_9 ");
    runTask(StripeDetailViewState::searchCharges(state));
    ASSERT_TRUE(state->chargeSearchResults.has_value());
    EXPECT_EQ(fake.requests().last().target, "/v1/charges?customer=cus_9&limit=20");
}

TEST(StripeRows, ChargeRowFallbacksAndRefundButton)
{
    const QDateTime now = QDateTime::fromSecsSinceEpoch(1'700'000'000 + 3600);
    QJsonObject c = FakeStripe::charge(QStringLiteral("ch_1"));
    c.insert(QStringLiteral("customer"), QStringLiteral("cus_7"));
    c.insert(QStringLiteral("payment_method_details"),
             QJsonObject{{"card", QJsonObject{{"brand", "visa"}, {"last4", "4242"}}}});
    QVariantMap row = chargeRowContent(record<StripeCharge>(c), true, now);
    EXPECT_EQ(row.value("customer").toString(), QStringLiteral("cus_7"));
    EXPECT_TRUE(row.value("email").toString().isEmpty());
    EXPECT_EQ(row.value("cardBrand").toString(), QStringLiteral("Visa"));
    EXPECT_EQ(row.value("cardDigits").toString(), QStringLiteral("***4242"));
    EXPECT_TRUE(row.value("canRefund").toBool());
    EXPECT_EQ(row.value("tone").toString(), QStringLiteral("hvSuccess"));
    c.insert(QStringLiteral("status"), QStringLiteral("pending"));
    c.insert(QStringLiteral("customer"), QJsonValue::Null);
    c.insert(QStringLiteral("payment_method_details"), QJsonObject{{"card", QJsonObject{{"brand", "visa"}}}});
    c.insert(QStringLiteral("billing_details"), QJsonObject{{"email", "a@b.c"}});
    row = chargeRowContent(record<StripeCharge>(c), true, now);
    EXPECT_EQ(row.value("customer").toString(), QStringLiteral("Unknown"));
    EXPECT_FALSE(row.value("canRefund").toBool());
    EXPECT_EQ(row.value("tone").toString(), QStringLiteral("hvWarning"));
    EXPECT_TRUE(row.value("cardDigits").toString().isEmpty());
}

TEST(StripeRows, SubscriptionInvoiceProductAndEventTexts)
{
    QJsonObject sub = FakeStripe::subscription(QStringLiteral("sub_1"), QStringLiteral("past_due"), 99000);
    QVariantMap row = subscriptionRowContent(record<StripeSubscription>(sub), QStringLiteral("Pro"));
    EXPECT_EQ(row.value("status").toString(), QStringLiteral("Past Due"));
    EXPECT_EQ(row.value("amount").toString(), QStringLiteral("$990/mo"));

    QJsonObject inv = FakeStripe::invoice(QStringLiteral("in_1"));
    inv.remove(QStringLiteral("status"));
    inv.insert(QStringLiteral("hosted_invoice_url"), QStringLiteral("not a url"));
    row = invoiceRowContent(record<StripeInvoice>(inv));
    EXPECT_EQ(row.value("title").toString(), QStringLiteral("in_1"));
    EXPECT_EQ(row.value("status").toString(), QStringLiteral("Draft"));
    EXPECT_EQ(row.value("tone").toString(), QStringLiteral("secondary"));
    EXPECT_TRUE(row.value("url").toString().isEmpty());

    QJsonObject yearly = FakeStripe::price(QStringLiteral("price_1"));
    yearly.insert(QStringLiteral("recurring"), QJsonObject{{"interval", "year"}, {"interval_count", 2}});
    QJsonObject once = FakeStripe::price(QStringLiteral("price_2"));
    once.remove(QStringLiteral("recurring"));
    once.remove(QStringLiteral("unit_amount"));
    once.insert(QStringLiteral("active"), false);
    row = productCardContent(record<StripeProduct>(FakeStripe::product(QStringLiteral("prod_1"))),
                             {record<StripePrice>(yearly), record<StripePrice>(once)});
    const QVariantList prices = row.value("prices").toList();
    ASSERT_EQ(prices.size(), 2);
    EXPECT_EQ(prices[0].toMap().value("interval").toString(), QStringLiteral("/ year"));
    EXPECT_EQ(prices[1].toMap().value("interval").toString(), QStringLiteral("one-time"));
    EXPECT_EQ(prices[1].toMap().value("amount").toString(), QStringLiteral("$0"));
    EXPECT_FALSE(prices[1].toMap().value("active").toBool());
    EXPECT_FALSE(row.value("hasDescription").toBool());

    row = eventRowContent(record<StripeEvent>(FakeStripe::event(QStringLiteral("e"), QStringLiteral("charge.refunded"))),
                          QDateTime::currentDateTimeUtc());
    EXPECT_EQ(row.value("icon").toString(), QStringLiteral("arrow.uturn.left.circle.fill"));
    EXPECT_EQ(row.value("tone").toString(), QStringLiteral("hvWarning"));
}
