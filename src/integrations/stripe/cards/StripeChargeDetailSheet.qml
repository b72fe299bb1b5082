import QtQuick
import Pellory.Integrations.Stripe.Cards

// One charge: its amount, refunded part and currency, who paid and when, the
// payment method, risk and failure particulars it has and, when it has a
// receipt page, "View Receipt".
StripeRecordSheet {
    height: 440
    valueLines: 2
    buttonTitle: "View Receipt"
    buttonIcon: "doc.text"
}
