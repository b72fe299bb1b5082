#include "integrations/stripe/screen/StripeRows.h"

#include "core/format/CurrencyText.h"
#include "core/time/RelativeTime.h"
#include "integrations/stripe/client/StripeFigures.h"

#include <QUrl>

using namespace Qt::StringLiterals;

namespace pellory::stripe::screen {

namespace {

QString relativeAge(qint64 created, const QDateTime& now)
{
    return time::relativePhrase(QDateTime::fromSecsSinceEpoch(created), time::RelativePresentation::Named,
                                time::RelativeUnits::Wide, now);
}

QString shortDate(qint64 seconds)
{
    return time::monthDayYearText(QDateTime::fromSecsSinceEpoch(seconds));
}

QString capitaliseWords(const QString& text)
{
    QStringList words = text.split(u' ');
    for (QString& word : words)
        if (!word.isEmpty())
            word = word.left(1).toUpper() + word.mid(1).toLower();
    return words.join(u' ');
}

} // namespace

QString capitalised(const QString& text)
{
    QString spaced = text;
    spaced.replace(u'_', u' ');
    return capitaliseWords(spaced);
}

QVariantMap chargeRowContent(const StripeCharge& charge, bool hasRefundAction, const QDateTime& now)
{
    const QString tone = charge.status == u"succeeded" ? u"hvSuccess"_s
                       : charge.status == u"failed"    ? u"hvDanger"_s
                                                       : u"hvWarning"_s;
    QString customer = u"Unknown"_s;
    if (charge.billingDetails && charge.billingDetails->name)
        customer = *charge.billingDetails->name;
    else if (charge.customer)
        customer = *charge.customer;
    QString email;
    if (charge.billingDetails && charge.billingDetails->email)
        email = *charge.billingDetails->email;
    QString card;
    if (charge.paymentMethodDetails && charge.paymentMethodDetails->card) {
        const CardDetails& c = *charge.paymentMethodDetails->card;
        if (c.brand && c.last4)
            card = capitaliseWords(*c.brand) + u"|***"_s + *c.last4;
    }
    return {{u"tone"_s, tone},
            {u"icon"_s, u"creditcard"_s},
            {u"customer"_s, customer},
            {u"email"_s, email},
            {u"cardBrand"_s, card.section(u'|', 0, 0)},
            {u"cardDigits"_s, card.section(u'|', 1, 1)},
            {u"amount"_s, format::formatCompactCurrency(charge.amount, charge.currency)},
            {u"status"_s, capitaliseWords(charge.status)},
            {u"age"_s, relativeAge(charge.created, now)},
            {u"canRefund"_s, hasRefundAction && charge.status == u"succeeded"}};
}

QVariantMap subscriptionRowContent(const StripeSubscription& subscription, const QString& productName)
{
    return {{u"tone"_s, toneName(statusColor(subscription))},
            {u"icon"_s, u"arrow.triangle.2.circlepath"_s},
            {u"product"_s, productName},
            {u"customer"_s, subscription.customer},
            {u"amount"_s, format::formatCompactCurrency(monthlyAmount(subscription), u"usd") + u"/mo"_s},
            {u"status"_s, capitalised(subscription.status)},
            {u"renews"_s, shortDate(subscription.currentPeriodEnd)}};
}

QVariantMap invoiceRowContent(const StripeInvoice& invoice)
{
    QString customer = u"Unknown"_s;
    if (invoice.customerName)
        customer = *invoice.customerName;
    else if (invoice.customerEmail)
        customer = *invoice.customerEmail;
    QString url;
    if (invoice.hostedInvoiceUrl) {
        const QUrl parsed(*invoice.hostedInvoiceUrl, QUrl::StrictMode);
        if (parsed.isValid() && !parsed.scheme().isEmpty() && !parsed.host().isEmpty())
            url = parsed.toString();
    }
    return {{u"tone"_s, toneName(statusColor(invoice))},
            {u"icon"_s, u"doc.text"_s},
            {u"title"_s, invoice.number.value_or(invoice.id)},
            {u"customer"_s, customer},
            {u"amount"_s, format::formatCompactCurrency(invoice.amountDue, invoice.currency)},
            {u"status"_s, capitaliseWords(invoice.status.value_or(u"draft"_s))},
            {u"date"_s, shortDate(invoice.created)},
            {u"url"_s, url}};
}

QVariantMap productCardContent(const StripeProduct& product, const QList<StripePrice>& prices)
{
    QVariantList lines;
    for (const StripePrice& price : prices)
        lines.append(QVariantMap{{u"id"_s, price.id},
                                 {u"amount"_s, format::formatCompactCurrency(price.unitAmount.value_or(0), price.currency)},
                                 {u"interval"_s, price.recurring ? u"/ "_s + price.recurring->interval : u"one-time"_s},
                                 {u"active"_s, price.active}});
    return {{u"name"_s, product.name},
            {u"active"_s, product.active},
            {u"hasDescription"_s, product.description.has_value()},
            {u"description"_s, product.description.value_or(QString())},
            {u"prices"_s, lines}};
}

QVariantMap eventRowContent(const StripeEvent& event, const QDateTime& now)
{
    return {{u"tone"_s, toneName(eventColor(event))},
            {u"icon"_s, eventIcon(event)},
            {u"type"_s, event.type},
            {u"age"_s, relativeAge(event.created, now)}};
}

} // namespace pellory::stripe::screen
