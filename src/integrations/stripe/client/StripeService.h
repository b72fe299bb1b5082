#pragma once

// The one Stripe client: loads the account's lists with the user's secret key,
// derives the summary figures, keeps a copy of every list on disk (one
// folder per account) so a restart shows data at once, and runs the searches
// and creations the screens offer. Requests never throw: a failure leaves its
// message in `lastError`, which only the start of a full refresh clears.
// Main thread only.

#include "core/http/HttpPipeline.h"
#include "integrations/stripe/client/StripeFigures.h"
#include "integrations/stripe/client/StripeRecords.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimeZone>
#include <QUrl>

#include <functional>
#include <optional>

namespace pellory::data {
class IntegrationsService;
}

namespace pellory::stripe {

class StripeService final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(QString lastError READ lastErrorText NOTIFY lastErrorChanged)
    Q_PROPERTY(bool hasLastError READ hasLastError NOTIFY lastErrorChanged)
    Q_PROPERTY(qint64 arr READ arr NOTIFY statsChanged)
    Q_PROPERTY(bool isConnected READ isConnected NOTIFY connectionChanged)

public:
    struct Options {
        // The registry that holds the Stripe connection; the shared one when null.
        data::IntegrationsService* integrations = nullptr;
        QUrl baseUrl = QUrl(QStringLiteral("https://api.stripe.com/v1"));
        // The cache lives under <home>/.marrowby/cache/stripe; the user's home when empty.
        QString homeDirectory;
        std::function<QDateTime()> clock; // the current time when empty
        QTimeZone timeZone = QTimeZone::systemTimeZone();
    };

    static StripeService& shared();
    // Puts another instance in the shared one's place (tests and screenshots); null restores it.
    static void setShared(StripeService* service);
    explicit StripeService(Options options, QObject* parent = nullptr);
    ~StripeService() override;

    // ---- state ----
    [[nodiscard]] const StripeFullStats& stats() const { return m_stats; }
    [[nodiscard]] const QList<StripeCharge>& charges() const { return m_charges; }
    [[nodiscard]] const QList<StripeSubscription>& subscriptions() const { return m_subscriptions; }
    [[nodiscard]] const QList<StripeInvoice>& invoices() const { return m_invoices; }
    [[nodiscard]] const QList<StripeDispute>& disputes() const { return m_disputes; }
    [[nodiscard]] const QList<StripePayout>& payouts() const { return m_payouts; }
    [[nodiscard]] const QList<StripeProduct>& products() const { return m_products; }
    [[nodiscard]] const QList<StripePrice>& prices() const { return m_prices; }
    [[nodiscard]] const QList<StripeEvent>& events() const { return m_events; }
    [[nodiscard]] const QList<StripeBalanceTransaction>& balanceTransactions() const { return m_balanceTransactions; }
    [[nodiscard]] const QList<StripeCustomer>& customers() const { return m_customers; }
    [[nodiscard]] const QList<RevenueDataPoint>& revenueHistory() const { return m_revenueHistory; }
    [[nodiscard]] const SubscriptionHealthScore& healthScore() const { return m_healthScore; }
    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    [[nodiscard]] bool isLoadingCharges() const { return m_isLoadingCharges; }
    [[nodiscard]] bool isLoadingSubscriptions() const { return m_isLoadingSubscriptions; }
    [[nodiscard]] bool isLoadingInvoices() const { return m_isLoadingInvoices; }
    [[nodiscard]] bool isLoadingEvents() const { return m_isLoadingEvents; }
    [[nodiscard]] bool isLoadingProducts() const { return m_isLoadingProducts; }
    [[nodiscard]] const std::optional<QString>& lastError() const { return m_lastError; }
    [[nodiscard]] QString lastErrorText() const { return m_lastError.value_or(QString()); }
    [[nodiscard]] bool hasLastError() const { return m_lastError.has_value(); }
    // Grows by one with every failure message set, so a view can tell a fresh
    // failure of its own operation from an older one.
    [[nodiscard]] quint64 errorSerial() const { return m_errorSerial; }
    [[nodiscard]] const std::optional<QDateTime>& lastSyncDate() const { return m_lastSyncDate; }
    [[nodiscard]] bool cacheRestored() const { return m_cacheRestored; }
    [[nodiscard]] const QUrl& baseUrl() const { return m_baseUrl; }
    [[nodiscard]] qint64 arr() const { return m_stats.arr; }
    // A Stripe connection is flagged connected in the registry.
    [[nodiscard]] bool isConnected() const;
    // The registry this client reads its connection from.
    [[nodiscard]] data::IntegrationsService& integrations() const { return *m_integrations; }
    [[nodiscard]] QDateTime now() const;
    [[nodiscard]] const QTimeZone& timeZone() const { return m_timeZone; }

    // ---- transport ----
    template <class T>
    QCoro::Task<std::optional<T>> get(QString path, QString secretKey);
    template <class T>
    QCoro::Task<std::optional<T>> post(QString path, QMap<QString, QString> parameters, QString secretKey);
    [[nodiscard]] static QStringList formEncode(const QMap<QString, QString>& parameters);
    // Letters, digits and -._~!$'()*,;:@/? stay; every other UTF-8 byte is escaped.
    [[nodiscard]] static QString encodeQueryValue(QStringView value);

    // ---- refreshes ----
    QCoro::Task<> refreshAll();
    QCoro::Task<> fetchCharges();
    QCoro::Task<> fetchInvoices();
    QCoro::Task<> fetchSubscriptions();
    QCoro::Task<> fetchEvents();
    QCoro::Task<> fetchProductsAndPrices();
    QCoro::Task<QList<StripeCharge>> listCharges(QString secretKey, int limit);
    QCoro::Task<QList<StripeSubscription>> listSubscriptions(QString secretKey);
    QCoro::Task<QList<StripeBalanceTransaction>> listBalanceTransactions(QString secretKey, qint64 since);

    // ---- searches and creations ----
    [[nodiscard]] QString customerDisplayName(const StripeCharge& charge) const;
    [[nodiscard]] bool chargeMatches(const StripeCharge& charge, const QString& lowerText) const;
    [[nodiscard]] static bool invoiceMatches(const StripeInvoice& invoice, const QString& lowerText);
    QCoro::Task<QList<StripeCharge>> searchCharges(QString query);
    QCoro::Task<QList<StripeCustomer>> searchCustomers(QString query);
    QCoro::Task<QList<StripeInvoice>> searchInvoices(QString query);
    QCoro::Task<QStringList> findCustomerIds(QString query);
    QCoro::Task<std::optional<StripeRefund>> createRefund(QString chargeId, std::optional<qint64> amount,
                                                          std::optional<QString> reason);
    QCoro::Task<std::optional<StripeInvoice>> createInvoice(QString customerId, bool autoAdvance);
    QCoro::Task<std::optional<StripeProduct>> createProduct(QString name, std::optional<QString> description);
    QCoro::Task<std::optional<StripePrice>> createPrice(QString productId, qint64 unitAmount, QString currency,
                                                        std::optional<QString> interval);

    // ---- figures ----
    void recomputeStats();
    void computeHealthScore();
    void publishStats();
    [[nodiscard]] QList<ProductMixEntry> productMix() const;
    [[nodiscard]] QString productName(const std::optional<QString>& productId) const;

    // ---- disk cache ----
    // The account's folder (none without a usable key); created on first use.
    [[nodiscard]] std::optional<QString> cacheDirectory();
    void restoreCache();
    void saveStatsCache();
    [[nodiscard]] std::optional<QDateTime> cacheModificationDate(const QString& name);

    // The user's secret key from the Stripe connection; none without a
    // connection or a "secretKey" entry (an empty entry gives an empty key).
    [[nodiscard]] std::optional<QString> credentials() const;

signals:
    void statsChanged();
    void chargesChanged();
    void subscriptionsChanged();
    void invoicesChanged();
    void disputesChanged();
    void payoutsChanged();
    void productsChanged();
    void pricesChanged();
    void eventsChanged();
    void balanceTransactionsChanged();
    void customersChanged();
    void revenueHistoryChanged();
    void healthScoreChanged();
    void isLoadingChanged();
    void isLoadingChargesChanged();
    void isLoadingSubscriptionsChanged();
    void isLoadingInvoicesChanged();
    void isLoadingEventsChanged();
    void isLoadingProductsChanged();
    void lastErrorChanged();
    void lastSyncDateChanged();
    void connectionChanged();

private:
    struct Fetched {
        int status = 0; // 0: no HTTP answer
        QByteArray body;
    };
    // Sends one request; none after a failure whose message (if any) is set.
    QCoro::Task<std::optional<Fetched>> send(http::Request request, bool isPost);
    template <class T>
    std::optional<T> decodeBody(const QByteArray& body);
    template <class T>
    QCoro::Task<QList<T>> listData(QString path, QString secretKey);
    template <class T>
    QCoro::Task<QList<T>> listPaged(QString firstPath, QString secretKey, qsizetype cap);

    [[nodiscard]] bool keyStillHeld(const QString& secretKey) const;
    void setLastError(std::optional<QString> error);
    void setFlag(bool& field, bool value, void (StripeService::*signal)());
    template <class T>
    void assignList(QList<T>& field, QList<T> value, void (StripeService::*signal)());
    template <class T>
    void saveCache(const QList<T>& list, const QString& name);
    template <class T>
    QList<T> readCacheList(const QString& name);
    void onConnectionsChanged();
    [[nodiscard]] std::optional<QString> accountFolderName() const;
    void dropAccountData();

    data::IntegrationsService* m_integrations;
    QUrl m_baseUrl;
    QString m_home;
    std::function<QDateTime()> m_clock;
    QTimeZone m_timeZone;
    http::Pipeline m_pipeline;

    StripeFullStats m_stats;
    QList<StripeCharge> m_charges;
    QList<StripeSubscription> m_subscriptions;
    QList<StripeInvoice> m_invoices;
    QList<StripeDispute> m_disputes;
    QList<StripePayout> m_payouts;
    QList<StripeProduct> m_products;
    QList<StripePrice> m_prices;
    QList<StripeEvent> m_events;
    QList<StripeBalanceTransaction> m_balanceTransactions;
    QList<StripeCustomer> m_customers;
    QList<RevenueDataPoint> m_revenueHistory;
    SubscriptionHealthScore m_healthScore;
    bool m_isLoading = false;
    bool m_isLoadingCharges = false;
    bool m_isLoadingSubscriptions = false;
    bool m_isLoadingInvoices = false;
    bool m_isLoadingEvents = false;
    bool m_isLoadingProducts = false;
    std::optional<QString> m_lastError;
    quint64 m_errorSerial = 0;
    std::optional<QDateTime> m_lastSyncDate;
    bool m_cacheRestored = false;
    // The account folder whose lists are held, so a change of key drops them.
    std::optional<QString> m_account;
    bool m_wasConnected = false;
};

} // namespace pellory::stripe

