#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

namespace pellory::format {

// The sign for a currency code, matched after lower-casing: "eur" €, "gbp" £,
// "jpy" ¥, anything else (empty included) $.
[[nodiscard]] QString currencySymbol(QStringView currencyCode);

// An amount in minor units as a short money text. The value is always
// amount ÷ 100, the yen included. From a magnitude of 1,000,000 it is written
// "%.1fM", from 1,000 "%.1fk", from 100 (or a zero amount) "%.0f", below that
// "%.2f"; the symbol comes before the minus sign, with no grouping and no
// locale: 99999 usd gives "$1000", -5000 EUR "€-50.00".
[[nodiscard]] QString formatCompactCurrency(qint64 amount, QStringView currencyCode);

// Dollar texts of the widget snapshots, whatever the currency code says.
// "$%.1fk" of dollars ÷ 1000 from 1000 dollars, else "$%.0f" (cents in).
[[nodiscard]] QString dollarsThousandsText(double cents);
// "$%.Nf" of cents ÷ 100.
[[nodiscard]] QString dollarsText(double cents, int decimals);

} // namespace pellory::format
