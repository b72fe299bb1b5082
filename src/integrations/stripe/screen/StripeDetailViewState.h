#pragma once

// The view state of the Stripe screen: tab, charge search, filters, the four
// sheets with their typed values, and the entry points its controls start.
// The screen's body (a later piece of work) binds to it.

#include "integrations/stripe/client/StripeRecords.h"
#include "integrations/stripe/screen/StripeScreenEnums.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

namespace pellory::stripe {
class StripeService;
}

namespace pellory::stripe::screen {

struct StripeDetailViewState {
    QPointer<StripeService> stripe;
    StripeTab selectedTab = StripeTab::overview;
    QString chargeSearchQuery;
    std::optional<QList<StripeCharge>> chargeSearchResults;
    bool showRefundSheet = false;
    std::optional<StripeCharge> refundTarget;
    QString refundAmount;
    RefundReason refundReason = RefundReason::requestedByCustomer;
    bool refundInProgress = false;
    std::optional<QString> refundResult;
    SubStatusFilter subStatusFilter = SubStatusFilter::all;
    InvoiceStatusFilter invoiceStatusFilter = InvoiceStatusFilter::all;
    bool showCreateInvoiceSheet = false;
    QString newInvoiceCustomerId;
    bool newInvoiceAutoAdvance = true;
    bool createInvoiceInProgress = false;
    std::optional<QString> createInvoiceResult;
    bool showCreateProductSheet = false;
    QString newProductName;
    QString newProductDescription;
    bool createProductInProgress = false;
    std::optional<QString> createProductResult;
    bool showCreatePriceSheet = false;
    std::optional<StripeProduct> priceTargetProduct;
    QString newPriceAmount;
    QString newPriceCurrency = QStringLiteral("usd");
    PriceInterval newPriceInterval = PriceInterval::month;
    bool createPriceInProgress = false;
    std::optional<QString> createPriceResult;
    EventTypeFilter eventTypeFilter = EventTypeFilter::all;

    // A new screen's state over the shared client; starts no request.
    [[nodiscard]] static std::shared_ptr<StripeDetailViewState> init();
    [[nodiscard]] static std::shared_ptr<StripeDetailViewState> init(StripeService& service);

    // A charge row's refund button: the refund sheet for `charge`, fields reset.
    void beginRefund(const StripeCharge& charge);
    // A product card's "Add Price": the price sheet for `product`, fields reset.
    void beginAddPrice(const StripeProduct& product);
    void openCreateInvoice() { showCreateInvoiceSheet = true; }
    void openCreateProduct() { showCreateProductSheet = true; }
    void cancelRefund() { showRefundSheet = false; }
    void cancelCreateInvoice() { showCreateInvoiceSheet = false; }
    void cancelCreateProduct() { showCreateProductSheet = false; }
    void cancelCreatePrice() { showCreatePriceSheet = false; }

    // The screen is shown, or "Sync": a full refresh.
    static QCoro::Task<> sync(std::shared_ptr<StripeDetailViewState> state);
    // The charge search field was submitted.
    static QCoro::Task<> searchCharges(std::shared_ptr<StripeDetailViewState> state);
    // The events tab's "Refresh".
    static QCoro::Task<> refreshEvents(std::shared_ptr<StripeDetailViewState> state);

    // The lists a tab keeps under its filter.
    [[nodiscard]] QList<StripeSubscription> filteredSubscriptions() const;
    [[nodiscard]] QList<StripeInvoice> filteredInvoices() const;
    [[nodiscard]] QList<StripeEvent> filteredEvents() const;
};

} // namespace pellory::stripe::screen
