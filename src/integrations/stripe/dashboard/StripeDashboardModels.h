#pragma once

// What the Stripe dashboard cards show and do: the ARR card's figure and its
// one refresh, and the actions widget's search, results, record sheets and
// write forms. The views draw; these decide.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace pellory::stripe {

class StripeService;
struct StripeCharge;
struct StripeCustomer;
struct StripeInvoice;

// Makes the dashboard's card host find the two Stripe cards.
void registerDashboardViews();

// The address of Stripe's web dashboard; a customer's page adds "/customers/<id>".
[[nodiscard]] QString stripeDashboardAddress();

// A whole positive number of cents, as the refund form takes it; none for anything else.
[[nodiscard]] std::optional<qint64> positiveCents(const QString& text);
// An optional sign and digits within 64 bits, as the price form takes it.
[[nodiscard]] std::optional<qint64> wholeNumber(const QString& text);

// The sheets' contents, for the views and for tests.
[[nodiscard]] QVariantMap customerSheetContent(const StripeCustomer& customer);
[[nodiscard]] QVariantMap invoiceSheetContent(const StripeInvoice& invoice);

class StripeARRStatModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isConnected READ isConnected NOTIFY changed)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(QString valueText READ valueText NOTIFY changed)

public:
    explicit StripeARRStatModel(QObject* parent = nullptr);
    // The service read (the shared one unless set).
    void setService(StripeService* service);

    [[nodiscard]] bool isConnected() const;
    [[nodiscard]] bool isLoading() const;
    [[nodiscard]] QString valueText() const;
    // The card was shown: one full refresh while connected and the figure is 0.
    Q_INVOKABLE void appear();

signals:
    void changed();

private:
    QPointer<StripeService> m_service;
};

class StripeActionsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool readOnly READ readOnly WRITE setReadOnly NOTIFY readOnlyChanged)
    Q_PROPERTY(bool isConnected READ isConnected NOTIFY connectionChanged)
    Q_PROPERTY(QString searchQuery READ searchQuery WRITE setSearchQuery NOTIFY stateChanged)
    Q_PROPERTY(int searchType READ searchType WRITE setSearchType NOTIFY stateChanged)
    Q_PROPERTY(QStringList searchTypeLabels READ searchTypeLabels CONSTANT)
    Q_PROPERTY(bool isSearching READ isSearching NOTIFY stateChanged)
    Q_PROPERTY(bool hasSearched READ hasSearched NOTIFY stateChanged)
    Q_PROPERTY(QString searchError READ searchError NOTIFY stateChanged)
    Q_PROPERTY(QString searchingText READ searchingText NOTIFY stateChanged)
    Q_PROPERTY(QString noResultsText READ noResultsText NOTIFY stateChanged)
    Q_PROPERTY(QVariantList resultRows READ resultRows NOTIFY stateChanged)
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY readOnlyChanged)
    Q_PROPERTY(QVariantMap chargeSheet READ chargeSheet NOTIFY selectionChanged)
    Q_PROPERTY(QVariantMap customerSheet READ customerSheet NOTIFY selectionChanged)
    Q_PROPERTY(QVariantMap invoiceSheet READ invoiceSheet NOTIFY selectionChanged)
    Q_PROPERTY(QString openForm READ openForm WRITE setOpenForm NOTIFY formChanged)
    Q_PROPERTY(QString refundChargeId MEMBER m_refundChargeId NOTIFY formChanged)
    Q_PROPERTY(QString refundAmount MEMBER m_refundAmount NOTIFY formChanged)
    Q_PROPERTY(QString invoiceCustomerId MEMBER m_invoiceCustomerId NOTIFY formChanged)
    Q_PROPERTY(bool invoiceAutoAdvance MEMBER m_invoiceAutoAdvance NOTIFY formChanged)
    Q_PROPERTY(QString productName MEMBER m_productName NOTIFY formChanged)
    Q_PROPERTY(QString productDescription MEMBER m_productDescription NOTIFY formChanged)
    Q_PROPERTY(QString priceProductId MEMBER m_priceProductId NOTIFY formChanged)
    Q_PROPERTY(QString priceAmount MEMBER m_priceAmount NOTIFY formChanged)
    Q_PROPERTY(QString priceCurrency MEMBER m_priceCurrency NOTIFY formChanged)
    Q_PROPERTY(QString priceInterval MEMBER m_priceInterval NOTIFY formChanged)
    Q_PROPERTY(bool formBusy READ formBusy NOTIFY formChanged)
    Q_PROPERTY(QString refundConfirmMessage READ refundConfirmMessage NOTIFY formChanged)
    Q_PROPERTY(QVariantList productOptions READ productOptions NOTIFY productsChanged)
    Q_PROPERTY(QStringList currencyOptions READ currencyOptions CONSTANT)
    Q_PROPERTY(QString feedbackMessage READ feedbackMessage NOTIFY feedbackChanged)
    Q_PROPERTY(bool feedbackIsError READ feedbackIsError NOTIFY feedbackChanged)

public:
    enum SearchType { charges, customers, invoices };
    Q_ENUM(SearchType)

    explicit StripeActionsModel(QObject* parent = nullptr);
    void setService(StripeService* service);
    // Each result message is cleared after this long (4 s unless a test says otherwise).
    void setFeedbackDuration(int milliseconds) { m_feedbackMs = milliseconds; }

    [[nodiscard]] bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly);
    [[nodiscard]] bool isConnected() const;
    [[nodiscard]] QString searchQuery() const { return m_searchQuery; }
    void setSearchQuery(const QString& query);
    [[nodiscard]] int searchType() const { return m_searchType; }
    // A change of type clears the results and the error.
    void setSearchType(int type);
    [[nodiscard]] QStringList searchTypeLabels() const;
    [[nodiscard]] bool isSearching() const { return m_searching; }
    [[nodiscard]] bool hasSearched() const { return m_hasSearched; }
    [[nodiscard]] QString searchError() const { return m_searchError.value_or(QString()); }
    [[nodiscard]] QString searchingText() const;
    [[nodiscard]] QString noResultsText() const;
    // At most five rows of the current type: kind, index, id, tone, title,
    // detail, trailing, trailingTone, mono.
    [[nodiscard]] QVariantList resultRows() const;
    // The action tiles: title, icon, action. Read-only cards keep only the
    // ones that write nothing.
    [[nodiscard]] QVariantList tiles() const;
    [[nodiscard]] QVariantMap chargeSheet() const;
    [[nodiscard]] QVariantMap customerSheet() const;
    [[nodiscard]] QVariantMap invoiceSheet() const;
    [[nodiscard]] QString openForm() const { return m_openForm; }
    void setOpenForm(const QString& form);
    [[nodiscard]] bool formBusy() const { return m_formBusy; }
    [[nodiscard]] QString refundConfirmMessage() const;
    [[nodiscard]] QVariantList productOptions() const;
    [[nodiscard]] QStringList currencyOptions() const;
    [[nodiscard]] QString feedbackMessage() const { return m_feedbackMessage.value_or(QString()); }
    [[nodiscard]] bool feedbackIsError() const { return m_feedbackIsError; }

    // Runs the search for the trimmed query; a blank one does nothing.
    Q_INVOKABLE void performSearch();
    Q_INVOKABLE void clearResults();
    Q_INVOKABLE void selectResult(int index);
    Q_INVOKABLE void closeSheet();
    // "refund", "invoice", "product", "price", "dashboard" or "refresh".
    Q_INVOKABLE void runTile(const QString& action);
    // True when the refund may go on to its confirmation; otherwise the
    // refusal is reported and nothing is sent.
    Q_INVOKABLE bool checkRefund();
    Q_INVOKABLE void submitRefund();
    Q_INVOKABLE void submitInvoice();
    Q_INVOKABLE void submitProduct();
    Q_INVOKABLE void submitPrice();
    Q_INVOKABLE void openCustomerInStripe();
    Q_INVOKABLE void openHostedInvoice();
    Q_INVOKABLE void openChargeReceipt();

    void showFeedback(const QString& message, bool isError);

signals:
    void readOnlyChanged();
    void connectionChanged();
    void stateChanged();
    void selectionChanged();
    void formChanged();
    void productsChanged();
    void feedbackChanged();

private:
    struct Results;
    [[nodiscard]] StripeService& service() const;
    [[nodiscard]] QString failureText(quint64 serialBefore, const QString& fallback) const;
    void setBusy(bool busy);

    QPointer<StripeService> m_service;
    bool m_readOnly = true;
    QString m_searchQuery;
    int m_searchType = charges;
    std::shared_ptr<Results> m_results;
    bool m_searching = false;
    bool m_hasSearched = false;
    std::optional<QString> m_searchError;
    QString m_openForm;
    QString m_refundChargeId;
    QString m_refundAmount;
    QString m_invoiceCustomerId;
    bool m_invoiceAutoAdvance = true;
    QString m_productName;
    QString m_productDescription;
    QString m_priceProductId;
    QString m_priceAmount;
    QString m_priceCurrency = QStringLiteral("usd");
    QString m_priceInterval;
    bool m_formBusy = false;
    std::optional<QString> m_feedbackMessage;
    bool m_feedbackIsError = false;
    int m_feedbackMs = 4000;
};

} // namespace pellory::stripe
