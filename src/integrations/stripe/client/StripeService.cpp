#include "integrations/stripe/client/StripeService.h"

#include "core/async/Cancelled.h"
#include "core/format/CurrencyText.h"
#include "data/integrations/IntegrationsService.h"
#include "integrations/stripe/client/StripeCacheFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace pellory::stripe {

namespace {

constexpr qint64 thirtyDays = 2'592'000;

bool keepsUnescaped(char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    switch (c) {
    case '-': case '.': case '_': case '~': case '!': case '$': case '\'': case '(': case ')':
    case '*': case ',': case ';': case ':': case '@': case '/': case '?':
        return true;
    default:
        return false;
    }
}

// Stripe's search language: the text between double quotes, its own quotes escaped.
QString quoted(const QString& text)
{
    QString escaped = text;
    escaped.replace(u'"', u"\\\""_s);
    return u'"' + escaped + u'"';
}

QString nameOrEmailClause(const QString& text)
{
    return u"name~"_s + quoted(text) + u" OR email~"_s + quoted(text);
}

template <class T>
QList<T> firstOfEachId(const QList<T>& list)
{
    QSet<QString> seen;
    QList<T> out;
    for (const T& item : list)
        if (!seen.contains(item.id)) {
            seen.insert(item.id);
            out.append(item);
        }
    return out;
}

} // namespace

// ---- construction ----

namespace {
QPointer<StripeService>& sharedOverride()
{
    static QPointer<StripeService> instance;
    return instance;
}
} // namespace

StripeService& StripeService::shared()
{
    if (StripeService* override = sharedOverride())
        return *override;
    static StripeService* instance = new StripeService(Options{});
    return *instance;
}

void StripeService::setShared(StripeService* service)
{
    sharedOverride() = service;
}

StripeService::StripeService(Options options, QObject* parent)
    : QObject(parent)
    , m_integrations(options.integrations ? options.integrations : &data::IntegrationsService::shared())
    , m_baseUrl(options.baseUrl)
    , m_home(options.homeDirectory.isEmpty() ? QDir::homePath() : options.homeDirectory)
    , m_clock(std::move(options.clock))
    , m_timeZone(options.timeZone)
{
    // Paths are appended to the base, so it ends with exactly one slash here.
    QUrl base = m_baseUrl;
    QString path = base.path();
    if (!path.endsWith(u'/'))
        base.setPath(path + u'/');
    m_pipeline.setBaseUrl(base);
    m_pipeline.setTimeout(std::chrono::seconds(30));
    m_account = accountFolderName();
    m_wasConnected = isConnected();
    connect(m_integrations, &data::IntegrationsService::connectionsChanged, this, &StripeService::onConnectionsChanged);
}

StripeService::~StripeService() = default;

QDateTime StripeService::now() const
{
    return m_clock ? m_clock() : QDateTime::currentDateTimeUtc();
}

bool StripeService::isConnected() const
{
    return m_integrations->isConnected(data::IntegrationType::stripe);
}

std::optional<QString> StripeService::credentials() const
{
    const auto connection = m_integrations->connection(data::IntegrationType::stripe);
    if (!connection || !connection->config.contains(u"secretKey"_s))
        return std::nullopt;
    return connection->config.value(u"secretKey"_s);
}

bool StripeService::keyStillHeld(const QString& secretKey) const
{
    // Read again for every request: a key the connection no longer holds is never sent.
    const std::optional<QString> current = credentials();
    return current && *current == secretKey;
}

// ---- state changes ----

void StripeService::setLastError(std::optional<QString> error)
{
    if (error)
        ++m_errorSerial;
    const bool changed = m_lastError != error;
    m_lastError = std::move(error);
    if (changed)
        emit lastErrorChanged();
}

void StripeService::setFlag(bool& field, bool value, void (StripeService::*signal)())
{
    if (field == value)
        return;
    field = value;
    emit(this->*signal)();
}

template <class T>
void StripeService::assignList(QList<T>& field, QList<T> value, void (StripeService::*signal)())
{
    // Records compare by id: an equal list is stored but notifies nobody.
    const bool changed = !(field == value);
    field = std::move(value);
    if (changed)
        emit(this->*signal)();
}

// ---- transport ----

QString StripeService::encodeQueryValue(QStringView value)
{
    const QByteArray utf8 = value.toUtf8();
    QString out;
    out.reserve(utf8.size());
    static const char hex[] = "0123456789ABCDEF";
    for (const char c : utf8) {
        if (keepsUnescaped(c)) {
            out.append(QLatin1Char(c));
        } else {
            const auto byte = static_cast<unsigned char>(c);
            out.append(u'%');
            out.append(QLatin1Char(hex[byte >> 4]));
            out.append(QLatin1Char(hex[byte & 0xF]));
        }
    }
    return out;
}

QStringList StripeService::formEncode(const QMap<QString, QString>& parameters)
{
    QStringList fields;
    for (auto it = parameters.constBegin(); it != parameters.constEnd(); ++it)
        fields.append(it.key() + u'=' + encodeQueryValue(it.value()));
    return fields;
}

QCoro::Task<std::optional<StripeService::Fetched>> StripeService::send(http::Request request, bool isPost)
{
    // The client can end while a request waits (its screen closed): then
    // nothing after this await may touch it, so the whole load stops here.
    QPointer<StripeService> self(this);
    try {
        const http::Response answer = co_await m_pipeline.send(std::move(request));
        if (!self)
            throw Cancelled{};
        co_return Fetched{answer.statusCode, answer.body};
    } catch (const http::TransportError& error) {
        if (!self)
            throw Cancelled{};
        switch (error.kind()) {
        case http::TransportError::Kind::BadURL:
            co_return std::nullopt;
        case http::TransportError::Kind::MalformedAnswer:
            // No HTTP answer: a POST counts it as status 0, a GET says nothing.
            if (isPost)
                co_return Fetched{0, {}};
            co_return std::nullopt;
        default:
            setLastError(error.description());
            co_return std::nullopt;
        }
    } catch (const std::exception& error) {
        if (!self)
            throw Cancelled{};
        setLastError(QString::fromUtf8(error.what()));
        co_return std::nullopt;
    }
}

template <class T>
std::optional<T> StripeService::decodeBody(const QByteArray& body)
{
    try {
        return json::decode<T>(QByteArrayView(body));
    } catch (const json::DecodeError& error) {
        setLastError(error.text());
        return std::nullopt;
    }
}

template <class T>
QCoro::Task<std::optional<T>> StripeService::get(QString path, QString secretKey)
{
    if (!keyStillHeld(secretKey))
        co_return std::nullopt;
    http::Request request;
    request.method = "GET";
    request.path = path.startsWith(u'/') ? path.mid(1) : path;
    request.headers = {{"Authorization", "Bearer " + secretKey.toUtf8()}};
    const std::optional<Fetched> fetched = co_await send(std::move(request), false);
    if (!fetched)
        co_return std::nullopt;
    if (fetched->status == 429) {
        setLastError(u"Rate limited \u2014 will retry on next refresh"_s);
        co_return std::nullopt;
    }
    if (fetched->status != 200) {
        setLastError(u"Stripe API error: "_s + QString::number(fetched->status));
        co_return std::nullopt;
    }
    co_return decodeBody<T>(fetched->body);
}

template <class T>
QCoro::Task<std::optional<T>> StripeService::post(QString path, QMap<QString, QString> parameters, QString secretKey)
{
    if (!keyStillHeld(secretKey))
        co_return std::nullopt;
    http::Request request;
    request.method = "POST";
    request.path = path.startsWith(u'/') ? path.mid(1) : path;
    request.headers = {
        {"Authorization", "Bearer " + secretKey.toUtf8()},
        {"Content-Type", "application/x-www-form-urlencoded"},
        {"User-Agent", "tollan-app/1.0"},
        {"Idempotency-Key", QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toLatin1()},
    };
    request.body = formEncode(parameters).join(u'&').toUtf8();
    const std::optional<Fetched> fetched = co_await send(std::move(request), true);
    if (!fetched)
        co_return std::nullopt;
    if (fetched->status != 200) {
        setLastError(u"Stripe POST failed ("_s + QString::number(fetched->status) + u')');
        co_return std::nullopt;
    }
    co_return decodeBody<T>(fetched->body);
}

template QCoro::Task<std::optional<StripeBalance>> StripeService::get(QString, QString);
template QCoro::Task<std::optional<StripeList<StripeCharge>>> StripeService::get(QString, QString);
template QCoro::Task<std::optional<StripeList<StripeCustomer>>> StripeService::get(QString, QString);
template QCoro::Task<std::optional<StripeList<StripeInvoice>>> StripeService::get(QString, QString);
template QCoro::Task<std::optional<StripeRefund>> StripeService::post(QString, QMap<QString, QString>, QString);
template QCoro::Task<std::optional<StripeInvoice>> StripeService::post(QString, QMap<QString, QString>, QString);
template QCoro::Task<std::optional<StripeProduct>> StripeService::post(QString, QMap<QString, QString>, QString);
template QCoro::Task<std::optional<StripePrice>> StripeService::post(QString, QMap<QString, QString>, QString);

// ---- list loads ----

template <class T>
QCoro::Task<QList<T>> StripeService::listData(QString path, QString secretKey)
{
    auto list = co_await get<StripeList<T>>(std::move(path), std::move(secretKey));
    co_return list ? std::move(list->data) : QList<T>();
}

template <class T>
QCoro::Task<QList<T>> StripeService::listPaged(QString firstPath, QString secretKey, qsizetype cap)
{
    QList<T> gathered;
    QString path = firstPath;
    while (true) {
        auto page = co_await get<StripeList<T>>(path, secretKey);
        if (!page)
            co_return gathered;
        gathered.append(page->data);
        // An empty page ends the paging even when it says there is more: it
        // leaves no id to go on from.
        if (page->data.isEmpty() || gathered.size() >= cap || !page->hasMore)
            co_return gathered;
        path = firstPath + u"&starting_after="_s + encodeQueryValue(page->data.last().id);
    }
}

QCoro::Task<QList<StripeCharge>> StripeService::listCharges(QString secretKey, int limit)
{
    co_return co_await listData<StripeCharge>(u"/charges?limit="_s + QString::number(limit), std::move(secretKey));
}

QCoro::Task<QList<StripeSubscription>> StripeService::listSubscriptions(QString secretKey)
{
    co_return co_await listPaged<StripeSubscription>(u"/subscriptions?status=all&limit=100"_s, std::move(secretKey), 500);
}

QCoro::Task<QList<StripeBalanceTransaction>> StripeService::listBalanceTransactions(QString secretKey, qint64 since)
{
    co_return co_await listPaged<StripeBalanceTransaction>(
        u"/balance_transactions?limit=100&created[gte]="_s + QString::number(since), std::move(secretKey), 1000);
}

// ---- refreshes ----

QCoro::Task<> StripeService::refreshAll()
{
    const std::optional<QString> key = credentials();
    if (!key || key->isEmpty())
        co_return;
    restoreCache();
    setFlag(m_isLoading, true, &StripeService::isLoadingChanged);
    setLastError(std::nullopt);

    // Tasks start at once: the ten loads run together.
    auto balanceTask = get<StripeBalance>(u"/balance"_s, *key);
    auto chargesTask = listCharges(*key, 50);
    auto subscriptionsTask = listSubscriptions(*key);
    auto invoicesTask = listData<StripeInvoice>(u"/invoices?limit=50"_s, *key);
    auto disputesTask = listData<StripeDispute>(u"/disputes?limit=20"_s, *key);
    auto payoutsTask = listData<StripePayout>(u"/payouts?limit=10"_s, *key);
    auto eventsTask = listData<StripeEvent>(u"/events?limit=50"_s, *key);
    auto productsTask = listData<StripeProduct>(u"/products?active=true&limit=100"_s, *key);
    auto pricesTask = listData<StripePrice>(u"/prices?active=true&limit=100"_s, *key);
    auto customersTask = listData<StripeCustomer>(u"/customers?limit=50"_s, *key);

    const std::optional<StripeBalance> balance = co_await std::move(balanceTask);
    QList<StripeCharge> charges = co_await std::move(chargesTask);
    QList<StripeSubscription> subscriptions = co_await std::move(subscriptionsTask);
    QList<StripeInvoice> invoices = co_await std::move(invoicesTask);
    QList<StripeDispute> disputes = co_await std::move(disputesTask);
    QList<StripePayout> payouts = co_await std::move(payoutsTask);
    QList<StripeEvent> events = co_await std::move(eventsTask);
    QList<StripeProduct> products = co_await std::move(productsTask);
    QList<StripePrice> prices = co_await std::move(pricesTask);
    QList<StripeCustomer> customers = co_await std::move(customersTask);

    if (!keyStillHeld(*key)) {
        // The connection went or changed meanwhile: these lists are another account's.
        setFlag(m_isLoading, false, &StripeService::isLoadingChanged);
        co_return;
    }
    if (balance) {
        m_stats.balanceAvailable = balance->available.isEmpty() ? 0 : balance->available.first().amount;
        m_stats.balancePending = balance->pending.isEmpty() ? 0 : balance->pending.first().amount;
    }
    const auto apply = [this](auto& field, auto list, void (StripeService::*signal)(), const QString& name) {
        if (list.isEmpty())
            return;
        saveCache(list, name);
        assignList(field, std::move(list), signal);
    };
    apply(m_charges, std::move(charges), &StripeService::chargesChanged, u"charges"_s);
    apply(m_subscriptions, std::move(subscriptions), &StripeService::subscriptionsChanged, u"subscriptions"_s);
    apply(m_invoices, std::move(invoices), &StripeService::invoicesChanged, u"invoices"_s);
    if (!disputes.isEmpty() || m_disputes.isEmpty()) {
        saveCache(disputes, u"disputes"_s);
        assignList(m_disputes, std::move(disputes), &StripeService::disputesChanged);
    }
    apply(m_payouts, std::move(payouts), &StripeService::payoutsChanged, u"payouts"_s);
    apply(m_events, std::move(events), &StripeService::eventsChanged, u"events"_s);
    apply(m_products, std::move(products), &StripeService::productsChanged, u"products"_s);
    apply(m_prices, std::move(prices), &StripeService::pricesChanged, u"prices"_s);
    apply(m_customers, std::move(customers), &StripeService::customersChanged, u"customers"_s);

    recomputeStats();

    const qint64 since = now().toSecsSinceEpoch() - thirtyDays;
    QList<StripeBalanceTransaction> transactions = co_await listBalanceTransactions(*key, since);
    apply(m_balanceTransactions, std::move(transactions), &StripeService::balanceTransactionsChanged,
          u"balance_transactions"_s);
    m_revenueHistory = stripe::revenueHistory(m_stats, m_balanceTransactions, now(), m_timeZone);
    emit revenueHistoryChanged();
    emit statsChanged();

    computeHealthScore();
    saveStatsCache();
    publishStats();
    const bool syncChanged = m_lastSyncDate != now();
    m_lastSyncDate = now();
    if (syncChanged)
        emit lastSyncDateChanged();
    setFlag(m_isLoading, false, &StripeService::isLoadingChanged);
}

QCoro::Task<> StripeService::fetchCharges()
{
    const std::optional<QString> key = credentials();
    if (!key)
        co_return;
    restoreCache();
    setFlag(m_isLoadingCharges, true, &StripeService::isLoadingChargesChanged);
    QList<StripeCharge> list = co_await listCharges(*key, 50);
    if (!list.isEmpty()) {
        saveCache(list, u"charges"_s);
        assignList(m_charges, std::move(list), &StripeService::chargesChanged);
    }
    setFlag(m_isLoadingCharges, false, &StripeService::isLoadingChargesChanged);
    recomputeStats();
    publishStats();
}

QCoro::Task<> StripeService::fetchInvoices()
{
    const std::optional<QString> key = credentials();
    if (!key)
        co_return;
    restoreCache();
    setFlag(m_isLoadingInvoices, true, &StripeService::isLoadingInvoicesChanged);
    QList<StripeInvoice> list = co_await listData<StripeInvoice>(u"/invoices?limit=50"_s, *key);
    if (!list.isEmpty()) {
        saveCache(list, u"invoices"_s);
        assignList(m_invoices, std::move(list), &StripeService::invoicesChanged);
    }
    setFlag(m_isLoadingInvoices, false, &StripeService::isLoadingInvoicesChanged);
    recomputeStats();
    publishStats();
}

QCoro::Task<> StripeService::fetchSubscriptions()
{
    const std::optional<QString> key = credentials();
    if (!key)
        co_return;
    restoreCache();
    setFlag(m_isLoadingSubscriptions, true, &StripeService::isLoadingSubscriptionsChanged);
    QList<StripeSubscription> list = co_await listSubscriptions(*key);
    if (!list.isEmpty()) {
        saveCache(list, u"subscriptions"_s);
        assignList(m_subscriptions, std::move(list), &StripeService::subscriptionsChanged);
    }
    setFlag(m_isLoadingSubscriptions, false, &StripeService::isLoadingSubscriptionsChanged);
    recomputeStats();
    computeHealthScore();
    publishStats();
}

QCoro::Task<> StripeService::fetchEvents()
{
    const std::optional<QString> key = credentials();
    if (!key)
        co_return;
    restoreCache();
    setFlag(m_isLoadingEvents, true, &StripeService::isLoadingEventsChanged);
    QList<StripeEvent> list = co_await listData<StripeEvent>(u"/events?limit=50"_s, *key);
    if (!list.isEmpty()) {
        saveCache(list, u"events"_s);
        assignList(m_events, std::move(list), &StripeService::eventsChanged);
    }
    setFlag(m_isLoadingEvents, false, &StripeService::isLoadingEventsChanged);
}

QCoro::Task<> StripeService::fetchProductsAndPrices()
{
    const std::optional<QString> key = credentials();
    if (!key)
        co_return;
    restoreCache();
    setFlag(m_isLoadingProducts, true, &StripeService::isLoadingProductsChanged);
    QList<StripeProduct> products = co_await listData<StripeProduct>(u"/products?active=true&limit=100"_s, *key);
    QList<StripePrice> prices = co_await listData<StripePrice>(u"/prices?active=true&limit=100"_s, *key);
    if (!products.isEmpty()) {
        saveCache(products, u"products"_s);
        assignList(m_products, std::move(products), &StripeService::productsChanged);
    }
    if (!prices.isEmpty()) {
        saveCache(prices, u"prices"_s);
        assignList(m_prices, std::move(prices), &StripeService::pricesChanged);
    }
    setFlag(m_isLoadingProducts, false, &StripeService::isLoadingProductsChanged);
}

// ---- figures ----

void StripeService::recomputeStats()
{
    stripe::recomputeStats(m_stats, {m_subscriptions, m_charges, m_invoices, m_disputes, m_customers}, now(), m_timeZone);
    emit statsChanged();
}

void StripeService::computeHealthScore()
{
    m_healthScore = stripe::computeHealthScore(m_stats, m_charges.size());
    emit healthScoreChanged();
}

void StripeService::publishStats()
{
    data::StripeStats copy;
    copy.mrr = m_stats.mrr;
    copy.arr = m_stats.arr;
    copy.customerCount = m_stats.customerCount;
    copy.balanceAvailable = m_stats.balanceAvailable;
    copy.balancePending = m_stats.balancePending;
    copy.activeSubscriptions = m_stats.activeSubscriptions;
    copy.churnRate = m_stats.churnRate;
    copy.failedPayments = m_stats.failedPayments;
    m_integrations->setStripeStats(copy);
}

QList<ProductMixEntry> StripeService::productMix() const
{
    return stripe::productMix(m_subscriptions, m_products);
}

QString StripeService::productName(const std::optional<QString>& productId) const
{
    return stripe::productName(productId, m_products);
}

// ---- searches ----

QString StripeService::customerDisplayName(const StripeCharge& charge) const
{
    if (charge.billingDetails && charge.billingDetails->name && !charge.billingDetails->name->isEmpty())
        return *charge.billingDetails->name;
    if (charge.customer) {
        for (const StripeCustomer& customer : m_customers) {
            if (customer.id != *charge.customer)
                continue;
            if (customer.name && !customer.name->isEmpty())
                return *customer.name;
            if (customer.email && !customer.email->isEmpty())
                return *customer.email;
            break;
        }
    }
    if (charge.billingDetails && charge.billingDetails->email && !charge.billingDetails->email->isEmpty())
        return *charge.billingDetails->email;
    return u"Unknown"_s;
}

bool StripeService::chargeMatches(const StripeCharge& charge, const QString& lowerText) const
{
    if (customerDisplayName(charge).toLower().contains(lowerText))
        return true;
    if (charge.billingDetails && charge.billingDetails->email
        && charge.billingDetails->email->toLower().contains(lowerText))
        return true;
    if (format::formatCompactCurrency(charge.amount, charge.currency).toLower().contains(lowerText))
        return true;
    if (charge.status.toLower().contains(lowerText) || charge.id.toLower().contains(lowerText))
        return true;
    return charge.description && charge.description->toLower().contains(lowerText);
}

bool StripeService::invoiceMatches(const StripeInvoice& invoice, const QString& lowerText)
{
    for (const auto* field : {&invoice.number, &invoice.customerName, &invoice.customerEmail, &invoice.status})
        if (*field && (*field)->toLower().contains(lowerText))
            return true;
    return format::formatCompactCurrency(invoice.amountDue, invoice.currency).toLower().contains(lowerText);
}

QCoro::Task<QStringList> StripeService::findCustomerIds(QString query)
{
    const std::optional<QString> key = credentials();
    if (!key)
        co_return QStringList();
    const QString path = u"/customers/search?query="_s + encodeQueryValue(nameOrEmailClause(query)) + u"&limit=10"_s;
    const auto list = co_await get<StripeList<StripeCustomer>>(path, *key);
    QStringList ids;
    if (list)
        for (const StripeCustomer& customer : list->data)
            ids.append(customer.id);
    co_return ids;
}

QCoro::Task<QList<StripeCustomer>> StripeService::searchCustomers(QString query)
{
    const std::optional<QString> key = credentials();
    if (!key)
        co_return QList<StripeCustomer>();
    const QString text = query.trimmed();
    if (text.isEmpty())
        co_return QList<StripeCustomer>();
    const QString path = u"/customers/search?query="_s + encodeQueryValue(nameOrEmailClause(text)) + u"&limit=20"_s;
    co_return co_await listData<StripeCustomer>(path, *key);
}

QCoro::Task<QList<StripeCharge>> StripeService::searchCharges(QString query)
{
    const QString text = query.trimmed();
    if (text.isEmpty())
        co_return QList<StripeCharge>();
    if (text.toLower().startsWith(u"cus_")) {
        const std::optional<QString> key = credentials();
        if (!key)
            co_return QList<StripeCharge>();
        const QString path = u"/charges?customer="_s + encodeQueryValue(text) + u"&limit=20"_s;
        co_return co_await listData<StripeCharge>(path, *key);
    }
    QList<StripeCharge> results;
    const QStringList ids = co_await findCustomerIds(text);
    const std::optional<QString> key = credentials();
    if (!ids.isEmpty() && key) {
        for (const QString& id : ids.mid(0, 5)) {
            const QString path = u"/charges?customer="_s + encodeQueryValue(id) + u"&limit=10"_s;
            results.append(co_await listData<StripeCharge>(path, *key));
        }
    }
    if (m_charges.isEmpty())
        co_await fetchCharges();
    const QString lower = text.toLower();
    for (const StripeCharge& charge : m_charges)
        if (chargeMatches(charge, lower))
            results.append(charge);
    co_return firstOfEachId(results);
}

QCoro::Task<QList<StripeInvoice>> StripeService::searchInvoices(QString query)
{
    const QString text = query.trimmed();
    if (text.isEmpty())
        co_return QList<StripeInvoice>();
    if (text.startsWith(u"cus_") || text.startsWith(u"in_") || text.toUpper().contains(u"INV")) {
        const std::optional<QString> key = credentials();
        if (!key)
            co_return QList<StripeInvoice>();
        const QString clause = text.startsWith(u"cus_") ? u"customer:"_s + quoted(text) : u"number~"_s + quoted(text);
        const QString path = u"/invoices/search?query="_s + encodeQueryValue(clause) + u"&limit=20"_s;
        co_return co_await listData<StripeInvoice>(path, *key);
    }
    QList<StripeInvoice> results;
    const QStringList ids = co_await findCustomerIds(text);
    const std::optional<QString> key = credentials();
    if (!ids.isEmpty() && key) {
        for (const QString& id : ids.mid(0, 5)) {
            const QString clause = u"customer:"_s + quoted(id);
            const QString path = u"/invoices/search?query="_s + encodeQueryValue(clause) + u"&limit=10"_s;
            results.append(co_await listData<StripeInvoice>(path, *key));
        }
    }
    if (m_invoices.isEmpty())
        co_await fetchInvoices();
    const QString lower = text.toLower();
    for (const StripeInvoice& invoice : m_invoices)
        if (invoiceMatches(invoice, lower))
            results.append(invoice);
    co_return firstOfEachId(results);
}

// ---- creations ----

QCoro::Task<std::optional<StripeRefund>> StripeService::createRefund(QString chargeId, std::optional<qint64> amount,
                                                                     std::optional<QString> reason)
{
    const std::optional<QString> key = credentials();
    if (!key)
        co_return std::nullopt;
    QMap<QString, QString> fields{{u"charge"_s, chargeId}};
    if (amount)
        fields.insert(u"amount"_s, QString::number(*amount));
    if (reason)
        fields.insert(u"reason"_s, *reason);
    co_return co_await post<StripeRefund>(u"/refunds"_s, fields, *key);
}

QCoro::Task<std::optional<StripeInvoice>> StripeService::createInvoice(QString customerId, bool autoAdvance)
{
    const std::optional<QString> key = credentials();
    if (!key)
        co_return std::nullopt;
    const QMap<QString, QString> fields{{u"customer"_s, customerId},
                                        {u"auto_advance"_s, autoAdvance ? u"true"_s : u"false"_s}};
    co_return co_await post<StripeInvoice>(u"/invoices"_s, fields, *key);
}

QCoro::Task<std::optional<StripeProduct>> StripeService::createProduct(QString name, std::optional<QString> description)
{
    const std::optional<QString> key = credentials();
    if (!key)
        co_return std::nullopt;
    QMap<QString, QString> fields{{u"name"_s, name}};
    if (description)
        fields.insert(u"description"_s, *description);
    co_return co_await post<StripeProduct>(u"/products"_s, fields, *key);
}

QCoro::Task<std::optional<StripePrice>> StripeService::createPrice(QString productId, qint64 unitAmount,
                                                                   QString currency, std::optional<QString> interval)
{
    const std::optional<QString> key = credentials();
    if (!key)
        co_return std::nullopt;
    QMap<QString, QString> fields{{u"product"_s, productId},
                                  {u"unit_amount"_s, QString::number(unitAmount)},
                                  {u"currency"_s, currency}};
    if (interval)
        fields.insert(u"recurring[interval]"_s, *interval);
    co_return co_await post<StripePrice>(u"/prices"_s, fields, *key);
}

// ---- disk cache ----

std::optional<QString> StripeService::accountFolderName() const
{
    const std::optional<QString> key = credentials();
    if (!key || key->isEmpty())
        return std::nullopt;
    return accountFolderFor(*key);
}

std::optional<QString> StripeService::cacheDirectory()
{
    const std::optional<QString> account = accountFolderName();
    if (!account)
        return std::nullopt;
    const QString path = stripeCacheRoot(m_home) + u'/' + *account;
    makePrivateFolders(path);
    return path;
}

template <class T>
void StripeService::saveCache(const QList<T>& list, const QString& name)
{
    const std::optional<QString> folder = cacheDirectory();
    if (!folder)
        return;
    try {
        writePrivateFile(*folder + u'/' + name + u".json"_s, jsonText(list));
    } catch (const std::exception&) {
        // A failed write leaves the previous file whole; nothing to report.
    }
}

void StripeService::saveStatsCache()
{
    const std::optional<QString> folder = cacheDirectory();
    if (!folder)
        return;
    writePrivateFile(*folder + u"/stats.json"_s, json::serialize(QJsonValue(m_stats.toJson())));
}

template <class T>
QList<T> StripeService::readCacheList(const QString& name)
{
    const std::optional<QString> folder = cacheDirectory();
    if (!folder)
        return {};
    const std::optional<QByteArray> bytes = readFile(*folder + u'/' + name + u".json"_s);
    if (!bytes)
        return {};
    try {
        return json::decode<QList<T>>(QByteArrayView(*bytes));
    } catch (const json::DecodeError&) {
        return {};
    }
}

std::optional<QDateTime> StripeService::cacheModificationDate(const QString& name)
{
    const std::optional<QString> folder = cacheDirectory();
    if (!folder)
        return std::nullopt;
    const QFileInfo info(*folder + u'/' + name + u".json"_s);
    if (!info.exists())
        return std::nullopt;
    const QDateTime modified = info.lastModified();
    return modified.isValid() ? std::optional<QDateTime>(modified) : std::nullopt;
}

void StripeService::restoreCache()
{
    if (m_cacheRestored)
        return;
    m_cacheRestored = true;
    m_account = accountFolderName();
    assignList(m_charges, readCacheList<StripeCharge>(u"charges"_s), &StripeService::chargesChanged);
    assignList(m_subscriptions, readCacheList<StripeSubscription>(u"subscriptions"_s),
               &StripeService::subscriptionsChanged);
    assignList(m_invoices, readCacheList<StripeInvoice>(u"invoices"_s), &StripeService::invoicesChanged);
    assignList(m_disputes, readCacheList<StripeDispute>(u"disputes"_s), &StripeService::disputesChanged);
    assignList(m_payouts, readCacheList<StripePayout>(u"payouts"_s), &StripeService::payoutsChanged);
    assignList(m_products, readCacheList<StripeProduct>(u"products"_s), &StripeService::productsChanged);
    assignList(m_prices, readCacheList<StripePrice>(u"prices"_s), &StripeService::pricesChanged);
    assignList(m_events, readCacheList<StripeEvent>(u"events"_s), &StripeService::eventsChanged);
    assignList(m_customers, readCacheList<StripeCustomer>(u"customers"_s), &StripeService::customersChanged);
    assignList(m_balanceTransactions, readCacheList<StripeBalanceTransaction>(u"balance_transactions"_s),
               &StripeService::balanceTransactionsChanged);

    if (const std::optional<QString> folder = cacheDirectory()) {
        if (const std::optional<QByteArray> bytes = readFile(*folder + u"/stats.json"_s)) {
            try {
                m_stats = json::decode<StripeFullStats>(QByteArrayView(*bytes));
                emit statsChanged();
            } catch (const json::DecodeError&) {
                // The held figures stay.
            }
        }
    }
    const std::optional<QDateTime> modified = cacheModificationDate(u"stats"_s);
    if (m_lastSyncDate != modified) {
        m_lastSyncDate = modified;
        emit lastSyncDateChanged();
    }
    if (m_charges.isEmpty() && m_subscriptions.isEmpty())
        return;
    recomputeStats();
    computeHealthScore();
    publishStats();
}

void StripeService::dropAccountData()
{
    if (m_account)
        removeFolder(stripeCacheRoot(m_home) + u'/' + *m_account);
    assignList(m_charges, {}, &StripeService::chargesChanged);
    assignList(m_subscriptions, {}, &StripeService::subscriptionsChanged);
    assignList(m_invoices, {}, &StripeService::invoicesChanged);
    assignList(m_disputes, {}, &StripeService::disputesChanged);
    assignList(m_payouts, {}, &StripeService::payoutsChanged);
    assignList(m_products, {}, &StripeService::productsChanged);
    assignList(m_prices, {}, &StripeService::pricesChanged);
    assignList(m_events, {}, &StripeService::eventsChanged);
    assignList(m_customers, {}, &StripeService::customersChanged);
    assignList(m_balanceTransactions, {}, &StripeService::balanceTransactionsChanged);
    m_revenueHistory.clear();
    emit revenueHistoryChanged();
    m_stats = {};
    emit statsChanged();
    m_healthScore = {};
    emit healthScoreChanged();
    if (m_lastSyncDate) {
        m_lastSyncDate.reset();
        emit lastSyncDateChanged();
    }
    // The next account's own copy is restored by its first load.
    m_cacheRestored = false;
}

void StripeService::onConnectionsChanged()
{
    const std::optional<QString> account = accountFolderName();
    if (account != m_account) {
        // The connection went or its key changed: another account's lists must not show.
        dropAccountData();
        m_account = account;
    }
    const bool connected = isConnected();
    if (connected != m_wasConnected) {
        m_wasConnected = connected;
        emit connectionChanged();
    }
}

} // namespace pellory::stripe
