#include "integrations/stripe/client/StripeRecords.h"

using namespace Qt::StringLiterals;

namespace pellory::stripe {

namespace {

// The Qt tree of a record, for code that wants one; the cache writes text directly.
template <class T>
QJsonObject recordObject(const T& record)
{
    JsonText out;
    record.writeJson(out);
    return json::parse(out.bytes()).toObject();
}

} // namespace

StripeBalanceAmount StripeBalanceAmount::fromJson(const json::Value& value)
{
    const json::Object o(value);
    StripeBalanceAmount r;
    r.amount = o.required<qint64>("amount"_L1);
    r.currency = o.required<QString>("currency"_L1);
    return r;
}

void StripeBalanceAmount::writeJson(JsonText& out) const
{
    out.beginObject();
    out.field("amount"_L1, amount).field("currency"_L1, currency);
    out.endObject();
}

QJsonObject StripeBalanceAmount::toJson() const
{
    return recordObject(*this);
}

StripeBalance StripeBalance::fromJson(const json::Value& value)
{
    const json::Object o(value);
    StripeBalance r;
    r.available = o.required<QList<StripeBalanceAmount>>("available"_L1);
    r.pending = o.required<QList<StripeBalanceAmount>>("pending"_L1);
    r.livemode = o.required<bool>("livemode"_L1);
    return r;
}

void StripeBalance::writeJson(JsonText& out) const
{
    out.beginObject();
    out.field("available"_L1, available).field("pending"_L1, pending).field("livemode"_L1, livemode);
    out.endObject();
}

QJsonObject StripeBalance::toJson() const
{
    return recordObject(*this);
}

BillingDetails BillingDetails::fromJson(const json::Value& value)
{
    const json::Object o(value);
    BillingDetails r;
    r.name = o.optional<QString>("name"_L1);
    r.email = o.optional<QString>("email"_L1);
    return r;
}

void BillingDetails::writeJson(JsonText& out) const
{
    out.beginObject();
    out.field("name"_L1, name).field("email"_L1, email);
    out.endObject();
}

QJsonObject BillingDetails::toJson() const
{
    return recordObject(*this);
}

CardDetails CardDetails::fromJson(const json::Value& value)
{
    const json::Object o(value);
    CardDetails r;
    r.brand = o.optional<QString>("brand"_L1);
    r.last4 = o.optional<QString>("last4"_L1);
    r.expMonth = o.optional<qint64>("exp_month"_L1);
    r.expYear = o.optional<qint64>("exp_year"_L1);
    r.funding = o.optional<QString>("funding"_L1);
    return r;
}

void CardDetails::writeJson(JsonText& out) const
{
    out.beginObject();
    out.field("brand"_L1, brand).field("last4"_L1, last4).field("exp_month"_L1, expMonth).field("exp_year"_L1, expYear);
    out.field("funding"_L1, funding);
    out.endObject();
}

QJsonObject CardDetails::toJson() const
{
    return recordObject(*this);
}

PaymentMethodDetails PaymentMethodDetails::fromJson(const json::Value& value)
{
    const json::Object o(value);
    PaymentMethodDetails r;
    r.type = o.optional<QString>("type"_L1);
    r.card = o.optional<CardDetails>("card"_L1);
    return r;
}

void PaymentMethodDetails::writeJson(JsonText& out) const
{
    out.beginObject();
    out.field("type"_L1, type).field("card"_L1, card);
    out.endObject();
}

QJsonObject PaymentMethodDetails::toJson() const
{
    return recordObject(*this);
}

Outcome Outcome::fromJson(const json::Value& value)
{
    const json::Object o(value);
    Outcome r;
    r.riskLevel = o.optional<QString>("risk_level"_L1);
    r.riskScore = o.optional<qint64>("risk_score"_L1);
    r.type = o.optional<QString>("type"_L1);
    return r;
}

void Outcome::writeJson(JsonText& out) const
{
    out.beginObject();
    out.field("risk_level"_L1, riskLevel).field("risk_score"_L1, riskScore).field("type"_L1, type);
    out.endObject();
}

QJsonObject Outcome::toJson() const
{
    return recordObject(*this);
}

StripeCharge StripeCharge::fromJson(const json::Value& value)
{
    const json::Object o(value);
    StripeCharge r;
    r.id = o.required<QString>("id"_L1);
    r.amount = o.required<qint64>("amount"_L1);
    r.amountRefunded = o.required<qint64>("amount_refunded"_L1);
    r.currency = o.required<QString>("currency"_L1);
    r.status = o.required<QString>("status"_L1);
    r.customer = o.optional<QString>("customer"_L1);
    r.description = o.optional<QString>("description"_L1);
    r.failureCode = o.optional<QString>("failure_code"_L1);
    r.failureMessage = o.optional<QString>("failure_message"_L1);
    r.disputed = o.optional<bool>("disputed"_L1);
    r.refunded = o.optional<bool>("refunded"_L1);
    r.receiptUrl = o.optional<QString>("receipt_url"_L1);
    r.invoice = o.optional<QString>("invoice"_L1);
    r.created = o.required<qint64>("created"_L1);
    r.billingDetails = o.optional<BillingDetails>("billing_details"_L1);
    r.paymentMethodDetails = o.optional<PaymentMethodDetails>("payment_method_details"_L1);
    r.outcome = o.optional<Outcome>("outcome"_L1);
    return r;
}

void StripeCharge::writeJson(JsonText& out) const
{
    out.beginObject();
    out.field("id"_L1, id).field("amount"_L1, amount).field("amount_refunded"_L1, amountRefunded);
    out.field("currency"_L1, currency).field("status"_L1, status).field("customer"_L1, customer);
    out.field("description"_L1, description).field("failure_code"_L1, failureCode).field("failure_message"_L1, failureMessage);
    out.field("disputed"_L1, disputed).field("refunded"_L1, refunded).field("receipt_url"_L1, receiptUrl);
    out.field("invoice"_L1, invoice).field("created"_L1, created).field("billing_details"_L1, billingDetails);
    out.field("payment_method_details"_L1, paymentMethodDetails).field("outcome"_L1, outcome);
    out.endObject();
}

QJsonObject StripeCharge::toJson() const
{
    return recordObject(*this);
}

SubscriptionItem::Price::Recurring SubscriptionItem::Price::Recurring::fromJson(const json::Value& value)
{
    const json::Object o(value);
    Recurring r;
    r.interval = o.required<QString>("interval"_L1);
    r.intervalCount = o.required<qint64>("interval_count"_L1);
    r.usageType = o.optional<QString>("usage_type"_L1);
    return r;
}

void SubscriptionItem::Price::Recurring::writeJson(JsonText& out) const
{
    out.beginObject();
    out.field("interval"_L1, interval).field("interval_count"_L1, intervalCount).field("usage_type"_L1, usageType);
    out.endObject();
}

QJsonObject SubscriptionItem::Price::Recurring::toJson() const
{
    return recordObject(*this);
}

SubscriptionItem::Price SubscriptionItem::Price::fromJson(const json::Value& value)
{
    const json::Object o(value);
    Price r;
    r.id = o.required<QString>("id"_L1);
    r.unitAmount = o.optional<qint64>("unit_amount"_L1);
    r.currency = o.required<QString>("currency"_L1);
    r.recurring = o.optional<Recurring>("recurring"_L1);
    r.product = o.optional<QString>("product"_L1);
    r.nickname = o.optional<QString>("nickname"_L1);
    return r;
}

void SubscriptionItem::Price::writeJson(JsonText& out) const
{
    out.beginObject();
    out.field("id"_L1, id).field("unit_amount"_L1, unitAmount).field("currency"_L1, currency);
    out.field("recurring"_L1, recurring).field("product"_L1, product).field("nickname"_L1, nickname);
    out.endObject();
}

QJsonObject SubscriptionItem::Price::toJson() const
{
    return recordObject(*this);
}

SubscriptionItem SubscriptionItem::fromJson(const json::Value& value)
{
    const json::Object o(value);
    SubscriptionItem r;
    r.id = o.required<QString>("id"_L1);
    r.price = o.required<Price>("price"_L1);
    r.quantity = o.required<qint64>("quantity"_L1);
    return r;
}

void SubscriptionItem::writeJson(JsonText& out) const
{
    out.beginObject();
    out.field("id"_L1, id).field("price"_L1, price).field("quantity"_L1, quantity);
    out.endObject();
}

QJsonObject SubscriptionItem::toJson() const
{
    return recordObject(*this);
}

StripeSubscription StripeSubscription::fromJson(const json::Value& value)
{
    const json::Object o(value);
    StripeSubscription r;
    r.id = o.required<QString>("id"_L1);
    r.status = o.required<QString>("status"_L1);
    r.customer = o.required<QString>("customer"_L1);
    r.currentPeriodStart = o.required<qint64>("current_period_start"_L1);
    r.currentPeriodEnd = o.required<qint64>("current_period_end"_L1);
    r.cancelAtPeriodEnd = o.required<bool>("cancel_at_period_end"_L1);
    r.canceledAt = o.optional<qint64>("canceled_at"_L1);
    r.trialEnd = o.optional<qint64>("trial_end"_L1);
    r.trialStart = o.optional<qint64>("trial_start"_L1);
    r.created = o.required<qint64>("created"_L1);
    r.items = o.required<StripeList<SubscriptionItem>>("items"_L1);
    return r;
}

void StripeSubscription::writeJson(JsonText& out) const
{
    out.beginObject();
    out.field("id"_L1, id).field("status"_L1, status).field("customer"_L1, customer);
    out.field("current_period_start"_L1, currentPeriodStart).field("current_period_end"_L1, currentPeriodEnd);
    out.field("cancel_at_period_end"_L1, cancelAtPeriodEnd).field("canceled_at"_L1, canceledAt);
    out.field("trial_end"_L1, trialEnd).field("trial_start"_L1, trialStart).field("created"_L1, created);
    out.field("items"_L1, items);
    out.endObject();
}

QJsonObject StripeSubscription::toJson() const
{
    return recordObject(*this);
}

StripeInvoice StripeInvoice::fromJson(const json::Value& value)
{
    const json::Object o(value);
    StripeInvoice r;
    r.id = o.required<QString>("id"_L1);
    r.number = o.optional<QString>("number"_L1);
    r.status = o.optional<QString>("status"_L1);
    r.amountDue = o.required<qint64>("amount_due"_L1);
    r.amountPaid = o.required<qint64>("amount_paid"_L1);
    r.amountRemaining = o.required<qint64>("amount_remaining"_L1);
    r.currency = o.required<QString>("currency"_L1);
    r.customerEmail = o.optional<QString>("customer_email"_L1);
    r.customerName = o.optional<QString>("customer_name"_L1);
    r.billingReason = o.optional<QString>("billing_reason"_L1);
    r.hostedInvoiceUrl = o.optional<QString>("hosted_invoice_url"_L1);
    r.attemptCount = o.required<qint64>("attempt_count"_L1);
    r.subscription = o.optional<QString>("subscription"_L1);
    r.created = o.required<qint64>("created"_L1);
    return r;
}

void StripeInvoice::writeJson(JsonText& out) const
{
    out.beginObject();
    out.field("id"_L1, id).field("number"_L1, number).field("status"_L1, status).field("amount_due"_L1, amountDue);
    out.field("amount_paid"_L1, amountPaid).field("amount_remaining"_L1, amountRemaining).field("currency"_L1, currency);
    out.field("customer_email"_L1, customerEmail).field("customer_name"_L1, customerName);
    out.field("billing_reason"_L1, billingReason).field("hosted_invoice_url"_L1, hostedInvoiceUrl);
    out.field("attempt_count"_L1, attemptCount).field("subscription"_L1, subscription).field("created"_L1, created);
    out.endObject();
}

QJsonObject StripeInvoice::toJson() const
{
    return recordObject(*this);
}

EvidenceDetails EvidenceDetails::fromJson(const json::Value& value)
{
    const json::Object o(value);
    EvidenceDetails r;
    r.dueBy = o.optional<qint64>("due_by"_L1);
    r.hasEvidence = o.optional<bool>("has_evidence"_L1);
    r.pastDue = o.optional<bool>("past_due"_L1);
    r.submissionCount = o.optional<qint64>("submission_count"_L1);
    return r;
}

void EvidenceDetails::writeJson(JsonText& out) const
{
    out.beginObject();
    out.field("due_by"_L1, dueBy).field("has_evidence"_L1, hasEvidence).field("past_due"_L1, pastDue);
    out.field("submission_count"_L1, submissionCount);
    out.endObject();
}

QJsonObject EvidenceDetails::toJson() const
{
    return recordObject(*this);
}

StripeDispute StripeDispute::fromJson(const json::Value& value)
{
    const json::Object o(value);
    StripeDispute r;
    r.id = o.required<QString>("id"_L1);
    r.amount = o.required<qint64>("amount"_L1);
    r.currency = o.required<QString>("currency"_L1);
    r.charge = o.required<QString>("charge"_L1);
    r.reason = o.optional<QString>("reason"_L1);
    r.status = o.required<QString>("status"_L1);
    r.evidenceDetails = o.optional<EvidenceDetails>("evidence_details"_L1);
    r.created = o.required<qint64>("created"_L1);
    return r;
}

void StripeDispute::writeJson(JsonText& out) const
{
    out.beginObject();
    out.field("id"_L1, id).field("amount"_L1, amount).field("currency"_L1, currency).field("charge"_L1, charge);
    out.field("reason"_L1, reason).field("status"_L1, status).field("evidence_details"_L1, evidenceDetails);
    out.field("created"_L1, created);
    out.endObject();
}

QJsonObject StripeDispute::toJson() const
{
    return recordObject(*this);
}

StripePayout StripePayout::fromJson(const json::Value& value)
{
    const json::Object o(value);
    StripePayout r;
    r.id = o.required<QString>("id"_L1);
    r.amount = o.required<qint64>("amount"_L1);
    r.currency = o.required<QString>("currency"_L1);
    r.arrivalDate = o.required<qint64>("arrival_date"_L1);
    r.status = o.required<QString>("status"_L1);
    r.method = o.required<QString>("method"_L1);
    r.description = o.optional<QString>("description"_L1);
    r.failureCode = o.optional<QString>("failure_code"_L1);
    r.failureMessage = o.optional<QString>("failure_message"_L1);
    r.automatic = o.required<bool>("automatic"_L1);
    r.created = o.required<qint64>("created"_L1);
    return r;
}

void StripePayout::writeJson(JsonText& out) const
{
    out.beginObject();
    out.field("id"_L1, id).field("amount"_L1, amount).field("currency"_L1, currency).field("arrival_date"_L1, arrivalDate);
    out.field("status"_L1, status).field("method"_L1, method).field("description"_L1, description);
    out.field("failure_code"_L1, failureCode).field("failure_message"_L1, failureMessage);
    out.field("automatic"_L1, automatic).field("created"_L1, created);
    out.endObject();
}

QJsonObject StripePayout::toJson() const
{
    return recordObject(*this);
}

StripeRefund StripeRefund::fromJson(const json::Value& value)
{
    const json::Object o(value);
    StripeRefund r;
    r.id = o.required<QString>("id"_L1);
    r.amount = o.required<qint64>("amount"_L1);
    r.currency = o.required<QString>("currency"_L1);
    r.charge = o.optional<QString>("charge"_L1);
    r.reason = o.optional<QString>("reason"_L1);
    r.status = o.required<QString>("status"_L1);
    r.created = o.required<qint64>("created"_L1);
    return r;
}

void StripeRefund::writeJson(JsonText& out) const
{
    out.beginObject();
    out.field("id"_L1, id).field("amount"_L1, amount).field("currency"_L1, currency).field("charge"_L1, charge);
    out.field("reason"_L1, reason).field("status"_L1, status).field("created"_L1, created);
    out.endObject();
}

QJsonObject StripeRefund::toJson() const
{
    return recordObject(*this);
}

StripeProduct StripeProduct::fromJson(const json::Value& value)
{
    const json::Object o(value);
    StripeProduct r;
    r.id = o.required<QString>("id"_L1);
    r.name = o.required<QString>("name"_L1);
    r.description = o.optional<QString>("description"_L1);
    r.active = o.required<bool>("active"_L1);
    r.defaultPrice = o.optional<QString>("default_price"_L1);
    r.created = o.required<qint64>("created"_L1);
    return r;
}

void StripeProduct::writeJson(JsonText& out) const
{
    out.beginObject();
    out.field("id"_L1, id).field("name"_L1, name).field("description"_L1, description).field("active"_L1, active);
    out.field("default_price"_L1, defaultPrice).field("created"_L1, created);
    out.endObject();
}

QJsonObject StripeProduct::toJson() const
{
    return recordObject(*this);
}

StripePrice::Recurring StripePrice::Recurring::fromJson(const json::Value& value)
{
    const json::Object o(value);
    Recurring r;
    r.interval = o.required<QString>("interval"_L1);
    r.intervalCount = o.required<qint64>("interval_count"_L1);
    return r;
}

void StripePrice::Recurring::writeJson(JsonText& out) const
{
    out.beginObject();
    out.field("interval"_L1, interval).field("interval_count"_L1, intervalCount);
    out.endObject();
}

QJsonObject StripePrice::Recurring::toJson() const
{
    return recordObject(*this);
}

StripePrice StripePrice::fromJson(const json::Value& value)
{
    const json::Object o(value);
    StripePrice r;
    r.id = o.required<QString>("id"_L1);
    r.product = o.optional<QString>("product"_L1);
    r.active = o.required<bool>("active"_L1);
    r.currency = o.required<QString>("currency"_L1);
    r.unitAmount = o.optional<qint64>("unit_amount"_L1);
    r.type = o.required<QString>("type"_L1);
    r.billingScheme = o.optional<QString>("billing_scheme"_L1);
    r.nickname = o.optional<QString>("nickname"_L1);
    r.recurring = o.optional<Recurring>("recurring"_L1);
    return r;
}

void StripePrice::writeJson(JsonText& out) const
{
    out.beginObject();
    out.field("id"_L1, id).field("product"_L1, product).field("active"_L1, active).field("currency"_L1, currency);
    out.field("unit_amount"_L1, unitAmount).field("type"_L1, type).field("billing_scheme"_L1, billingScheme);
    out.field("nickname"_L1, nickname).field("recurring"_L1, recurring);
    out.endObject();
}

QJsonObject StripePrice::toJson() const
{
    return recordObject(*this);
}

StripeEvent StripeEvent::fromJson(const json::Value& value)
{
    const json::Object o(value);
    StripeEvent r;
    r.id = o.required<QString>("id"_L1);
    r.type = o.required<QString>("type"_L1);
    r.created = o.required<qint64>("created"_L1);
    r.livemode = o.required<bool>("livemode"_L1);
    r.pendingWebhooks = o.required<qint64>("pending_webhooks"_L1);
    return r;
}

void StripeEvent::writeJson(JsonText& out) const
{
    out.beginObject();
    out.field("id"_L1, id).field("type"_L1, type).field("created"_L1, created).field("livemode"_L1, livemode);
    out.field("pending_webhooks"_L1, pendingWebhooks);
    out.endObject();
}

QJsonObject StripeEvent::toJson() const
{
    return recordObject(*this);
}

StripeBalanceTransaction StripeBalanceTransaction::fromJson(const json::Value& value)
{
    const json::Object o(value);
    StripeBalanceTransaction r;
    r.id = o.required<QString>("id"_L1);
    r.amount = o.required<qint64>("amount"_L1);
    r.fee = o.required<qint64>("fee"_L1);
    r.net = o.required<qint64>("net"_L1);
    r.currency = o.required<QString>("currency"_L1);
    r.type = o.required<QString>("type"_L1);
    r.description = o.optional<QString>("description"_L1);
    r.reportingCategory = o.optional<QString>("reporting_category"_L1);
    r.availableOn = o.required<qint64>("available_on"_L1);
    r.created = o.required<qint64>("created"_L1);
    return r;
}

void StripeBalanceTransaction::writeJson(JsonText& out) const
{
    out.beginObject();
    out.field("id"_L1, id).field("amount"_L1, amount).field("fee"_L1, fee).field("net"_L1, net).field("currency"_L1, currency);
    out.field("type"_L1, type).field("description"_L1, description).field("reporting_category"_L1, reportingCategory);
    out.field("available_on"_L1, availableOn).field("created"_L1, created);
    out.endObject();
}

QJsonObject StripeBalanceTransaction::toJson() const
{
    return recordObject(*this);
}

StripeCustomer StripeCustomer::fromJson(const json::Value& value)
{
    const json::Object o(value);
    StripeCustomer r;
    r.id = o.required<QString>("id"_L1);
    r.email = o.optional<QString>("email"_L1);
    r.name = o.optional<QString>("name"_L1);
    r.delinquent = o.optional<bool>("delinquent"_L1);
    r.created = o.required<qint64>("created"_L1);
    return r;
}

void StripeCustomer::writeJson(JsonText& out) const
{
    out.beginObject();
    out.field("id"_L1, id).field("email"_L1, email).field("name"_L1, name).field("delinquent"_L1, delinquent);
    out.field("created"_L1, created);
    out.endObject();
}

QJsonObject StripeCustomer::toJson() const
{
    return recordObject(*this);
}

size_t qHash(const BillingDetails& value, size_t seed)
{
    return qHashMulti(seed, value.name.value_or(QString()), value.name.has_value(), value.email.value_or(QString()),
                      value.email.has_value());
}

size_t qHash(const CardDetails& value, size_t seed)
{
    return qHashMulti(seed, value.brand.value_or(QString()), value.last4.value_or(QString()),
                      value.expMonth.value_or(-1), value.expYear.value_or(-1), value.funding.value_or(QString()));
}

} // namespace pellory::stripe
