#include "integrations/stripe/client/StripeRecords.h"

using namespace Qt::StringLiterals;

namespace pellory::stripe {

StripeBalanceAmount StripeBalanceAmount::fromJson(const json::Value& value)
{
    const json::Object o(value);
    StripeBalanceAmount r;
    r.amount = o.required<qint64>("amount"_L1);
    r.currency = o.required<QString>("currency"_L1);
    return r;
}

QJsonObject StripeBalanceAmount::toJson() const
{
    json::ObjectWriter w;
    w.put("amount"_L1, amount).put("currency"_L1, currency);
    return w.take();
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

QJsonObject StripeBalance::toJson() const
{
    json::ObjectWriter w;
    w.put("available"_L1, available).put("pending"_L1, pending).put("livemode"_L1, livemode);
    return w.take();
}

BillingDetails BillingDetails::fromJson(const json::Value& value)
{
    const json::Object o(value);
    BillingDetails r;
    r.name = o.optional<QString>("name"_L1);
    r.email = o.optional<QString>("email"_L1);
    return r;
}

QJsonObject BillingDetails::toJson() const
{
    json::ObjectWriter w;
    w.put("name"_L1, name).put("email"_L1, email);
    return w.take();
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

QJsonObject CardDetails::toJson() const
{
    json::ObjectWriter w;
    w.put("brand"_L1, brand).put("last4"_L1, last4).put("exp_month"_L1, expMonth).put("exp_year"_L1, expYear);
    w.put("funding"_L1, funding);
    return w.take();
}

PaymentMethodDetails PaymentMethodDetails::fromJson(const json::Value& value)
{
    const json::Object o(value);
    PaymentMethodDetails r;
    r.type = o.optional<QString>("type"_L1);
    r.card = o.optional<CardDetails>("card"_L1);
    return r;
}

QJsonObject PaymentMethodDetails::toJson() const
{
    json::ObjectWriter w;
    w.put("type"_L1, type).put("card"_L1, card);
    return w.take();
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

QJsonObject Outcome::toJson() const
{
    json::ObjectWriter w;
    w.put("risk_level"_L1, riskLevel).put("risk_score"_L1, riskScore).put("type"_L1, type);
    return w.take();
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

QJsonObject StripeCharge::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id).put("amount"_L1, amount).put("amount_refunded"_L1, amountRefunded);
    w.put("currency"_L1, currency).put("status"_L1, status).put("customer"_L1, customer);
    w.put("description"_L1, description).put("failure_code"_L1, failureCode).put("failure_message"_L1, failureMessage);
    w.put("disputed"_L1, disputed).put("refunded"_L1, refunded).put("receipt_url"_L1, receiptUrl);
    w.put("invoice"_L1, invoice).put("created"_L1, created).put("billing_details"_L1, billingDetails);
    w.put("payment_method_details"_L1, paymentMethodDetails).put("outcome"_L1, outcome);
    return w.take();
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

QJsonObject SubscriptionItem::Price::Recurring::toJson() const
{
    json::ObjectWriter w;
    w.put("interval"_L1, interval).put("interval_count"_L1, intervalCount).put("usage_type"_L1, usageType);
    return w.take();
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

QJsonObject SubscriptionItem::Price::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id).put("unit_amount"_L1, unitAmount).put("currency"_L1, currency);
    w.put("recurring"_L1, recurring).put("product"_L1, product).put("nickname"_L1, nickname);
    return w.take();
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

QJsonObject SubscriptionItem::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id).put("price"_L1, price).put("quantity"_L1, quantity);
    return w.take();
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

QJsonObject StripeSubscription::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id).put("status"_L1, status).put("customer"_L1, customer);
    w.put("current_period_start"_L1, currentPeriodStart).put("current_period_end"_L1, currentPeriodEnd);
    w.put("cancel_at_period_end"_L1, cancelAtPeriodEnd).put("canceled_at"_L1, canceledAt);
    w.put("trial_end"_L1, trialEnd).put("trial_start"_L1, trialStart).put("created"_L1, created);
    w.put("items"_L1, items);
    return w.take();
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

QJsonObject StripeInvoice::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id).put("number"_L1, number).put("status"_L1, status).put("amount_due"_L1, amountDue);
    w.put("amount_paid"_L1, amountPaid).put("amount_remaining"_L1, amountRemaining).put("currency"_L1, currency);
    w.put("customer_email"_L1, customerEmail).put("customer_name"_L1, customerName);
    w.put("billing_reason"_L1, billingReason).put("hosted_invoice_url"_L1, hostedInvoiceUrl);
    w.put("attempt_count"_L1, attemptCount).put("subscription"_L1, subscription).put("created"_L1, created);
    return w.take();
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

QJsonObject EvidenceDetails::toJson() const
{
    json::ObjectWriter w;
    w.put("due_by"_L1, dueBy).put("has_evidence"_L1, hasEvidence).put("past_due"_L1, pastDue);
    w.put("submission_count"_L1, submissionCount);
    return w.take();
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

QJsonObject StripeDispute::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id).put("amount"_L1, amount).put("currency"_L1, currency).put("charge"_L1, charge);
    w.put("reason"_L1, reason).put("status"_L1, status).put("evidence_details"_L1, evidenceDetails);
    w.put("created"_L1, created);
    return w.take();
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

QJsonObject StripePayout::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id).put("amount"_L1, amount).put("currency"_L1, currency).put("arrival_date"_L1, arrivalDate);
    w.put("status"_L1, status).put("method"_L1, method).put("description"_L1, description);
    w.put("failure_code"_L1, failureCode).put("failure_message"_L1, failureMessage);
    w.put("automatic"_L1, automatic).put("created"_L1, created);
    return w.take();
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

QJsonObject StripeRefund::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id).put("amount"_L1, amount).put("currency"_L1, currency).put("charge"_L1, charge);
    w.put("reason"_L1, reason).put("status"_L1, status).put("created"_L1, created);
    return w.take();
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

QJsonObject StripeProduct::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id).put("name"_L1, name).put("description"_L1, description).put("active"_L1, active);
    w.put("default_price"_L1, defaultPrice).put("created"_L1, created);
    return w.take();
}

StripePrice::Recurring StripePrice::Recurring::fromJson(const json::Value& value)
{
    const json::Object o(value);
    Recurring r;
    r.interval = o.required<QString>("interval"_L1);
    r.intervalCount = o.required<qint64>("interval_count"_L1);
    return r;
}

QJsonObject StripePrice::Recurring::toJson() const
{
    json::ObjectWriter w;
    w.put("interval"_L1, interval).put("interval_count"_L1, intervalCount);
    return w.take();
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

QJsonObject StripePrice::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id).put("product"_L1, product).put("active"_L1, active).put("currency"_L1, currency);
    w.put("unit_amount"_L1, unitAmount).put("type"_L1, type).put("billing_scheme"_L1, billingScheme);
    w.put("nickname"_L1, nickname).put("recurring"_L1, recurring);
    return w.take();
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

QJsonObject StripeEvent::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id).put("type"_L1, type).put("created"_L1, created).put("livemode"_L1, livemode);
    w.put("pending_webhooks"_L1, pendingWebhooks);
    return w.take();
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

QJsonObject StripeBalanceTransaction::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id).put("amount"_L1, amount).put("fee"_L1, fee).put("net"_L1, net).put("currency"_L1, currency);
    w.put("type"_L1, type).put("description"_L1, description).put("reporting_category"_L1, reportingCategory);
    w.put("available_on"_L1, availableOn).put("created"_L1, created);
    return w.take();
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

QJsonObject StripeCustomer::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id).put("email"_L1, email).put("name"_L1, name).put("delinquent"_L1, delinquent);
    w.put("created"_L1, created);
    return w.take();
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
