#pragma once

// What each row and card of the Stripe screen shows, worked out from its
// record when the screen builds it; the QML rows only draw these maps.

#include "integrations/stripe/client/StripeRecords.h"

#include <QDateTime>
#include <QVariantMap>

namespace pellory::stripe::screen {

// tone, icon, customer, email (empty: none), card (empty: none), amount,
// status, age, canRefund.
[[nodiscard]] QVariantMap chargeRowContent(const StripeCharge& charge, bool hasRefundAction, const QDateTime& now);
// tone, icon, product, customer, amount ("…/mo" in dollars), status, renews.
[[nodiscard]] QVariantMap subscriptionRowContent(const StripeSubscription& subscription, const QString& productName);
// tone, icon, title, customer, amount, status, date, url (empty: no link).
[[nodiscard]] QVariantMap invoiceRowContent(const StripeInvoice& invoice);
// name, active, hasDescription, description, prices [{id, amount, interval, active}].
[[nodiscard]] QVariantMap productCardContent(const StripeProduct& product, const QList<StripePrice>& prices);
// tone, icon, type, age.
[[nodiscard]] QVariantMap eventRowContent(const StripeEvent& event, const QDateTime& now);

// Words split at "_" and blanks, each with its first letter upper case and the rest lower.
[[nodiscard]] QString capitalised(const QString& text);

} // namespace pellory::stripe::screen
