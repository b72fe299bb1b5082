#include "integrations/stripe/client/StripeRefundText.h"

#include "core/format/CurrencyText.h"

using namespace Qt::StringLiterals;

namespace pellory::stripe {

QString refundConfirmationText(const QString& chargeId, std::optional<qint64> amount,
                               std::optional<qint64> chargeAmount, const QString& currency)
{
    const QString charge = u"charge "_s + chargeId + u"? This cannot be undone."_s;
    if (!chargeAmount) {
        if (!amount)
            return u"Refund the full amount of "_s + charge;
        return u"Refund "_s + QString::number(*amount) + u" cents of "_s + charge;
    }
    const QString whole = format::formatCompactCurrency(*chargeAmount, currency);
    if (!amount)
        return u"Refund the full "_s + whole + u" of "_s + charge;
    return u"Refund "_s + format::formatCompactCurrency(*amount, currency) + u" of "_s + whole + u" on "_s + charge;
}

} // namespace pellory::stripe
