#include "integrations/stripe/screen/StripeDetailViewState.h"

#include "integrations/stripe/client/StripeService.h"

namespace pellory::stripe::screen {

std::shared_ptr<StripeDetailViewState> StripeDetailViewState::init()
{
    return init(StripeService::shared());
}

std::shared_ptr<StripeDetailViewState> StripeDetailViewState::init(StripeService& service)
{
    auto state = std::make_shared<StripeDetailViewState>();
    state->stripe = &service;
    return state;
}

void StripeDetailViewState::beginRefund(const StripeCharge& charge)
{
    refundTarget = charge;
    refundAmount.clear();
    refundReason = RefundReason::requestedByCustomer;
    refundResult.reset();
    showRefundSheet = true;
}

void StripeDetailViewState::beginAddPrice(const StripeProduct& product)
{
    priceTargetProduct = product;
    newPriceAmount.clear();
    newPriceCurrency = QStringLiteral("usd");
    newPriceInterval = PriceInterval::month;
    createPriceResult.reset();
    showCreatePriceSheet = true;
}

QCoro::Task<> StripeDetailViewState::sync(std::shared_ptr<StripeDetailViewState> state)
{
    if (QPointer<StripeService> stripe = state->stripe)
        co_await stripe->refreshAll();
}

QCoro::Task<> StripeDetailViewState::searchCharges(std::shared_ptr<StripeDetailViewState> state)
{
    QPointer<StripeService> stripe = state->stripe;
    if (!stripe)
        co_return;
    state->chargeSearchResults = co_await stripe->searchCharges(state->chargeSearchQuery);
}

QCoro::Task<> StripeDetailViewState::refreshEvents(std::shared_ptr<StripeDetailViewState> state)
{
    if (QPointer<StripeService> stripe = state->stripe)
        co_await stripe->fetchEvents();
}

QList<StripeSubscription> StripeDetailViewState::filteredSubscriptions() const
{
    QList<StripeSubscription> kept;
    if (!stripe)
        return kept;
    const QString status = stripeValue(subStatusFilter);
    for (const StripeSubscription& s : stripe->subscriptions())
        if (status.isEmpty() || s.status == status)
            kept.append(s);
    return kept;
}

QList<StripeInvoice> StripeDetailViewState::filteredInvoices() const
{
    QList<StripeInvoice> kept;
    if (!stripe)
        return kept;
    const QString status = stripeValue(invoiceStatusFilter);
    for (const StripeInvoice& i : stripe->invoices())
        if (status.isEmpty() || i.status.value_or(QString()) == status)
            kept.append(i);
    return kept;
}

QList<StripeEvent> StripeDetailViewState::filteredEvents() const
{
    QList<StripeEvent> kept;
    if (!stripe)
        return kept;
    const QString part = stripeValue(eventTypeFilter);
    for (const StripeEvent& e : stripe->events())
        if (part.isEmpty() || e.type.contains(part))
            kept.append(e);
    return kept;
}

} // namespace pellory::stripe::screen
