#include "integrations/stripe/screen/StripeDetailModel.h"

#include "core/format/CFormat.h"
#include "core/format/CurrencyText.h"
#include "core/text/NumberText.h"
#include "core/time/RelativeTime.h"
#include "integrations/stripe/client/StripeRefundText.h"
#include "integrations/stripe/client/StripeService.h"
#include "integrations/stripe/screen/StripeRows.h"

#include <QVariantMap>

using namespace Qt::StringLiterals;

namespace pellory::stripe::screen {

StripeDetailModel::StripeDetailModel(QObject* parent)
    : StripeDetailModel(StripeService::shared(), parent)
{
}

StripeDetailModel::StripeDetailModel(StripeService& service, QObject* parent)
    : QObject(parent)
    , m_state(StripeDetailViewState::init(service))
{
    for (auto signal : {&StripeService::isLoadingChanged, &StripeService::lastErrorChanged,
                        &StripeService::lastSyncDateChanged, &StripeService::chargesChanged,
                        &StripeService::connectionChanged})
        connect(&service, signal, this, &StripeDetailModel::changed);
    for (auto signal : {&StripeService::chargesChanged, &StripeService::isLoadingChargesChanged,
                        &StripeService::customersChanged})
        connect(&service, signal, this, &StripeDetailModel::chargesViewChanged);
    for (auto signal : {&StripeService::statsChanged, &StripeService::revenueHistoryChanged,
                        &StripeService::healthScoreChanged})
        connect(&service, signal, this, &StripeDetailModel::figuresChanged);
    for (auto signal : {&StripeService::subscriptionsChanged, &StripeService::invoicesChanged,
                        &StripeService::productsChanged, &StripeService::pricesChanged, &StripeService::eventsChanged,
                        &StripeService::isLoadingSubscriptionsChanged, &StripeService::isLoadingInvoicesChanged,
                        &StripeService::isLoadingProductsChanged, &StripeService::isLoadingEventsChanged})
        connect(&service, signal, this, &StripeDetailModel::listsChanged);
}

void StripeDetailModel::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    emit activeChanged();
    if (!m_active) {
        m_appear.cancel();
        return;
    }
    std::shared_ptr<StripeDetailViewState> state = m_state;
    m_appear = TaskHandle::start("stripe screen", [state](std::stop_token) -> QCoro::Task<> {
        co_await StripeDetailViewState::sync(state);
    });
}

QString StripeDetailModel::contentState() const
{
    StripeService* stripe = m_state->stripe;
    if (!stripe || !stripe->isConnected())
        return u"notConnected"_s;
    if (stripe->isLoading() && stripe->charges().isEmpty())
        return u"firstLoad"_s;
    return u"data"_s;
}

bool StripeDetailModel::isLoading() const
{
    return m_state->stripe && m_state->stripe->isLoading();
}

QString StripeDetailModel::syncedText() const
{
    StripeService* stripe = m_state->stripe;
    if (!stripe || !stripe->lastSyncDate())
        return QString();
    return u"Synced "_s
        + time::relativePhrase(*stripe->lastSyncDate(), time::RelativePresentation::Named, time::RelativeUnits::Wide,
                               stripe->now());
}

QString StripeDetailModel::bannerText() const
{
    if (contentState() != "data"_L1 || !m_state->stripe->lastError())
        return QString();
    return *m_state->stripe->lastError();
}

QString StripeDetailModel::selectedTab() const
{
    return rawValue(m_state->selectedTab);
}

void StripeDetailModel::setSelectedTab(const QString& raw)
{
    const std::optional<StripeTab> tab = fromRawValue<StripeTab>(raw);
    if (!tab || *tab == m_state->selectedTab)
        return;
    m_state->selectedTab = *tab;
    emit selectedTabChanged();
}

QVariantList StripeDetailModel::tabs()
{
    QVariantList out;
    for (const StripeTab tab : allTabs)
        out.append(QVariantMap{{u"value"_s, rawValue(tab)}, {u"label"_s, rawValue(tab)}});
    return out;
}

// ---- overview ----

namespace {
QVariantMap card(const QString& label, const QString& value, const QString& icon, const QString& tone)
{
    return {{u"label"_s, label}, {u"value"_s, value}, {u"icon"_s, icon}, {u"tone"_s, tone}};
}
} // namespace

QString StripeDetailModel::money(qint64 minorUnits)
{
    return format::formatCompactCurrency(minorUnits, u"usd");
}

QVariantList StripeDetailModel::headlineCards() const
{
    const StripeFullStats stats = m_state->stripe ? m_state->stripe->stats() : StripeFullStats{};
    return {card(u"MRR"_s, money(stats.mrr), u"chart.line.uptrend.xyaxis"_s, u"hvPrimary"_s),
            card(u"ARR"_s, money(stats.arr), u"calendar.badge.clock"_s, u"hvPrimary"_s),
            card(u"Active Subs"_s, QString::number(stats.activeSubscriptions), u"arrow.triangle.2.circlepath"_s, u"hvSuccess"_s),
            card(u"Customers"_s, QString::number(stats.customerCount), u"person.2.fill"_s, u"hvSecondary"_s)};
}

QVariantList StripeDetailModel::riskCounters() const
{
    const StripeFullStats stats = m_state->stripe ? m_state->stripe->stats() : StripeFullStats{};
    return {card(u"Churn Rate"_s, format::cFormat("%.1f%%", stats.churnRate), u"arrow.down.right.circle"_s,
                 stats.churnRate < 5.0 ? u"hvSuccess"_s : u"hvDanger"_s),
            card(u"Failed Payments"_s, QString::number(stats.failedPayments), u"exclamationmark.circle"_s,
                 stats.failedPayments != 0 ? u"hvWarning"_s : u"hvSuccess"_s),
            card(u"Open Invoices"_s, QString::number(stats.openInvoices), u"doc.text"_s,
                 stats.openInvoices != 0 ? u"hvWarning"_s : u"hvSuccess"_s),
            card(u"Active Disputes"_s, QString::number(stats.activeDisputes), u"exclamationmark.triangle"_s,
                 stats.activeDisputes != 0 ? u"hvDanger"_s : u"hvSuccess"_s)};
}

QVariantList StripeDetailModel::balanceCards() const
{
    const StripeFullStats stats = m_state->stripe ? m_state->stripe->stats() : StripeFullStats{};
    return {card(u"Available Balance"_s, money(stats.balanceAvailable), QString(), u"hvSuccess"_s),
            card(u"Pending Balance"_s, money(stats.balancePending), QString(), u"hvWarning"_s),
            card(u"30-Day Net Volume"_s, money(stats.netVolume30d), QString(), u"hvPrimary"_s)};
}

int StripeDetailModel::healthScore() const
{
    return m_state->stripe ? int(m_state->stripe->healthScore().overall) : 0;
}

QString StripeDetailModel::healthToneOf(int overall)
{
    if (overall >= 80)
        return u"hvSuccess"_s;
    return overall >= 50 ? u"hvWarning"_s : u"hvDanger"_s;
}

QString StripeDetailModel::healthLabelOf(int overall)
{
    if (overall >= 80)
        return u"Healthy"_s;
    return overall >= 50 ? u"Needs Attention"_s : u"At Risk"_s;
}

QVariantList StripeDetailModel::revenuePoints() const
{
    QVariantList points;
    if (!m_state->stripe)
        return points;
    for (const RevenueDataPoint& point : m_state->stripe->revenueHistory())
        points.append(QVariantMap{{u"x"_s, double(point.date.toMSecsSinceEpoch())},
                                  {u"y"_s, double(point.netRevenue) / 100.0}});
    return points;
}

// ---- charges ----

void StripeDetailModel::setChargeSearchQuery(const QString& query)
{
    if (query == m_state->chargeSearchQuery)
        return;
    m_state->chargeSearchQuery = query;
    emit chargesViewChanged();
}

bool StripeDetailModel::isLoadingCharges() const
{
    return m_state->stripe && m_state->stripe->isLoadingCharges();
}

QVariantList StripeDetailModel::chargeRows() const
{
    QVariantList rows;
    StripeService* stripe = m_state->stripe;
    if (!stripe)
        return rows;
    const QList<StripeCharge>& charges = m_state->chargeSearchResults ? *m_state->chargeSearchResults : stripe->charges();
    for (const StripeCharge& charge : charges) {
        QVariantMap content = chargeRowContent(charge, true, stripe->now());
        content.insert(u"customer"_s, stripe->customerDisplayName(charge));
        content.insert(u"id"_s, charge.id);
        rows.append(content);
    }
    return rows;
}

void StripeDetailModel::submitSearch()
{
    const quint64 generation = ++m_searchGeneration;
    QPointer<StripeDetailModel> self(this);
    std::shared_ptr<StripeDetailViewState> state = m_state;
    m_search = TaskHandle::start("stripe search", [self, state, generation](std::stop_token stop) -> QCoro::Task<> {
        QPointer<StripeService> stripe = state->stripe;
        if (!stripe)
            co_return;
        QList<StripeCharge> found = co_await stripe->searchCharges(state->chargeSearchQuery);
        // A newer search or a clear took over meanwhile: this result is dropped silently.
        if (stop.stop_requested() || !self || self->m_searchGeneration != generation)
            co_return;
        state->chargeSearchResults = std::move(found);
        emit self->chargesViewChanged();
    });
}

void StripeDetailModel::clearSearch()
{
    ++m_searchGeneration;
    m_search.cancel();
    m_state->chargeSearchQuery.clear();
    m_state->chargeSearchResults.reset();
    emit chargesViewChanged();
}

void StripeDetailModel::startRefund(const QString& chargeId)
{
    if (!m_state->stripe)
        return;
    const QList<StripeCharge>& charges =
        m_state->chargeSearchResults ? *m_state->chargeSearchResults : m_state->stripe->charges();
    for (const StripeCharge& charge : charges) {
        if (charge.id == chargeId) {
            m_state->beginRefund(charge);
            emit sheetsChanged();
            return;
        }
    }
}

void StripeDetailModel::sync()
{
    startDetached("stripe sync", StripeDetailViewState::sync(m_state));
}

// ---- subscriptions and invoices ----

namespace {

template <class E, std::size_t N>
QStringList rawValues(const std::array<E, N>& cases)
{
    QStringList out;
    for (const E value : cases)
        out << rawValue(value);
    return out;
}

template <class E, std::size_t N>
QVariantList pickerOptions(const std::array<E, N>& cases)
{
    QVariantList out;
    for (const E value : cases)
        out.append(QVariantMap{{u"value"_s, rawValue(value)}, {u"label"_s, label(value)}});
    return out;
}

// Sets `field` from a raw value; an unknown one changes nothing.
template <class E>
bool assignRaw(E& field, const QString& raw)
{
    const std::optional<E> value = fromRawValue<E>(raw);
    if (!value || *value == field)
        return false;
    field = *value;
    return true;
}

std::optional<QString> firstItemProduct(const StripeSubscription& subscription)
{
    if (subscription.items.data.isEmpty())
        return std::nullopt;
    return subscription.items.data.first().price.product;
}

// "Error -- " and the client's message when this submission set one, else the fallback.
QString failureLine(const StripeService* stripe, quint64 serialBefore, const QString& fallback)
{
    if (stripe && stripe->errorSerial() != serialBefore && stripe->lastError())
        return u"Error -- "_s + *stripe->lastError();
    return u"Error -- "_s + fallback;
}

} // namespace

void StripeDetailModel::setSubStatusFilter(const QString& raw)
{
    if (assignRaw(m_state->subStatusFilter, raw))
        emit listsChanged();
}

QStringList StripeDetailModel::subStatusFilters()
{
    return rawValues(allSubStatusFilters);
}

QVariantList StripeDetailModel::subscriptionRows() const
{
    QVariantList rows;
    StripeService* stripe = m_state->stripe;
    if (!stripe)
        return rows;
    for (const StripeSubscription& subscription : m_state->filteredSubscriptions()) {
        QVariantMap content = subscriptionRowContent(subscription, stripe->productName(firstItemProduct(subscription)));
        content.insert(u"id"_s, subscription.id);
        rows.append(content);
    }
    return rows;
}

bool StripeDetailModel::isLoadingSubscriptions() const
{
    return m_state->stripe && m_state->stripe->isLoadingSubscriptions();
}

int StripeDetailModel::activeSubscriptions() const
{
    return m_state->stripe ? int(m_state->stripe->stats().activeSubscriptions) : 0;
}

int StripeDetailModel::trialingSubscriptions() const
{
    return m_state->stripe ? int(m_state->stripe->stats().trialingSubscriptions) : 0;
}

int StripeDetailModel::pastDueSubscriptions() const
{
    return m_state->stripe ? int(m_state->stripe->stats().pastDueSubscriptions) : 0;
}

void StripeDetailModel::setInvoiceStatusFilter(const QString& raw)
{
    if (assignRaw(m_state->invoiceStatusFilter, raw))
        emit listsChanged();
}

QStringList StripeDetailModel::invoiceStatusFilters()
{
    return rawValues(allInvoiceStatusFilters);
}

QVariantList StripeDetailModel::invoiceRows() const
{
    QVariantList rows;
    for (const StripeInvoice& invoice : m_state->filteredInvoices()) {
        QVariantMap content = invoiceRowContent(invoice);
        content.insert(u"id"_s, invoice.id);
        rows.append(content);
    }
    return rows;
}

bool StripeDetailModel::isLoadingInvoices() const
{
    return m_state->stripe && m_state->stripe->isLoadingInvoices();
}

void StripeDetailModel::newInvoice(bool resetForm)
{
    if (resetForm) {
        m_state->newInvoiceCustomerId.clear();
        m_state->newInvoiceAutoAdvance = true;
        m_state->createInvoiceResult.reset();
    }
    m_state->openCreateInvoice();
    emit sheetsChanged();
}

// ---- products and events ----

QVariantList StripeDetailModel::planDistribution() const
{
    QVariantList entries;
    if (!m_state->stripe)
        return entries;
    const QList<ProductMixEntry> mix = m_state->stripe->productMix();
    qint64 most = 1;
    for (const ProductMixEntry& entry : mix)
        most = std::max(most, entry.count);
    for (const ProductMixEntry& entry : mix)
        entries.append(QVariantMap{{u"id"_s, entry.product.id},
                                   {u"name"_s, entry.product.name},
                                   {u"count"_s, double(entry.count)},
                                   {u"share"_s, double(entry.count) / double(most)},
                                   {u"caption"_s, QString::number(entry.count) + u" subs"_s}});
    return entries;
}

int StripeDetailModel::planChartHeight() const
{
    const qsizetype entries = m_state->stripe ? m_state->stripe->productMix().size() : 0;
    return int(std::max<qsizetype>(80, 40 * entries));
}

QString StripeDetailModel::productsSubtitle() const
{
    const qsizetype count = m_state->stripe ? m_state->stripe->products().size() : 0;
    return QString::number(count) + u" active products"_s;
}

QVariantList StripeDetailModel::productCards() const
{
    QVariantList cards;
    StripeService* stripe = m_state->stripe;
    if (!stripe)
        return cards;
    for (const StripeProduct& product : stripe->products()) {
        QList<StripePrice> prices;
        for (const StripePrice& price : stripe->prices())
            if (price.product && *price.product == product.id)
                prices.append(price);
        QVariantMap content = productCardContent(product, prices);
        content.insert(u"id"_s, product.id);
        cards.append(content);
    }
    return cards;
}

bool StripeDetailModel::isLoadingProducts() const
{
    return m_state->stripe && m_state->stripe->isLoadingProducts();
}

void StripeDetailModel::setEventTypeFilter(const QString& raw)
{
    if (assignRaw(m_state->eventTypeFilter, raw))
        emit listsChanged();
}

QStringList StripeDetailModel::eventTypeFilters()
{
    return rawValues(allEventTypeFilters);
}

QVariantList StripeDetailModel::eventRows() const
{
    QVariantList rows;
    StripeService* stripe = m_state->stripe;
    if (!stripe)
        return rows;
    const QDateTime now = stripe->now();
    for (const StripeEvent& event : m_state->filteredEvents()) {
        QVariantMap content = eventRowContent(event, now);
        content.insert(u"id"_s, event.id);
        rows.append(content);
    }
    return rows;
}

bool StripeDetailModel::isLoadingEvents() const
{
    return m_state->stripe && m_state->stripe->isLoadingEvents();
}

void StripeDetailModel::newProduct(bool resetForm)
{
    if (resetForm) {
        m_state->newProductName.clear();
        m_state->newProductDescription.clear();
        m_state->createProductResult.reset();
    }
    m_state->openCreateProduct();
    emit sheetsChanged();
}

void StripeDetailModel::addPrice(const QString& productId)
{
    if (!m_state->stripe)
        return;
    for (const StripeProduct& product : m_state->stripe->products()) {
        if (product.id == productId) {
            m_state->beginAddPrice(product);
            emit sheetsChanged();
            return;
        }
    }
}

void StripeDetailModel::refreshEvents()
{
    startDetached("stripe events", StripeDetailViewState::refreshEvents(m_state));
}

// ---- the refund sheet ----

QVariantMap StripeDetailModel::refundCharge() const
{
    if (!m_state->refundTarget)
        return {};
    const StripeCharge& charge = *m_state->refundTarget;
    return {{u"id"_s, charge.id}, {u"amount"_s, format::formatCompactCurrency(charge.amount, charge.currency)}};
}

void StripeDetailModel::setRefundReason(const QString& raw)
{
    if (assignRaw(m_state->refundReason, raw))
        emit sheetsChanged();
}

QVariantList StripeDetailModel::refundReasons()
{
    return pickerOptions(allRefundReasons);
}

std::optional<std::optional<qint64>> StripeDetailModel::refundAmountCents(const QString& text, qint64 chargeAmount)
{
    if (text.isEmpty())
        return std::optional<qint64>();
    if (text.startsWith(u'-'))
        return std::nullopt;
    const std::optional<qint64> cents = parseInt64(text);
    if (!cents || *cents < 1 || *cents > chargeAmount)
        return std::nullopt;
    return cents;
}

QString StripeDetailModel::refundConfirmMessage() const
{
    if (!m_state->refundTarget)
        return QString();
    const StripeCharge& charge = *m_state->refundTarget;
    const auto cents = refundAmountCents(m_state->refundAmount, charge.amount);
    return refundConfirmationText(charge.id, cents ? *cents : std::nullopt, charge.amount, charge.currency);
}

bool StripeDetailModel::checkRefund()
{
    if (m_state->refundInProgress || !m_state->refundTarget)
        return false;
    const qint64 chargeAmount = m_state->refundTarget->amount;
    if (refundAmountCents(m_state->refundAmount, chargeAmount))
        return true;
    m_state->refundResult =
        u"Error -- Amount must be a whole number of cents from 1 to "_s + QString::number(chargeAmount) + u'.';
    emit sheetsChanged();
    return false;
}

void StripeDetailModel::issueRefund()
{
    if (!checkRefund())
        return;
    const StripeCharge charge = *m_state->refundTarget;
    const std::optional<qint64> amount = *refundAmountCents(m_state->refundAmount, charge.amount);
    const QString reason = rawValue(m_state->refundReason);
    m_state->refundInProgress = true;
    emit sheetsChanged();
    QPointer<StripeDetailModel> self(this);
    std::shared_ptr<StripeDetailViewState> state = m_state;
    startDetached("stripe refund", [self, state, charge, amount, reason]() -> QCoro::Task<> {
        QPointer<StripeService> stripe = state->stripe;
        if (stripe) {
            const quint64 serialBefore = stripe->errorSerial();
            const std::optional<QString> reasonSent = reason;
            const std::optional<StripeRefund> refund = co_await stripe->createRefund(charge.id, amount, reasonSent);
            if (refund) {
                state->refundResult = u"Success -- Refund issued."_s;
                if (self)
                    emit self->sheetsChanged();
                if (stripe)
                    co_await stripe->fetchCharges();
            } else {
                state->refundResult = failureLine(stripe, serialBefore, u"Refund failed."_s);
            }
        } else {
            state->refundResult = u"Error -- Refund failed."_s;
        }
        state->refundInProgress = false;
        if (self)
            emit self->sheetsChanged();
    });
}

// ---- the create sheets ----

QString StripeDetailModel::priceTargetName() const
{
    return m_state->priceTargetProduct ? m_state->priceTargetProduct->name : QString();
}

void StripeDetailModel::setNewPriceInterval(const QString& raw)
{
    if (assignRaw(m_state->newPriceInterval, raw))
        emit sheetsChanged();
}

QVariantList StripeDetailModel::priceIntervals()
{
    return pickerOptions(allPriceIntervals);
}

void StripeDetailModel::submitInvoice()
{
    if (m_state->createInvoiceInProgress)
        return;
    if (m_state->newInvoiceCustomerId.isEmpty()) {
        m_state->createInvoiceResult = u"Error -- Customer ID is required."_s;
        emit sheetsChanged();
        return;
    }
    m_state->createInvoiceInProgress = true;
    emit sheetsChanged();
    QPointer<StripeDetailModel> self(this);
    std::shared_ptr<StripeDetailViewState> state = m_state;
    const QString customerId = m_state->newInvoiceCustomerId;
    const bool autoAdvance = m_state->newInvoiceAutoAdvance;
    startDetached("stripe invoice", [self, state, customerId, autoAdvance]() -> QCoro::Task<> {
        QPointer<StripeService> stripe = state->stripe;
        const quint64 serialBefore = stripe ? stripe->errorSerial() : 0;
        std::optional<StripeInvoice> invoice;
        if (stripe)
            invoice = co_await stripe->createInvoice(customerId, autoAdvance);
        if (invoice) {
            state->createInvoiceResult = u"Success -- Invoice created."_s;
            if (self)
                emit self->sheetsChanged();
            if (stripe)
                co_await stripe->fetchInvoices();
        } else {
            state->createInvoiceResult = failureLine(stripe, serialBefore, u"Failed to create invoice."_s);
        }
        state->createInvoiceInProgress = false;
        if (self)
            emit self->sheetsChanged();
    });
}

void StripeDetailModel::submitProduct()
{
    if (m_state->createProductInProgress)
        return;
    if (m_state->newProductName.isEmpty()) {
        m_state->createProductResult = u"Error -- Product name is required."_s;
        emit sheetsChanged();
        return;
    }
    m_state->createProductInProgress = true;
    emit sheetsChanged();
    QPointer<StripeDetailModel> self(this);
    std::shared_ptr<StripeDetailViewState> state = m_state;
    const QString name = m_state->newProductName;
    const std::optional<QString> description = m_state->newProductDescription.isEmpty()
                                                   ? std::nullopt
                                                   : std::optional<QString>(m_state->newProductDescription);
    startDetached("stripe product", [self, state, name, description]() -> QCoro::Task<> {
        QPointer<StripeService> stripe = state->stripe;
        const quint64 serialBefore = stripe ? stripe->errorSerial() : 0;
        std::optional<StripeProduct> product;
        if (stripe)
            product = co_await stripe->createProduct(name, description);
        if (product) {
            state->createProductResult = u"Success -- Product created."_s;
            if (self)
                emit self->sheetsChanged();
            if (stripe)
                co_await stripe->fetchProductsAndPrices();
        } else {
            state->createProductResult = failureLine(stripe, serialBefore, u"Failed to create product."_s);
        }
        state->createProductInProgress = false;
        if (self)
            emit self->sheetsChanged();
    });
}

void StripeDetailModel::submitPrice()
{
    if (m_state->createPriceInProgress)
        return;
    const std::optional<qint64> cents = parseInt64(m_state->newPriceAmount);
    if (!m_state->priceTargetProduct || !cents || *cents < 1) {
        m_state->createPriceResult = u"Error -- Valid amount in cents is required."_s;
        emit sheetsChanged();
        return;
    }
    m_state->createPriceInProgress = true;
    emit sheetsChanged();
    QPointer<StripeDetailModel> self(this);
    std::shared_ptr<StripeDetailViewState> state = m_state;
    const QString productId = m_state->priceTargetProduct->id;
    const qint64 amount = *cents;
    const QString currency = m_state->newPriceCurrency;
    const QString interval = rawValue(m_state->newPriceInterval);
    startDetached("stripe price", [self, state, productId, amount, currency, interval]() -> QCoro::Task<> {
        QPointer<StripeService> stripe = state->stripe;
        const quint64 serialBefore = stripe ? stripe->errorSerial() : 0;
        std::optional<StripePrice> price;
        const std::optional<QString> intervalSent = interval;
        if (stripe)
            price = co_await stripe->createPrice(productId, amount, currency, intervalSent);
        if (price) {
            state->createPriceResult = u"Success -- Price created."_s;
            if (self)
                emit self->sheetsChanged();
            if (stripe)
                co_await stripe->fetchProductsAndPrices();
        } else {
            state->createPriceResult = failureLine(stripe, serialBefore, u"Failed to create price."_s);
        }
        state->createPriceInProgress = false;
        if (self)
            emit self->sheetsChanged();
    });
}

} // namespace pellory::stripe::screen
