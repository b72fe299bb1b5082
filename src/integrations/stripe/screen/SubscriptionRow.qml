import QtQuick
import QtQuick.Layouts
import Pellory.Design
import "StripeScreenTones.js" as Tones

// One subscription: product, customer, monthly amount, status and renewal date.
StripeRowCard {
    id: root
    property var content: ({})
    readonly property color tint: Tones.color(Theme, content.tone)
    RowLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12
        StripeIconDisc { icon: "arrow.triangle.2.circlepath"; tint: root.tint }
        ColumnLayout {
            spacing: 2
            Text { text: root.content.product ?? ""; textFormat: Text.PlainText; font: Theme.font(13, Font.Medium); color: Theme.label }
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
        ColumnLayout {
            Layout.preferredWidth: 90
            spacing: 2
            Text { Layout.alignment: Qt.AlignRight; text: "Renews"; font: Theme.hvCaption; color: Theme.tertiaryLabel }
            Text { Layout.alignment: Qt.AlignRight; text: root.content.renews ?? ""; font: Theme.hvCaption; color: Theme.secondaryLabel }
        }
    }
}
