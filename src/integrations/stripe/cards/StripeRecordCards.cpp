#include "integrations/stripe/cards/StripeRecordCards.h"

#include "core/format/CurrencyText.h"
#include "core/text/WordCase.h"
#include "core/time/RelativeTime.h"
#include "integrations/stripe/client/StripeService.h"
#include "ui/design/UrlOpener.h"

#include <QDateTime>
#include <QLocale>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace pellory::stripe::cards {

namespace {

constexpr qsizetype shownRows = 5;
const QString emDash = u"\u2014"_s;

QVariantMap cell(const QString& label, const QString& value)
{
    return {{u"label"_s, label}, {u"value"_s, value}};
}

QVariantMap amountTile(const QString& label, qint64 amount, const QString& currency)
{
    return {{u"label"_s, label}, {u"text"_s, format::formatCompactCurrency(amount, currency)}};
}

} // namespace

QString invoiceRowNumber(const StripeInvoice& invoice)
{
    return invoice.number ? *invoice.number : invoice.id.right(8);
}

QString invoiceStatusText(const StripeInvoice& invoice)
{
    return invoice.status.value_or(u"draft"_s);
}

QString openableAddress(const std::optional<QString>& address)
{
    if (!address)
        return {};
    const QUrl url(*address, QUrl::StrictMode);
    return UrlOpener::isAllowed(url, UrlOpener::RefuseMail) ? url.toString() : QString();
}

QString recordDateText(qint64 seconds, const QTimeZone& zone)
{
    return time::monthDayYearTimeText(QDateTime::fromSecsSinceEpoch(seconds), zone);
}

QVariantMap invoiceSheetContent(const StripeInvoice& invoice, const QTimeZone& zone)
{
    QString reason = invoice.billingReason.value_or(QString());
    reason.replace(u'_', u' ');
    return {
        {u"title"_s, u"Invoice "_s + invoice.number.value_or(invoice.id)},
        {u"id"_s, invoice.id},
        {u"status"_s, invoiceStatusText(invoice)},
        {u"tone"_s, toneName(statusColor(invoice))},
        {u"amounts"_s, QVariantList{amountTile(u"Amount Due"_s, invoice.amountDue, invoice.currency),
                                    amountTile(u"Amount Paid"_s, invoice.amountPaid, invoice.currency),
                                    amountTile(u"Remaining"_s, invoice.amountRemaining, invoice.currency)}},
        {u"cells"_s, QVariantList{cell(u"Customer"_s, invoice.customerName.value_or(emDash)),
                                  cell(u"Email"_s, invoice.customerEmail.value_or(emDash)),
                                  cell(u"Created"_s, recordDateText(invoice.created, zone)),
                                  cell(u"Billing Reason"_s, invoice.billingReason ? capitalizedWords(reason) : emDash),
                                  cell(u"Attempts"_s, countText(invoice.attemptCount)),
                                  cell(u"Subscription"_s, invoice.subscription.value_or(emDash))}},
        {u"url"_s, openableAddress(invoice.hostedInvoiceUrl)},
    };
}

QString chargeTone(const QString& status)
{
    if (status == u"succeeded")
        return u"hvSuccess"_s;
    if (status == u"failed")
        return u"hvDanger"_s;
    return u"hvWarning"_s;
}

QVariantMap chargeSheetContent(const StripeCharge& charge, const StripeService& stripe)
{
    QVariantList amounts{amountTile(u"Amount"_s, charge.amount, charge.currency)};
    if (charge.amountRefunded >= 1)
        amounts.append(amountTile(u"Refunded"_s, charge.amountRefunded, charge.currency));
    amounts.append(QVariantMap{{u"label"_s, u"Currency"_s}, {u"text"_s, charge.currency.toUpper()}});

    const std::optional<QString> email = charge.billingDetails ? charge.billingDetails->email : std::nullopt;
    QVariantList cells{cell(u"Customer"_s, stripe.customerDisplayName(charge)),
                       cell(u"Email"_s, email.value_or(emDash)),
                       cell(u"Date"_s, recordDateText(charge.created, stripe.timeZone()))};
    if (charge.paymentMethodDetails && charge.paymentMethodDetails->card) {
        const CardDetails& card = *charge.paymentMethodDetails->card;
        if (card.brand && card.last4)
            cells.append(cell(u"Payment Method"_s, capitalizedWords(*card.brand) + u" \u2022\u2022\u2022\u2022 "_s + *card.last4));
    }
    if (charge.description)
        cells.append(cell(u"Description"_s, *charge.description));
    if (charge.outcome && charge.outcome->riskLevel)
        cells.append(cell(u"Risk Level"_s, capitalizedWords(*charge.outcome->riskLevel)));
    if (charge.disputed.value_or(false))
        cells.append(cell(u"Disputed"_s, u"Yes"_s));
    if (charge.refunded.value_or(false))
        cells.append(cell(u"Refunded"_s, u"Yes"_s));
    if (charge.failureCode)
        cells.append(cell(u"Failure Code"_s, *charge.failureCode));
    if (charge.failureMessage)
        cells.append(cell(u"Failure Message"_s, *charge.failureMessage));

    return {
        {u"title"_s, u"Charge Details"_s},
        {u"id"_s, charge.id},
        {u"status"_s, charge.status},
        {u"tone"_s, chargeTone(charge.status)},
        {u"amounts"_s, amounts},
        {u"cells"_s, cells},
        {u"url"_s, openableAddress(charge.receiptUrl)},
    };
}

// ---- invoices ----

StripeInvoiceCardModel::StripeInvoiceCardModel(QObject* parent)
    : StripeComponentModel(parent)
{
    setComponent(u"stripe-invoice-card"_s);
}

bool StripeInvoiceCardModel::isLoading() const
{
    return stripe() && stripe()->isLoadingInvoices() && stripe()->invoices().isEmpty();
}

QString StripeInvoiceCardModel::openText() const
{
    const qint64 open = stripe() ? stripe()->stats().openInvoices : 0;
    return isConnected() && open > 0 ? countText(open) + u" open"_s : QString();
}

QVariantList StripeInvoiceCardModel::rows() const
{
    QVariantList rows;
    if (!stripe())
        return rows;
    for (const StripeInvoice& invoice : stripe()->invoices().mid(0, shownRows))
        rows.append(QVariantMap{
            {u"id"_s, invoice.id},
            {u"number"_s, invoiceRowNumber(invoice)},
            {u"customer"_s, invoice.customerName.value_or(QString())},
            {u"amount"_s, format::formatCompactCurrency(invoice.amountDue, invoice.currency)},
            {u"status"_s, invoiceStatusText(invoice)},
            {u"tone"_s, toneName(statusColor(invoice))},
        });
    return rows;
}

QVariantMap StripeInvoiceCardModel::sheet() const
{
    return m_selected && stripe() ? invoiceSheetContent(*m_selected, stripe()->timeZone()) : QVariantMap();
}

void StripeInvoiceCardModel::select(const QString& id)
{
    if (!stripe())
        return;
    for (const StripeInvoice& invoice : stripe()->invoices()) {
        if (invoice.id != id)
            continue;
        m_selected = invoice;
        emit selectionChanged();
        return;
    }
}

void StripeInvoiceCardModel::clearSelection()
{
    if (!m_selected)
        return;
    m_selected.reset();
    emit selectionChanged();
}

bool StripeInvoiceCardModel::openInBrowser()
{
    const QString address = m_selected ? openableAddress(m_selected->hostedInvoiceUrl) : QString();
    return !address.isEmpty() && UrlOpener::shared().open(QUrl(address));
}

// ---- recent charges ----

StripeRecentChargesModel::StripeRecentChargesModel(QObject* parent)
    : StripeComponentModel(parent)
{
    setComponent(u"stripe-recent-charges-card"_s);
}

bool StripeRecentChargesModel::isLoading() const
{
    return stripe() && stripe()->isLoadingCharges() && stripe()->charges().isEmpty();
}

QVariantList StripeRecentChargesModel::rows() const
{
    QVariantList rows;
    if (!stripe())
        return rows;
    const QDateTime now = stripe()->now();
    for (const StripeCharge& charge : stripe()->charges().mid(0, shownRows))
        rows.append(QVariantMap{
            {u"id"_s, charge.id},
            {u"tone"_s, chargeTone(charge.status)},
            {u"customer"_s, stripe()->customerDisplayName(charge)},
            {u"amount"_s, format::formatCompactCurrency(charge.amount, charge.currency)},
            {u"age"_s, time::relativePhrase(QDateTime::fromSecsSinceEpoch(charge.created), time::RelativePresentation::Named,
                                            time::RelativeUnits::Wide, now, QLocale())},
        });
    return rows;
}

QVariantMap StripeRecentChargesModel::sheet() const
{
    return m_selected && stripe() ? chargeSheetContent(*m_selected, *stripe()) : QVariantMap();
}

void StripeRecentChargesModel::select(const QString& id)
{
    if (!stripe())
        return;
    for (const StripeCharge& charge : stripe()->charges()) {
        if (charge.id != id)
            continue;
        m_selected = charge;
        emit selectionChanged();
        return;
    }
}

void StripeRecentChargesModel::clearSelection()
{
    if (!m_selected)
        return;
    m_selected.reset();
    emit selectionChanged();
}

bool StripeRecentChargesModel::viewReceipt()
{
    const QString address = m_selected ? openableAddress(m_selected->receiptUrl) : QString();
    return !address.isEmpty() && UrlOpener::shared().open(QUrl(address));
}

} // namespace pellory::stripe::cards

