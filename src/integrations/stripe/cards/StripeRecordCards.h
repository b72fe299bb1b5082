#pragma once

// The two Stripe cards that list records and open one in a sheet: the
// invoices and the recent charges. A sheet shows the copy of the record taken
// when its row was chosen, so a refresh that replaces the list leaves it be.

#include "integrations/stripe/cards/StripeCardModels.h"

#include <QTimeZone>
#include <QVariantMap>

#include <optional>

namespace pellory::stripe::cards {

// A row's invoice number: `number`, else the last 8 characters of `id`.
[[nodiscard]] QString invoiceRowNumber(const StripeInvoice& invoice);
// The status as stored, "draft" when missing.
[[nodiscard]] QString invoiceStatusText(const StripeInvoice& invoice);
// An address a sheet may open: http(s) with a host; empty for anything else.
[[nodiscard]] QString openableAddress(const std::optional<QString>& address);
// The abbreviated month, day and year with the hour and minute in `zone`, in
// the locale's own order ("Mar 15, 2025, 12:00 PM").
[[nodiscard]] QString recordDateText(qint64 seconds, const QTimeZone& zone);

// What the invoice sheet shows: title, id, status, tone, amounts (label,
// text), cells (label, value) and url (empty: no button).
[[nodiscard]] QVariantMap invoiceSheetContent(const StripeInvoice& invoice, const QTimeZone& zone);

// What the charge sheet shows: title, id, status, tone, amounts (the amount,
// the refunded part when there is one, the currency), cells (customer, e-mail
// and date, then only the particulars the charge has) and url (its receipt).
[[nodiscard]] QVariantMap chargeSheetContent(const StripeCharge& charge, const StripeService& stripe);
// "hvSuccess" for succeeded, "hvDanger" for failed, "hvWarning" for any other status.
[[nodiscard]] QString chargeTone(const QString& status);

// "Invoices": the open count and the first five held invoices.
class StripeInvoiceCardModel : public StripeComponentModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(QString openText READ openText NOTIFY changed)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY selectionChanged)
    Q_PROPERTY(QVariantMap sheet READ sheet NOTIFY selectionChanged)

public:
    explicit StripeInvoiceCardModel(QObject* parent = nullptr);

    // No invoice held while the invoice list alone loads.
    [[nodiscard]] bool isLoading() const;
    // "3 open"; empty while none is open or Stripe is not connected.
    [[nodiscard]] QString openText() const;
    // id, number, customer (empty without one), amount, status, tone.
    [[nodiscard]] QVariantList rows() const;
    [[nodiscard]] bool hasSelection() const { return m_selected.has_value(); }
    [[nodiscard]] QVariantMap sheet() const;

    // Opens the sheet on a copy of the held invoice `id`.
    Q_INVOKABLE void select(const QString& id);
    Q_INVOKABLE void clearSelection();
    // "Open in Browser": the hosted page, when it is an http(s) address.
    Q_INVOKABLE bool openInBrowser();

signals:
    void selectionChanged();

private:
    std::optional<StripeInvoice> m_selected;
};

// "Recent Charges": the five latest charges.
class StripeRecentChargesModel : public StripeComponentModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY selectionChanged)
    Q_PROPERTY(QVariantMap sheet READ sheet NOTIFY selectionChanged)

public:
    explicit StripeRecentChargesModel(QObject* parent = nullptr);

    // No charge held while the charge list alone loads.
    [[nodiscard]] bool isLoading() const;
    // id, tone, customer, amount, age.
    [[nodiscard]] QVariantList rows() const;
    [[nodiscard]] bool hasSelection() const { return m_selected.has_value(); }
    [[nodiscard]] QVariantMap sheet() const;

    // Opens the sheet on a copy of the held charge `id`.
    Q_INVOKABLE void select(const QString& id);
    Q_INVOKABLE void clearSelection();
    // "View Receipt": the receipt page, when it is an http(s) address.
    Q_INVOKABLE bool viewReceipt();

signals:
    void selectionChanged();

private:
    std::optional<StripeCharge> m_selected;
};

} // namespace pellory::stripe::cards
