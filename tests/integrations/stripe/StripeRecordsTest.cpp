#include "integrations/stripe/client/StripeRecords.h"
#include "support/FakeStripe.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

using namespace pellory;
using namespace pellory::stripe;
using pellory::test::FakeStripe;

namespace {

QByteArray bytesOf(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

template <class T>
T decoded(const QJsonObject& object)
{
    return json::decode<T>(QByteArrayView(bytesOf(object)));
}

template <class T>
void expectRoundTrip(const QJsonObject& object)
{
    const T first = decoded<T>(object);
    const QByteArray encoded = json::encode(first);
    const T second = json::decode<T>(QByteArrayView(encoded));
    // Encoding the decoded copy gives the same object: every field survived.
    EXPECT_EQ(json::parse(json::encode(second)), json::parse(encoded));
    EXPECT_EQ(json::parse(encoded).toObject(), object) << encoded.toStdString();
}

} // namespace

TEST(StripeRecords, ChargeWithNullCustomerDecodesWithoutIt)
{
    QJsonObject object = FakeStripe::charge(QStringLiteral("ch_1"));
    object.insert(QStringLiteral("customer"), QJsonValue::Null);
    object.insert(QStringLiteral("unknown_key"), 7);
    const StripeCharge charge = decoded<StripeCharge>(object);
    EXPECT_FALSE(charge.customer.has_value());
    EXPECT_FALSE(charge.description.has_value());
    const QJsonObject written = json::parse(json::encode(charge)).toObject();
    EXPECT_FALSE(written.contains(QStringLiteral("customer")));
    EXPECT_FALSE(written.contains(QStringLiteral("unknown_key")));
}

TEST(StripeRecords, EnvelopeWithoutAnyOfItsKeysFails)
{
    const QJsonObject good = FakeStripe::envelope({FakeStripe::charge(QStringLiteral("ch_1"))}, false, "/v1/charges");
    EXPECT_NO_THROW(decoded<StripeList<StripeCharge>>(good));
    for (const char* key : {"url", "object", "has_more", "data"}) {
        QJsonObject broken = good;
        broken.remove(QString::fromLatin1(key));
        EXPECT_THROW(decoded<StripeList<StripeCharge>>(broken), json::DecodeError) << key;
    }
    QJsonObject subscription = FakeStripe::subscription(QStringLiteral("sub_1"));
    QJsonObject items = subscription.value(QStringLiteral("items")).toObject();
    items.remove(QStringLiteral("url"));
    subscription.insert(QStringLiteral("items"), items);
    EXPECT_THROW(decoded<StripeSubscription>(subscription), json::DecodeError);
}

TEST(StripeRecords, OneBadElementFailsTheWholeList)
{
    QJsonArray data;
    for (int i = 0; i < 50; ++i)
        data.append(FakeStripe::charge(QStringLiteral("ch_%1").arg(i)));
    QJsonObject bad = data.at(49).toObject();
    bad.remove(QStringLiteral("amount_refunded"));
    data.replace(49, bad);
    EXPECT_THROW(decoded<StripeList<StripeCharge>>(FakeStripe::envelope(data, false, "/v1/charges")), json::DecodeError);
}

TEST(StripeRecords, WrongTypesAndMissingNestedKeysFail)
{
    QJsonObject expanded = FakeStripe::charge(QStringLiteral("ch_1"));
    expanded.insert(QStringLiteral("customer"), QJsonObject{{"id", "cus_1"}});
    EXPECT_THROW(decoded<StripeCharge>(expanded), json::DecodeError);

    QJsonObject subscription = FakeStripe::subscription(QStringLiteral("sub_1"));
    QJsonObject items = subscription.value(QStringLiteral("items")).toObject();
    QJsonArray data = items.value(QStringLiteral("data")).toArray();
    QJsonObject item = data.at(0).toObject();
    QJsonObject price = item.value(QStringLiteral("price")).toObject();
    price.insert(QStringLiteral("recurring"), QJsonObject{{"interval", "month"}});
    item.insert(QStringLiteral("price"), price);
    data.replace(0, item);
    items.insert(QStringLiteral("data"), data);
    subscription.insert(QStringLiteral("items"), items);
    EXPECT_THROW(decoded<StripeSubscription>(subscription), json::DecodeError);
}

TEST(StripeRecords, EveryRecordRoundTrips)
{
    QJsonObject charge = FakeStripe::charge(QStringLiteral("ch_1"));
    charge.remove(QStringLiteral("customer"));
    charge.insert(QStringLiteral("description"), QStringLiteral("Pro plan"));
    charge.insert(QStringLiteral("disputed"), false);
    charge.insert(QStringLiteral("billing_details"), QJsonObject{{"name", "Ada"}, {"email", "ada@example.com"}});
    charge.insert(QStringLiteral("payment_method_details"),
                  QJsonObject{{"type", "card"}, {"card", QJsonObject{{"brand", "visa"}, {"last4", "4242"}, {"exp_month", 4}}}});
    charge.insert(QStringLiteral("outcome"), QJsonObject{{"risk_level", "normal"}, {"risk_score", 12}});
    expectRoundTrip<StripeCharge>(charge);
    expectRoundTrip<StripeSubscription>(FakeStripe::subscription(QStringLiteral("sub_1")));
    expectRoundTrip<StripeInvoice>(FakeStripe::invoice(QStringLiteral("in_1")));
    QJsonObject dispute = FakeStripe::dispute(QStringLiteral("dp_1"));
    dispute.insert(QStringLiteral("evidence_details"), QJsonObject{{"due_by", 1'700'500'000}, {"has_evidence", false}});
    expectRoundTrip<StripeDispute>(dispute);
    expectRoundTrip<StripePayout>(FakeStripe::payout(QStringLiteral("po_1")));
    expectRoundTrip<StripeEvent>(FakeStripe::event(QStringLiteral("evt_1")));
    expectRoundTrip<StripeProduct>(FakeStripe::product(QStringLiteral("prod_1")));
    expectRoundTrip<StripePrice>(FakeStripe::price(QStringLiteral("price_1")));
    expectRoundTrip<StripeCustomer>(FakeStripe::customer(QStringLiteral("cus_1"), QStringLiteral("Ada"), QStringLiteral("a@b.c")));
    expectRoundTrip<StripeBalanceTransaction>(FakeStripe::balanceTransaction(QStringLiteral("txn_1"), 5000, 1'700'000'000));
    expectRoundTrip<StripeRefund>(FakeStripe::refund(QStringLiteral("re_1")));
    expectRoundTrip<StripeBalance>(QJsonObject{{"available", QJsonArray{QJsonObject{{"amount", 5}, {"currency", "usd"}}}},
                                               {"pending", QJsonArray{}},
                                               {"livemode", true}});
}

TEST(StripeRecords, RecordsWithEqualIdsAreEqualAndNestedValuesCompareWhole)
{
    StripeCharge a = decoded<StripeCharge>(FakeStripe::charge(QStringLiteral("ch_1"), 100));
    StripeCharge b = decoded<StripeCharge>(FakeStripe::charge(QStringLiteral("ch_1"), 999));
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    b.id = QStringLiteral("ch_2");
    EXPECT_NE(a, b);
    CardDetails one{QStringLiteral("visa"), QStringLiteral("4242"), 4, 2030, QStringLiteral("credit")};
    CardDetails two = one;
    two.funding = QStringLiteral("debit");
    EXPECT_NE(one, two);
}

TEST(StripeRecords, CacheTextKeepsEveryCharacter)
{
    StripeCustomer c;
    c.id = QStringLiteral("cus_\"1\\");
    c.name = QStringLiteral("Zo\u00eb \"Q\"\n\t\x01 end");
    c.email = QStringLiteral("\u00fc@\u4f8b.jp");
    c.delinquent = false;
    c.created = 5;
    const QByteArray text = jsonText(QList<StripeCustomer>{c});
    const auto back = json::decode<QList<StripeCustomer>>(QByteArrayView(text));
    ASSERT_EQ(back.size(), 1);
    EXPECT_EQ(back[0].id, c.id);
    EXPECT_EQ(back[0].name, c.name);
    EXPECT_EQ(back[0].email, c.email);
    EXPECT_EQ(back[0].delinquent, false);
    EXPECT_EQ(back[0].created, 5);
    EXPECT_EQ(jsonText(QList<StripeCustomer>{}), "[]");
}
