#include "integrations/stripe/screen/StripeScreenEnums.h"

using namespace Qt::StringLiterals;

namespace pellory::stripe::screen {

QString rawValue(StripeTab value)
{
    switch (value) {
    case StripeTab::overview: return u"Overview"_s;
    case StripeTab::charges: return u"Charges"_s;
    case StripeTab::subscriptions: return u"Subscriptions"_s;
    case StripeTab::invoices: return u"Invoices"_s;
    case StripeTab::products: return u"Products"_s;
    case StripeTab::events: return u"Events"_s;
    }
    return {};
}

QString rawValue(RefundReason value)
{
    switch (value) {
    case RefundReason::duplicate: return u"duplicate"_s;
    case RefundReason::fraudulent: return u"fraudulent"_s;
    case RefundReason::requestedByCustomer: return u"requested_by_customer"_s;
    }
    return {};
}

QString rawValue(SubStatusFilter value)
{
    switch (value) {
    case SubStatusFilter::all: return u"All"_s;
    case SubStatusFilter::active: return u"Active"_s;
    case SubStatusFilter::trialing: return u"Trialing"_s;
    case SubStatusFilter::pastDue: return u"Past Due"_s;
    case SubStatusFilter::canceled: return u"Canceled"_s;
    }
    return {};
}

QString rawValue(InvoiceStatusFilter value)
{
    switch (value) {
    case InvoiceStatusFilter::all: return u"All"_s;
    case InvoiceStatusFilter::open: return u"Open"_s;
    case InvoiceStatusFilter::paid: return u"Paid"_s;
    case InvoiceStatusFilter::uncollectible: return u"Uncollectible"_s;
    }
    return {};
}

QString rawValue(EventTypeFilter value)
{
    switch (value) {
    case EventTypeFilter::all: return u"All"_s;
    case EventTypeFilter::charges: return u"Charges"_s;
    case EventTypeFilter::subscriptions: return u"Subscriptions"_s;
    case EventTypeFilter::invoices: return u"Invoices"_s;
    case EventTypeFilter::customers: return u"Customers"_s;
    case EventTypeFilter::payouts: return u"Payouts"_s;
    case EventTypeFilter::disputes: return u"Disputes"_s;
    }
    return {};
}

QString rawValue(PriceInterval value)
{
    switch (value) {
    case PriceInterval::month: return u"month"_s;
    case PriceInterval::year: return u"year"_s;
    case PriceInterval::week: return u"week"_s;
    case PriceInterval::day: return u"day"_s;
    }
    return {};
}

QString label(RefundReason value)
{
    switch (value) {
    case RefundReason::duplicate: return u"Duplicate"_s;
    case RefundReason::fraudulent: return u"Fraudulent"_s;
    case RefundReason::requestedByCustomer: return u"Requested by Customer"_s;
    }
    return {};
}

QString label(PriceInterval value)
{
    const QString raw = rawValue(value);
    return raw.left(1).toUpper() + raw.mid(1);
}

QString stripeValue(SubStatusFilter value)
{
    switch (value) {
    case SubStatusFilter::all: return {};
    case SubStatusFilter::active: return u"active"_s;
    case SubStatusFilter::trialing: return u"trialing"_s;
    case SubStatusFilter::pastDue: return u"past_due"_s;
    case SubStatusFilter::canceled: return u"canceled"_s;
    }
    return {};
}

QString stripeValue(InvoiceStatusFilter value)
{
    return value == InvoiceStatusFilter::all ? QString() : rawValue(value).toLower();
}

QString stripeValue(EventTypeFilter value)
{
    switch (value) {
    case EventTypeFilter::all: return {};
    case EventTypeFilter::charges: return u"charge"_s;
    case EventTypeFilter::subscriptions: return u"subscription"_s;
    case EventTypeFilter::invoices: return u"invoice"_s;
    case EventTypeFilter::customers: return u"customer"_s;
    case EventTypeFilter::payouts: return u"payout"_s;
    case EventTypeFilter::disputes: return u"dispute"_s;
    }
    return {};
}

namespace {

template <class E, std::size_t N>
std::optional<E> find(const std::array<E, N>& all, QStringView raw)
{
    for (const E value : all)
        if (rawValue(value) == raw)
            return value;
    return std::nullopt;
}

} // namespace

template <>
std::optional<StripeTab> fromRawValue<StripeTab>(QStringView raw) { return find(allTabs, raw); }
template <>
std::optional<RefundReason> fromRawValue<RefundReason>(QStringView raw) { return find(allRefundReasons, raw); }
template <>
std::optional<SubStatusFilter> fromRawValue<SubStatusFilter>(QStringView raw) { return find(allSubStatusFilters, raw); }
template <>
std::optional<InvoiceStatusFilter> fromRawValue<InvoiceStatusFilter>(QStringView raw)
{
    return find(allInvoiceStatusFilters, raw);
}
template <>
std::optional<EventTypeFilter> fromRawValue<EventTypeFilter>(QStringView raw) { return find(allEventTypeFilters, raw); }
template <>
std::optional<PriceInterval> fromRawValue<PriceInterval>(QStringView raw) { return find(allPriceIntervals, raw); }

} // namespace pellory::stripe::screen
