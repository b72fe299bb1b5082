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

} // namespace pellory::stripe::cards
