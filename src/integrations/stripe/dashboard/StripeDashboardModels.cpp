#include "integrations/stripe/dashboard/StripeDashboardModels.h"

#include "core/async/TaskHandle.h"
#include "core/format/CurrencyText.h"
#include "dashboard/ComponentFactory.h"
#include "integrations/stripe/cards/StripeRecordCards.h"
#include "integrations/stripe/client/StripeRefundText.h"
#include "integrations/stripe/client/StripeService.h"
#include "ui/design/UrlOpener.h"

#include <QDateTime>
#include <QLocale>
#include <QTimer>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace pellory::stripe {

struct StripeActionsModel::Results {
    QList<StripeCharge> charges;
    QList<StripeCustomer> customers;
    QList<StripeInvoice> invoices;
    std::optional<StripeCharge> selectedCharge;
    std::optional<StripeCustomer> selectedCustomer;
    std::optional<StripeInvoice> selectedInvoice;
};

namespace {

constexpr qsizetype shownRows = 5;

QString chargeTone(const QString& status)
{
    if (status == u"succeeded")
        return u"hvSuccess"_s;
    if (status == u"failed")
        return u"hvDanger"_s;
    return u"hvWarning"_s;
}

QString capitalisedWords(QString text)
{
    text.replace(u'_', u' ');
    QStringList words = text.split(u' ');
    for (QString& word : words)
        if (!word.isEmpty())
            word = word.left(1).toUpper() + word.mid(1).toLower();
    return words.join(u' ');
}

QString shortDate(qint64 seconds)
{
    return QLocale(QLocale::English, QLocale::UnitedStates)
        .toString(QDateTime::fromSecsSinceEpoch(seconds).date(), u"MMM d, yyyy"_s);
}

QVariantMap cell(const QString& label, const QString& value)
{
    return {{u"label"_s, label}, {u"value"_s, value}};
}

} // namespace

void registerDashboardViews()
{
    dashboard::addViewModule(u"Pellory/Integrations/Stripe/Dashboard"_s);
}

QString stripeDashboardAddress()
{
    return u"https://dashboard.stripe.com"_s;
}

std::optional<qint64> wholeNumber(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    qsizetype start = (text[0] == u'+' || text[0] == u'-') ? 1 : 0;
    if (start == text.size())
        return std::nullopt;
    for (qsizetype i = start; i < text.size(); ++i)
        if (text[i] < u'0' || text[i] > u'9')
            return std::nullopt;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

std::optional<qint64> positiveCents(const QString& text)
{
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    const std::optional<qint64> value = wholeNumber(text);
    if (!value || *value <= 0)
        return std::nullopt;
    return value;
}

QVariantMap customerSheetContent(const StripeCustomer& customer)
{
    QVariantList cells;
    if (customer.name && !customer.name->isEmpty())
        cells.append(cell(u"Name"_s, *customer.name));
    if (customer.email)
        cells.append(cell(u"Email"_s, *customer.email));
    cells.append(cell(u"Customer ID"_s, customer.id));
    cells.append(cell(u"Created"_s, shortDate(customer.created)));
    const bool delinquent = customer.delinquent.value_or(false);
    cells.append(cell(u"Delinquent"_s, delinquent ? u"Yes"_s : u"No"_s));
    const QString title = customer.name ? *customer.name : customer.email ? *customer.email : u"Customer"_s;
    return {{u"title"_s, title},
            {u"subtitle"_s, customer.id},
            {u"badge"_s, delinquent ? u"Delinquent"_s : QString()},
            {u"badgeTone"_s, u"hvDanger"_s},
            {u"cells"_s, cells},
            {u"url"_s, stripeDashboardAddress() + u"/customers/"_s + customer.id}};
}

QVariantMap invoiceSheetContent(const StripeInvoice& invoice)
{
    QVariantList amounts{QVariantMap{{u"label"_s, u"Amount Due"_s},
                                     {u"text"_s, format::formatCompactCurrency(invoice.amountDue, invoice.currency)}},
                         QVariantMap{{u"label"_s, u"Amount Paid"_s},
                                     {u"text"_s, format::formatCompactCurrency(invoice.amountPaid, invoice.currency)}}};
    if (invoice.amountRemaining > 0)
        amounts.append(QVariantMap{{u"label"_s, u"Remaining"_s},
                                   {u"text"_s, format::formatCompactCurrency(invoice.amountRemaining, invoice.currency)}});
    QVariantList cells;
    if (invoice.customerName)
        cells.append(cell(u"Customer"_s, *invoice.customerName));
    if (invoice.customerEmail)
        cells.append(cell(u"Email"_s, *invoice.customerEmail));
    if (invoice.billingReason)
        cells.append(cell(u"Billing Reason"_s, capitalisedWords(*invoice.billingReason)));
    cells.append(cell(u"Created"_s, shortDate(invoice.created)));
    cells.append(cell(u"Attempt Count"_s, QString::number(invoice.attemptCount)));
    QString hosted;
    if (invoice.hostedInvoiceUrl) {
        const QUrl url(*invoice.hostedInvoiceUrl, QUrl::StrictMode);
        if (url.isValid() && !url.scheme().isEmpty() && !url.host().isEmpty())
            hosted = url.toString();
    }
    return {{u"title"_s, u"Invoice Details"_s},
            {u"subtitle"_s, invoice.number.value_or(invoice.id)},
            {u"badge"_s, invoice.status.value_or(QString())},
            {u"badgeTone"_s, toneName(statusColor(invoice))},
            {u"amounts"_s, amounts},
            {u"cells"_s, cells},
            {u"url"_s, hosted}};
}

// ---- ARR card ----

StripeARRStatModel::StripeARRStatModel(QObject* parent)
    : QObject(parent)
{
    setService(&StripeService::shared());
}

void StripeARRStatModel::setService(StripeService* service)
{
    if (m_service)
        disconnect(m_service, nullptr, this, nullptr);
    m_service = service;
    connect(service, &StripeService::statsChanged, this, &StripeARRStatModel::changed);
    connect(service, &StripeService::isLoadingChanged, this, &StripeARRStatModel::changed);
    connect(service, &StripeService::connectionChanged, this, &StripeARRStatModel::changed);
    emit changed();
}

bool StripeARRStatModel::isConnected() const
{
    return m_service && m_service->isConnected();
}

bool StripeARRStatModel::isLoading() const
{
    return m_service && m_service->isLoading();
}

QString StripeARRStatModel::valueText() const
{
    return format::formatCompactCurrency(m_service ? m_service->stats().arr : 0, u"usd");
}

void StripeARRStatModel::appear()
{
    if (!m_service || !m_service->isConnected() || m_service->stats().arr != 0)
        return;
    // The service outlives every card, so the refresh runs on if the card goes.
    startDetached("stripeArrRefresh", m_service->refreshAll());
}

// ---- actions widget ----

StripeActionsModel::StripeActionsModel(QObject* parent)
    : QObject(parent)
    , m_results(std::make_shared<Results>())
{
    setService(&StripeService::shared());
}

void StripeActionsModel::setService(StripeService* service)
{
    if (m_service)
        disconnect(m_service, nullptr, this, nullptr);
    m_service = service;
    connect(service, &StripeService::connectionChanged, this, &StripeActionsModel::connectionChanged);
    connect(service, &StripeService::productsChanged, this, &StripeActionsModel::productsChanged);
    emit connectionChanged();
    emit productsChanged();
}

StripeService& StripeActionsModel::service() const
{
    return m_service ? *m_service : StripeService::shared();
}

void StripeActionsModel::setReadOnly(bool readOnly)
{
    if (m_readOnly == readOnly)
        return;
    m_readOnly = readOnly;
    emit readOnlyChanged();
}

bool StripeActionsModel::isConnected() const
{
    return service().isConnected();
}

void StripeActionsModel::setSearchQuery(const QString& query)
{
    if (m_searchQuery == query)
        return;
    m_searchQuery = query;
    emit stateChanged();
}

void StripeActionsModel::setSearchType(int type)
{
    if (type < charges || type > invoices || type == m_searchType)
        return;
    m_searchType = type;
    clearResults();
}

QStringList StripeActionsModel::searchTypeLabels() const
{
    return {u"Charges"_s, u"Customers"_s, u"Invoices"_s};
}

QString StripeActionsModel::searchingText() const
{
    return u"Searching "_s + searchTypeLabels().at(m_searchType).toLower() + u"..."_s;
}

QString StripeActionsModel::noResultsText() const
{
    return u"No "_s + searchTypeLabels().at(m_searchType).toLower() + u" found for \""_s + m_searchQuery + u'"';
}

QVariantList StripeActionsModel::resultRows() const
{
    QVariantList rows;
    const StripeService& stripe = service();
    switch (m_searchType) {
    case charges:
        for (qsizetype i = 0; i < std::min(shownRows, m_results->charges.size()); ++i) {
            const StripeCharge& c = m_results->charges[i];
            rows.append(QVariantMap{{u"kind"_s, u"charge"_s}, {u"index"_s, int(i)}, {u"id"_s, c.id},
                                    {u"tone"_s, chargeTone(c.status)},
                                    {u"title"_s, format::formatCompactCurrency(c.amount, c.currency)},
                                    {u"detail"_s, stripe.customerDisplayName(c)}, {u"trailing"_s, c.status},
                                    {u"trailingTone"_s, chargeTone(c.status)}, {u"mono"_s, false}});
        }
        break;
    case customers:
        for (qsizetype i = 0; i < std::min(shownRows, m_results->customers.size()); ++i) {
            const StripeCustomer& c = m_results->customers[i];
            rows.append(QVariantMap{{u"kind"_s, u"customer"_s}, {u"index"_s, int(i)}, {u"id"_s, c.id},
                                    {u"tone"_s, QString()}, {u"title"_s, c.name ? *c.name : c.email ? *c.email : c.id},
                                    {u"detail"_s, QString()}, {u"trailing"_s, c.email.value_or(QString())},
                                    {u"trailingTone"_s, u"secondary"_s}, {u"mono"_s, false}});
        }
        break;
    case invoices:
        for (qsizetype i = 0; i < std::min(shownRows, m_results->invoices.size()); ++i) {
            const StripeInvoice& inv = m_results->invoices[i];
            rows.append(QVariantMap{{u"kind"_s, u"invoice"_s}, {u"index"_s, int(i)}, {u"id"_s, inv.id},
                                    {u"tone"_s, toneName(statusColor(inv))}, {u"title"_s, inv.number.value_or(inv.id)},
                                    {u"detail"_s, QString()},
                                    {u"trailing"_s, format::formatCompactCurrency(inv.amountDue, inv.currency)},
                                    {u"trailingTone"_s, u"label"_s}, {u"mono"_s, true}});
        }
        break;
    }
    return rows;
}

QVariantList StripeActionsModel::tiles() const
{
    const auto tile = [](const char* title, const char* icon, const char* action) {
        return QVariantMap{{u"title"_s, QString::fromLatin1(title)}, {u"icon"_s, QString::fromLatin1(icon)},
                           {u"action"_s, QString::fromLatin1(action)}};
    };
    QVariantList list;
    if (!m_readOnly) {
        list << tile("Issue Refund", "arrow.uturn.left", "refund") << tile("Create Invoice", "doc.badge.plus", "invoice")
             << tile("New Product", "shippingbox", "product") << tile("New Price", "tag", "price");
    }
    list << tile("View in Stripe", "safari", "dashboard") << tile("Refresh All", "arrow.clockwise", "refresh");
    return list;
}

QVariantMap StripeActionsModel::chargeSheet() const
{
    return m_results->selectedCharge ? cards::chargeSheetContent(*m_results->selectedCharge, service()) : QVariantMap();
}

QVariantMap StripeActionsModel::customerSheet() const
{
    return m_results->selectedCustomer ? customerSheetContent(*m_results->selectedCustomer) : QVariantMap();
}

QVariantMap StripeActionsModel::invoiceSheet() const
{
    return m_results->selectedInvoice ? invoiceSheetContent(*m_results->selectedInvoice) : QVariantMap();
}

void StripeActionsModel::setOpenForm(const QString& form)
{
    // A read-only card opens no write form.
    if (m_readOnly && !form.isEmpty())
        return;
    if (m_openForm == form)
        return;
    m_openForm = form;
    emit formChanged();
}

QString StripeActionsModel::refundConfirmMessage() const
{
    // The form knows the charge only by its id: no charge amount, no currency.
    return refundConfirmationText(m_refundChargeId, positiveCents(m_refundAmount), std::nullopt, QString());
}

QVariantList StripeActionsModel::productOptions() const
{
    QVariantList options{QVariantMap{{u"text"_s, u"Select a product"_s}, {u"value"_s, QString()}}};
    for (const StripeProduct& p : service().products())
        options.append(QVariantMap{{u"text"_s, p.name}, {u"value"_s, p.id}});
    return options;
}

QStringList StripeActionsModel::currencyOptions() const
{
    return {u"usd"_s, u"eur"_s, u"gbp"_s, u"cad"_s, u"aud"_s, u"jpy"_s, u"chf"_s, u"brl"_s, u"inr"_s, u"mxn"_s};
}

void StripeActionsModel::clearResults()
{
    m_hasSearched = false;
    m_searchError.reset();
    m_results->charges.clear();
    m_results->customers.clear();
    m_results->invoices.clear();
    emit stateChanged();
}

void StripeActionsModel::performSearch()
{
    const QString query = m_searchQuery.trimmed();
    if (query.isEmpty())
        return;
    // Overlapping searches share the flag: the first to end clears it.
    m_searching = true;
    m_hasSearched = false;
    m_searchError.reset();
    emit stateChanged();
    QPointer<StripeActionsModel> self(this);
    QPointer<StripeService> stripe(&service());
    const int type = m_searchType;
    const quint64 serialBefore = stripe->errorSerial();
    auto results = m_results;
    startDetached("stripeSearch", [self, stripe, type, query, serialBefore, results]() -> QCoro::Task<> {
        if (type == charges)
            results->charges = co_await stripe->searchCharges(query);
        else if (type == customers)
            results->customers = co_await stripe->searchCustomers(query);
        else
            results->invoices = co_await stripe->searchInvoices(query);
        if (!self || !stripe)
            co_return;
        // Only a failure of this search is shown, not one an earlier request left.
        if (stripe->errorSerial() != serialBefore && stripe->lastError())
            self->m_searchError = *stripe->lastError();
        else
            self->m_hasSearched = true;
        self->m_searching = false;
        emit self->stateChanged();
    });
}

void StripeActionsModel::selectResult(int index)
{
    if (index < 0)
        return;
    if (m_searchType == charges && index < m_results->charges.size())
        m_results->selectedCharge = m_results->charges[index];
    else if (m_searchType == customers && index < m_results->customers.size())
        m_results->selectedCustomer = m_results->customers[index];
    else if (m_searchType == invoices && index < m_results->invoices.size())
        m_results->selectedInvoice = m_results->invoices[index];
    else
        return;
    emit selectionChanged();
}

void StripeActionsModel::closeSheet()
{
    m_results->selectedCharge.reset();
    m_results->selectedCustomer.reset();
    m_results->selectedInvoice.reset();
    emit selectionChanged();
}

void StripeActionsModel::runTile(const QString& action)
{
    if (action == u"dashboard") {
        UrlOpener::shared().open(QUrl(stripeDashboardAddress()));
    } else if (action == u"refresh") {
        startDetached("stripeRefreshAll", service().refreshAll());
    } else {
        setOpenForm(action);
    }
}

void StripeActionsModel::openCustomerInStripe()
{
    const QString url = customerSheet().value(u"url"_s).toString();
    const QUrl address(url);
    if (address.isValid())
        UrlOpener::shared().open(address);
}

void StripeActionsModel::openHostedInvoice()
{
    const QString url = invoiceSheet().value(u"url"_s).toString();
    if (!url.isEmpty())
        UrlOpener::shared().open(QUrl(url));
}

void StripeActionsModel::openChargeReceipt()
{
    const QString url = chargeSheet().value(u"url"_s).toString();
    if (!url.isEmpty())
        UrlOpener::shared().open(QUrl(url));
}

QString StripeActionsModel::failureText(quint64 serialBefore, const QString& fallback) const
{
    const StripeService& stripe = service();
    if (stripe.errorSerial() != serialBefore && stripe.lastError())
        return *stripe.lastError();
    return fallback;
}

void StripeActionsModel::setBusy(bool busy)
{
    if (m_formBusy == busy)
        return;
    m_formBusy = busy;
    emit formChanged();
}

void StripeActionsModel::showFeedback(const QString& message, bool isError)
{
    m_feedbackMessage = message;
    m_feedbackIsError = isError;
    emit feedbackChanged();
    QPointer<StripeActionsModel> self(this);
    QTimer::singleShot(m_feedbackMs, this, [self] {
        if (!self)
            return;
        self->m_feedbackMessage.reset();
        emit self->feedbackChanged();
    });
}

bool StripeActionsModel::checkRefund()
{
    if (m_formBusy || m_readOnly)
        return false;
    if (!m_refundAmount.isEmpty() && !positiveCents(m_refundAmount)) {
        showFeedback(u"Amount must be a whole number of cents"_s, true);
        return false;
    }
    return true;
}

void StripeActionsModel::submitRefund()
{
    if (!checkRefund())
        return;
    const std::optional<qint64> amount = positiveCents(m_refundAmount);
    setBusy(true);
    QPointer<StripeActionsModel> self(this);
    QPointer<StripeService> stripe(&service());
    const QString chargeId = m_refundChargeId;
    const quint64 serialBefore = stripe->errorSerial();
    startDetached("stripeRefund", [self, stripe, chargeId, amount, serialBefore]() -> QCoro::Task<> {
        const auto refund = co_await stripe->createRefund(chargeId, amount, std::nullopt);
        if (!self)
            co_return;
        self->setBusy(false);
        if (refund) {
            self->showFeedback(u"Refund created successfully"_s, false);
            self->m_refundChargeId.clear();
            self->m_refundAmount.clear();
            self->m_openForm.clear();
            emit self->formChanged();
        } else {
            self->showFeedback(self->failureText(serialBefore, u"Refund failed"_s), true);
        }
    });
}

void StripeActionsModel::submitInvoice()
{
    if (m_formBusy || m_readOnly)
        return;
    setBusy(true);
    QPointer<StripeActionsModel> self(this);
    QPointer<StripeService> stripe(&service());
    const QString customerId = m_invoiceCustomerId;
    const bool autoAdvance = m_invoiceAutoAdvance;
    const quint64 serialBefore = stripe->errorSerial();
    startDetached("stripeInvoice", [self, stripe, customerId, autoAdvance, serialBefore]() -> QCoro::Task<> {
        const auto invoice = co_await stripe->createInvoice(customerId, autoAdvance);
        if (!self)
            co_return;
        self->setBusy(false);
        if (invoice) {
            self->showFeedback(u"Invoice created successfully"_s, false);
            self->m_invoiceCustomerId.clear();
            self->m_openForm.clear();
            emit self->formChanged();
        } else {
            self->showFeedback(self->failureText(serialBefore, u"Invoice creation failed"_s), true);
        }
    });
}

void StripeActionsModel::submitProduct()
{
    if (m_formBusy || m_readOnly)
        return;
    setBusy(true);
    QPointer<StripeActionsModel> self(this);
    QPointer<StripeService> stripe(&service());
    const QString name = m_productName;
    const std::optional<QString> description =
        m_productDescription.isEmpty() ? std::nullopt : std::optional<QString>(m_productDescription);
    const quint64 serialBefore = stripe->errorSerial();
    startDetached("stripeProduct", [self, stripe, name, description, serialBefore]() -> QCoro::Task<> {
        const auto product = co_await stripe->createProduct(name, description);
        if (!self)
            co_return;
        self->setBusy(false);
        if (!product) {
            self->showFeedback(self->failureText(serialBefore, u"Product creation failed"_s), true);
            co_return;
        }
        self->showFeedback(u"Product created successfully"_s, false);
        self->m_productName.clear();
        self->m_productDescription.clear();
        self->m_openForm.clear();
        emit self->formChanged();
        if (stripe)
            co_await stripe->fetchProductsAndPrices();
    });
}

void StripeActionsModel::submitPrice()
{
    if (m_formBusy || m_readOnly)
        return;
    const std::optional<qint64> amount = wholeNumber(m_priceAmount);
    if (!amount || m_priceProductId.isEmpty()) {
        showFeedback(u"Product and amount are required"_s, true);
        return;
    }
    setBusy(true);
    QPointer<StripeActionsModel> self(this);
    QPointer<StripeService> stripe(&service());
    const QString productId = m_priceProductId;
    const QString currency = m_priceCurrency;
    const std::optional<QString> interval =
        m_priceInterval.isEmpty() ? std::nullopt : std::optional<QString>(m_priceInterval);
    const quint64 serialBefore = stripe->errorSerial();
    const qint64 cents = *amount;
    startDetached("stripePrice", [self, stripe, productId, cents, currency, interval, serialBefore]() -> QCoro::Task<> {
        const auto price = co_await stripe->createPrice(productId, cents, currency, interval);
        if (!self)
            co_return;
        self->setBusy(false);
        if (!price) {
            self->showFeedback(self->failureText(serialBefore, u"Price creation failed"_s), true);
            co_return;
        }
        self->showFeedback(u"Price created successfully"_s, false);
        self->m_priceAmount.clear();
        self->m_priceProductId.clear();
        self->m_priceInterval.clear();
        self->m_openForm.clear();
        emit self->formChanged();
        if (stripe)
            co_await stripe->fetchProductsAndPrices();
    });
}

} // namespace pellory::stripe
