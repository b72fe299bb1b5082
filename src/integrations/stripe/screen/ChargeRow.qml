import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import "StripeScreenTones.js" as Tones

// One charge: who paid, the card, amount and status, age, and a refund button
// for a succeeded charge when the screen gives a refund action.
StripeRowCard {
    id: root
    property var content: ({})
    signal refund()
    readonly property color tint: Tones.color(Theme, content.tone)
    RowLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12
        StripeIconDisc { icon: "creditcard"; tint: root.tint }
        ColumnLayout {
            spacing: 2
            Text { text: root.content.customer ?? ""; textFormat: Text.PlainText; font: Theme.font(13, Font.Medium); color: Theme.label }
            Text { visible: (root.content.email ?? "").length > 0; text: root.content.email ?? ""; textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.secondaryLabel }
        }
        Item { Layout.fillWidth: true }
        RowLayout {
            visible: (root.content.cardDigits ?? "").length > 0
            spacing: 4
            Text { text: root.content.cardBrand ?? ""; textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.secondaryLabel }
            Text { text: root.content.cardDigits ?? ""; textFormat: Text.PlainText; font: Theme.monoFont(11); color: Theme.secondaryLabel }
        }
        ColumnLayout {
            spacing: 2
            Text { Layout.alignment: Qt.AlignRight; text: root.content.amount ?? ""; font: Theme.font(13, Font.DemiBold); color: Theme.label }
            RowLayout {
                Layout.alignment: Qt.AlignRight
                spacing: 4
                Rectangle { width: 6; height: 6; radius: 3; color: root.tint }
                Text { text: root.content.status ?? ""; textFormat: Text.PlainText; font: Theme.hvCaption; color: root.tint }
            }
        }
        Text {
            Layout.preferredWidth: 80
            horizontalAlignment: Text.AlignRight
            text: root.content.age ?? ""
            font: Theme.hvCaption
            color: Theme.tertiaryLabel
            elide: Text.ElideRight
        }
        HVIconButton {
            visible: root.content.canRefund ?? false
            symbol: "arrow.uturn.left.circle"
            symbolSize: 14
            symbolColor: Theme.hvWarning
            toolTip: "Issue Refund"
            onActivated: root.refund()
        }
    }
}
