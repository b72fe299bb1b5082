#include "core/format/CurrencyText.h"

#include "core/format/CFormat.h"

#include <cmath>

namespace pellory::format {

QString currencySymbol(QStringView currencyCode)
{
    const QString code = currencyCode.toString().toLower();
    if (code == u"eur")
        return QStringLiteral("\u20AC");
    if (code == u"gbp")
        return QStringLiteral("\u00A3");
    if (code == u"jpy")
        return QStringLiteral("\u00A5");
    return QStringLiteral("$");
}

QString formatCompactCurrency(qint64 amount, QStringView currencyCode)
{
    const QString symbol = currencySymbol(currencyCode);
    const double value = double(amount) / 100.0;
    const double magnitude = std::fabs(value);
    if (magnitude >= 1'000'000.0)
        return symbol + fixedText(value / 1'000'000.0, 1) + u'M';
    if (magnitude >= 1'000.0)
        return symbol + fixedText(value / 1'000.0, 1) + u'k';
    if (magnitude >= 100.0 || amount == 0)
        return symbol + fixedText(value, 0);
    return symbol + fixedText(value, 2);
}

QString dollarsThousandsText(double cents)
{
    const double dollars = cents / 100.0;
    if (dollars >= 1000.0)
        return cFormat("$%.1fk", dollars / 1000.0);
    return cFormat("$%.0f", dollars);
}

QString dollarsText(double cents, int decimals)
{
    return u'$' + fixedText(cents / 100.0, decimals);
}

} // namespace pellory::format
