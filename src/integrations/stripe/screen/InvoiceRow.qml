import QtQuick
import QtQuick.Layouts
import Pellory.Design
import "StripeScreenTones.js" as Tones

// One invoice: number, customer, amount due, status, date, and a link to its
// hosted page when it has a valid one.
StripeRowCard {
    id: root
    property var content: ({})
    readonly property color tint: Tones.color(Theme, content.tone)
    RowLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12
        StripeIconDisc { icon: "doc.text"; tint: root.tint }
        ColumnLayout {
            spacing: 2
            Text { text: root.content.title ?? ""; textFormat: Text.PlainText; font: Theme.font(13, Font.Medium); color: Theme.label }
            Text { text: root.content.customer ?? ""; textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.secondaryLabel }
        }
        Item { Layout.fillWidth: true }
        Text { text: root.content.amount ?? ""; font: Theme.font(13, Font.DemiBold); color: Theme.label }
        RowLayout {
            Layout.preferredWidth: 90
            Layout.fillWidth: false
            spacing: 4
            Item { Layout.fillWidth: true }
            Rectangle { width: 6; height: 6; radius: 3; color: root.tint }
            Text { text: root.content.status ?? ""; textFormat: Text.PlainText; font: Theme.hvCaption; color: root.tint }
        }
        Text { Layout.preferredWidth: 80; horizontalAlignment: Text.AlignRight; text: root.content.date ?? ""; font: Theme.hvCaption; color: Theme.secondaryLabel }
        HVIconButton {
            visible: (root.content.url ?? "").length > 0
            symbol: "arrow.up.forward.square"
            symbolSize: 14
            symbolColor: Theme.hvPrimary
            toolTip: "Open in Browser"
            onActivated: UrlOpener.open(root.content.url)
        }
    }
}
