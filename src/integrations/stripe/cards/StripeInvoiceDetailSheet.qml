import QtQuick
import Pellory.Integrations.Stripe.Cards

// One invoice of the invoice card: its three amounts, six particulars and,
// when it has a hosted page, "Open in Browser".
StripeRecordSheet {
    height: 420
    buttonTitle: "Open in Browser"
    buttonIcon: "safari"
}
