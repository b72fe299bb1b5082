#pragma once

// The refund confirmation's question, for the screen's refund sheet and the
// actions widget's refund form alike.

#include <QString>

#include <optional>

namespace pellory::stripe {

// "Refund $12.00 of $49.99 on charge ch_1? This cannot be undone."; no
// `amount` names the full charge: "Refund the full $49.99 of charge ch_1? ...".
// Without the charge's own amount (the actions widget knows only the id) the
// amount is given in cents: "Refund 1250 cents of charge ch_1? ...".
[[nodiscard]] QString refundConfirmationText(const QString& chargeId, std::optional<qint64> amount,
                                             std::optional<qint64> chargeAmount, const QString& currency);

} // namespace pellory::stripe
