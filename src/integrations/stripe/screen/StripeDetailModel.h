#pragma once

// The Stripe screen's frame for QML: which of the not-connected, first-load
// and data states shows, the header's progress and "Synced" text, the error
// banner, the tab, and one full refresh each time the screen appears or
// "Sync" is pressed. The view state it owns outlives any sheet.

#include "core/async/TaskHandle.h"
#include "integrations/stripe/screen/StripeDetailViewState.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace pellory::stripe::screen {

class StripeDetailModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // True while the screen is shown; each change to true starts one refresh.
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    // "notConnected", "firstLoad" or "data".
    Q_PROPERTY(QString contentState READ contentState NOTIFY changed)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    // "Synced 5 minutes ago"; empty before the first refresh.
    Q_PROPERTY(QString syncedText READ syncedText NOTIFY changed)
    // The banner's text; empty for no banner (only the data state has one).
    Q_PROPERTY(QString bannerText READ bannerText NOTIFY changed)
    Q_PROPERTY(QString selectedTab READ selectedTab WRITE setSelectedTab NOTIFY selectedTabChanged)
    Q_PROPERTY(QVariantList tabs READ tabs CONSTANT)
    // The overview tab, each [{label, value, icon, tone}] where a list.
    Q_PROPERTY(QVariantList headlineCards READ headlineCards NOTIFY figuresChanged)
    Q_PROPERTY(QVariantList riskCounters READ riskCounters NOTIFY figuresChanged)
    Q_PROPERTY(QVariantList balanceCards READ balanceCards NOTIFY figuresChanged)
    Q_PROPERTY(int healthScore READ healthScore NOTIFY figuresChanged)
    Q_PROPERTY(QString healthTone READ healthTone NOTIFY figuresChanged)
    Q_PROPERTY(QString healthLabel READ healthLabel NOTIFY figuresChanged)
    // [{x: milliseconds since 1970, y: dollars}] oldest first.
    Q_PROPERTY(QVariantList revenuePoints READ revenuePoints NOTIFY figuresChanged)
    // The charges tab.
    Q_PROPERTY(QString chargeSearchQuery READ chargeSearchQuery WRITE setChargeSearchQuery NOTIFY chargesViewChanged)
    Q_PROPERTY(bool searchActive READ searchActive NOTIFY chargesViewChanged)
    Q_PROPERTY(bool isLoadingCharges READ isLoadingCharges NOTIFY chargesViewChanged)
    Q_PROPERTY(QVariantList chargeRows READ chargeRows NOTIFY chargesViewChanged)
    // The subscriptions and invoices tabs; a filter is its chip's text.
    Q_PROPERTY(QString subStatusFilter READ subStatusFilter WRITE setSubStatusFilter NOTIFY listsChanged)
    Q_PROPERTY(QStringList subStatusFilters READ subStatusFilters CONSTANT)
    Q_PROPERTY(QVariantList subscriptionRows READ subscriptionRows NOTIFY listsChanged)
    Q_PROPERTY(bool isLoadingSubscriptions READ isLoadingSubscriptions NOTIFY listsChanged)
    // The summary card's "<n> active", "<n> trialing", "<n> past due".
    Q_PROPERTY(int activeSubscriptions READ activeSubscriptions NOTIFY figuresChanged)
    Q_PROPERTY(int trialingSubscriptions READ trialingSubscriptions NOTIFY figuresChanged)
    Q_PROPERTY(int pastDueSubscriptions READ pastDueSubscriptions NOTIFY figuresChanged)
    Q_PROPERTY(QString invoiceStatusFilter READ invoiceStatusFilter WRITE setInvoiceStatusFilter NOTIFY listsChanged)
    Q_PROPERTY(QStringList invoiceStatusFilters READ invoiceStatusFilters CONSTANT)
    Q_PROPERTY(QVariantList invoiceRows READ invoiceRows NOTIFY listsChanged)
    Q_PROPERTY(bool isLoadingInvoices READ isLoadingInvoices NOTIFY listsChanged)
    // The products and events tabs. Plan distribution: [{id, name, count, caption}].
    Q_PROPERTY(QVariantList planDistribution READ planDistribution NOTIFY listsChanged)
    Q_PROPERTY(int planChartHeight READ planChartHeight NOTIFY listsChanged)
    Q_PROPERTY(QString productsSubtitle READ productsSubtitle NOTIFY listsChanged)
    Q_PROPERTY(QVariantList productCards READ productCards NOTIFY listsChanged)
    Q_PROPERTY(bool isLoadingProducts READ isLoadingProducts NOTIFY listsChanged)
    Q_PROPERTY(QString eventTypeFilter READ eventTypeFilter WRITE setEventTypeFilter NOTIFY listsChanged)
    Q_PROPERTY(QStringList eventTypeFilters READ eventTypeFilters CONSTANT)
    Q_PROPERTY(QVariantList eventRows READ eventRows NOTIFY listsChanged)
    Q_PROPERTY(bool isLoadingEvents READ isLoadingEvents NOTIFY listsChanged)

    // The refund sheet. `refundCharge` is {id, amount} of the charge, empty for none.
    Q_PROPERTY(bool showRefundSheet READ showRefundSheet WRITE setShowRefundSheet NOTIFY sheetsChanged)
    Q_PROPERTY(QVariantMap refundCharge READ refundCharge NOTIFY sheetsChanged)
    Q_PROPERTY(QString refundAmount READ refundAmount WRITE setRefundAmount NOTIFY sheetsChanged)
    Q_PROPERTY(QString refundReason READ refundReason WRITE setRefundReason NOTIFY sheetsChanged)
    Q_PROPERTY(QVariantList refundReasons READ refundReasons CONSTANT)
    Q_PROPERTY(bool refundInProgress READ refundInProgress NOTIFY sheetsChanged)
    Q_PROPERTY(QString refundResult READ refundResult NOTIFY sheetsChanged)
    Q_PROPERTY(QString refundConfirmMessage READ refundConfirmMessage NOTIFY sheetsChanged)
    // The create-invoice sheet.
    Q_PROPERTY(bool showCreateInvoiceSheet READ showCreateInvoiceSheet WRITE setShowCreateInvoiceSheet NOTIFY sheetsChanged)
    Q_PROPERTY(QString newInvoiceCustomerId READ newInvoiceCustomerId WRITE setNewInvoiceCustomerId NOTIFY sheetsChanged)
    Q_PROPERTY(bool newInvoiceAutoAdvance READ newInvoiceAutoAdvance WRITE setNewInvoiceAutoAdvance NOTIFY sheetsChanged)
    Q_PROPERTY(bool createInvoiceInProgress READ createInvoiceInProgress NOTIFY sheetsChanged)
    Q_PROPERTY(QString createInvoiceResult READ createInvoiceResult NOTIFY sheetsChanged)
    // The create-product sheet.
    Q_PROPERTY(bool showCreateProductSheet READ showCreateProductSheet WRITE setShowCreateProductSheet NOTIFY sheetsChanged)
    Q_PROPERTY(QString newProductName READ newProductName WRITE setNewProductName NOTIFY sheetsChanged)
    Q_PROPERTY(QString newProductDescription READ newProductDescription WRITE setNewProductDescription NOTIFY sheetsChanged)
    Q_PROPERTY(bool createProductInProgress READ createProductInProgress NOTIFY sheetsChanged)
    Q_PROPERTY(QString createProductResult READ createProductResult NOTIFY sheetsChanged)
    // The create-price sheet; `priceTargetName` is empty without a product.
    Q_PROPERTY(bool showCreatePriceSheet READ showCreatePriceSheet WRITE setShowCreatePriceSheet NOTIFY sheetsChanged)
    Q_PROPERTY(bool hasPriceTarget READ hasPriceTarget NOTIFY sheetsChanged)
    Q_PROPERTY(QString priceTargetName READ priceTargetName NOTIFY sheetsChanged)
    Q_PROPERTY(QString newPriceAmount READ newPriceAmount WRITE setNewPriceAmount NOTIFY sheetsChanged)
    Q_PROPERTY(QString newPriceCurrency READ newPriceCurrency WRITE setNewPriceCurrency NOTIFY sheetsChanged)
    Q_PROPERTY(QString newPriceInterval READ newPriceInterval WRITE setNewPriceInterval NOTIFY sheetsChanged)
    Q_PROPERTY(QVariantList priceIntervals READ priceIntervals CONSTANT)
    Q_PROPERTY(bool createPriceInProgress READ createPriceInProgress NOTIFY sheetsChanged)
    Q_PROPERTY(QString createPriceResult READ createPriceResult NOTIFY sheetsChanged)

public:
    // Over the shared client.
    explicit StripeDetailModel(QObject* parent = nullptr);
    explicit StripeDetailModel(StripeService& service, QObject* parent = nullptr);

    [[nodiscard]] const std::shared_ptr<StripeDetailViewState>& state() const { return m_state; }

    [[nodiscard]] bool active() const { return m_active; }
    void setActive(bool active);
    [[nodiscard]] QString contentState() const;
    [[nodiscard]] bool isLoading() const;
    [[nodiscard]] QString syncedText() const;
    [[nodiscard]] QString bannerText() const;
    [[nodiscard]] QString selectedTab() const;
    void setSelectedTab(const QString& raw);
    // [{value, label}] in tab-bar order.
    [[nodiscard]] static QVariantList tabs();

    [[nodiscard]] QVariantList headlineCards() const;
    [[nodiscard]] QVariantList riskCounters() const;
    [[nodiscard]] QVariantList balanceCards() const;
    [[nodiscard]] int healthScore() const;
    // 80 and up "Healthy", 50 and up "Needs Attention", else "At Risk".
    [[nodiscard]] static QString healthToneOf(int overall);
    [[nodiscard]] static QString healthLabelOf(int overall);
    [[nodiscard]] QString healthTone() const { return healthToneOf(healthScore()); }
    [[nodiscard]] QString healthLabel() const { return healthLabelOf(healthScore()); }
    [[nodiscard]] QVariantList revenuePoints() const;
    // Money in dollars whatever the account's currency: "$12.3k", "$-15.00".
    [[nodiscard]] static QString money(qint64 minorUnits);

    [[nodiscard]] QString chargeSearchQuery() const { return m_state->chargeSearchQuery; }
    void setChargeSearchQuery(const QString& query);
    [[nodiscard]] bool searchActive() const { return m_state->chargeSearchResults.has_value(); }
    [[nodiscard]] bool isLoadingCharges() const;
    // The search results while a search is active, else the client's charges:
    // the rows' content with each charge's id.
    [[nodiscard]] QVariantList chargeRows() const;
    // Return in the search field: searches the query as typed. A newer search
    // or a clear drops the one running; its result never shows.
    Q_INVOKABLE void submitSearch();
    Q_INVOKABLE void clearSearch();
    // A row's refund control: the refund sheet for that charge, fields reset.
    Q_INVOKABLE void startRefund(const QString& chargeId);

    // "Sync": one more full refresh, whatever runs already.
    Q_INVOKABLE void sync();

    // ---- subscriptions and invoices ----
    [[nodiscard]] QString subStatusFilter() const { return rawValue(m_state->subStatusFilter); }
    void setSubStatusFilter(const QString& raw);
    [[nodiscard]] static QStringList subStatusFilters();
    // The filtered subscriptions' row content with each one's id.
    [[nodiscard]] QVariantList subscriptionRows() const;
    [[nodiscard]] bool isLoadingSubscriptions() const;
    [[nodiscard]] int activeSubscriptions() const;
    [[nodiscard]] int trialingSubscriptions() const;
    [[nodiscard]] int pastDueSubscriptions() const;
    [[nodiscard]] QString invoiceStatusFilter() const { return rawValue(m_state->invoiceStatusFilter); }
    void setInvoiceStatusFilter(const QString& raw);
    [[nodiscard]] static QStringList invoiceStatusFilters();
    [[nodiscard]] QVariantList invoiceRows() const;
    [[nodiscard]] bool isLoadingInvoices() const;
    // "Create Invoice": from the tab's header with the form reset, from the
    // empty state with it as it was left.
    Q_INVOKABLE void newInvoice(bool resetForm);

    // ---- products and events ----
    [[nodiscard]] QVariantList planDistribution() const;
    // 40 per product on the chart, at least 80.
    [[nodiscard]] int planChartHeight() const;
    [[nodiscard]] QString productsSubtitle() const;
    // Each product's card content with its id and the prices naming it.
    [[nodiscard]] QVariantList productCards() const;
    [[nodiscard]] bool isLoadingProducts() const;
    [[nodiscard]] QString eventTypeFilter() const { return rawValue(m_state->eventTypeFilter); }
    void setEventTypeFilter(const QString& raw);
    [[nodiscard]] static QStringList eventTypeFilters();
    [[nodiscard]] QVariantList eventRows() const;
    [[nodiscard]] bool isLoadingEvents() const;
    // "New Product": from the header with the form reset, from the empty state as left.
    Q_INVOKABLE void newProduct(bool resetForm);
    // A product card's "Add Price": the price sheet for it, fields reset.
    Q_INVOKABLE void addPrice(const QString& productId);
    // The events tab's "Refresh": one events load, whatever runs already.
    Q_INVOKABLE void refreshEvents();

    // ---- the refund sheet ----
    [[nodiscard]] bool showRefundSheet() const { return m_state->showRefundSheet; }
    void setShowRefundSheet(bool shown) { setSheetField(m_state->showRefundSheet, shown); }
    [[nodiscard]] QVariantMap refundCharge() const;
    [[nodiscard]] QString refundAmount() const { return m_state->refundAmount; }
    void setRefundAmount(const QString& text) { setSheetField(m_state->refundAmount, text); }
    [[nodiscard]] QString refundReason() const { return rawValue(m_state->refundReason); }
    void setRefundReason(const QString& raw);
    // [{value, label}] in the picker's order.
    [[nodiscard]] static QVariantList refundReasons();
    [[nodiscard]] bool refundInProgress() const { return m_state->refundInProgress; }
    [[nodiscard]] QString refundResult() const { return m_state->refundResult.value_or(QString()); }
    [[nodiscard]] QString refundConfirmMessage() const;
    // The amount a refund sends: none for a blank field (the full charge), or
    // an optional "+" and digits from 1 to the charge's amount; anything else
    // is refused.
    [[nodiscard]] static std::optional<std::optional<qint64>> refundAmountCents(const QString& text, qint64 chargeAmount);
    // "Issue Refund": true when the typed amount may go on to the
    // confirmation; otherwise the refusal is the result line and nothing is
    // sent. False while a refund runs.
    Q_INVOKABLE bool checkRefund();
    // The confirmation's "Refund": one refund request, then the charges
    // reload. A second press while one runs sends nothing.
    Q_INVOKABLE void issueRefund();

    // ---- the create sheets ----
    [[nodiscard]] bool showCreateInvoiceSheet() const { return m_state->showCreateInvoiceSheet; }
    void setShowCreateInvoiceSheet(bool shown) { setSheetField(m_state->showCreateInvoiceSheet, shown); }
    [[nodiscard]] QString newInvoiceCustomerId() const { return m_state->newInvoiceCustomerId; }
    void setNewInvoiceCustomerId(const QString& text) { setSheetField(m_state->newInvoiceCustomerId, text); }
    [[nodiscard]] bool newInvoiceAutoAdvance() const { return m_state->newInvoiceAutoAdvance; }
    void setNewInvoiceAutoAdvance(bool on) { setSheetField(m_state->newInvoiceAutoAdvance, on); }
    [[nodiscard]] bool createInvoiceInProgress() const { return m_state->createInvoiceInProgress; }
    [[nodiscard]] QString createInvoiceResult() const { return m_state->createInvoiceResult.value_or(QString()); }
    [[nodiscard]] bool showCreateProductSheet() const { return m_state->showCreateProductSheet; }
    void setShowCreateProductSheet(bool shown) { setSheetField(m_state->showCreateProductSheet, shown); }
    [[nodiscard]] QString newProductName() const { return m_state->newProductName; }
    void setNewProductName(const QString& text) { setSheetField(m_state->newProductName, text); }
    [[nodiscard]] QString newProductDescription() const { return m_state->newProductDescription; }
    void setNewProductDescription(const QString& text) { setSheetField(m_state->newProductDescription, text); }
    [[nodiscard]] bool createProductInProgress() const { return m_state->createProductInProgress; }
    [[nodiscard]] QString createProductResult() const { return m_state->createProductResult.value_or(QString()); }
    [[nodiscard]] bool showCreatePriceSheet() const { return m_state->showCreatePriceSheet; }
    void setShowCreatePriceSheet(bool shown) { setSheetField(m_state->showCreatePriceSheet, shown); }
    [[nodiscard]] bool hasPriceTarget() const { return m_state->priceTargetProduct.has_value(); }
    [[nodiscard]] QString priceTargetName() const;
    [[nodiscard]] QString newPriceAmount() const { return m_state->newPriceAmount; }
    void setNewPriceAmount(const QString& text) { setSheetField(m_state->newPriceAmount, text); }
    [[nodiscard]] QString newPriceCurrency() const { return m_state->newPriceCurrency; }
    void setNewPriceCurrency(const QString& text) { setSheetField(m_state->newPriceCurrency, text); }
    [[nodiscard]] QString newPriceInterval() const { return rawValue(m_state->newPriceInterval); }
    void setNewPriceInterval(const QString& raw);
    [[nodiscard]] static QVariantList priceIntervals();
    [[nodiscard]] bool createPriceInProgress() const { return m_state->createPriceInProgress; }
    [[nodiscard]] QString createPriceResult() const { return m_state->createPriceResult.value_or(QString()); }
    // Each sheet's create button; a press while its request runs sends nothing.
    Q_INVOKABLE void submitInvoice();
    Q_INVOKABLE void submitProduct();
    Q_INVOKABLE void submitPrice();

signals:
    void activeChanged();
    void changed();
    void selectedTabChanged();
    void figuresChanged();
    void chargesViewChanged();
    void sheetsChanged();
    void listsChanged();

private:
    template <class T>
    void setSheetField(T& field, const T& value)
    {
        if (field == value)
            return;
        field = value;
        emit sheetsChanged();
    }

    std::shared_ptr<StripeDetailViewState> m_state;
    bool m_active = false;
    TaskHandle m_appear;
    TaskHandle m_search;
    quint64 m_searchGeneration = 0;
};

} // namespace pellory::stripe::screen
