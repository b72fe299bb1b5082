import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design

// One product with its prices and an "Add Price" button.
StripeRowCard {
    id: root
    property var content: ({})
    signal addPrice()
    ColumnLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        spacing: 8
        RowLayout {
            Layout.fillWidth: true
            Text { text: root.content.name ?? ""; textFormat: Text.PlainText; font: Theme.font(13, Font.DemiBold); color: Theme.label }
            Item { Layout.fillWidth: true }
            Rectangle {
                visible: root.content.active ?? false
                radius: height / 2
                color: Theme.alpha(Theme.hvSuccess, 0.1)
                implicitWidth: activeText.implicitWidth + 16
                implicitHeight: activeText.implicitHeight + 4
                Text { id: activeText; anchors.centerIn: parent; text: "Active"; font: Theme.hvCaption; color: Theme.hvSuccess }
            }
        }
        Text {
            visible: root.content.hasDescription ?? false
            Layout.fillWidth: true
            text: root.content.description ?? ""
            textFormat: Text.PlainText
            font: Theme.hvCaption
            color: Theme.secondaryLabel
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        Rectangle { visible: (root.content.prices ?? []).length > 0; Layout.fillWidth: true; implicitHeight: 1; color: Theme.alpha(Theme.label, 0.12) }
        Repeater {
            model: root.content.prices ?? []
            RowLayout {
                required property var modelData
                Layout.fillWidth: true
                spacing: 8
                Text { text: modelData.amount; font: Theme.monoFont(11, Font.Medium); color: Theme.label }
                Text { text: modelData.interval; textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.secondaryLabel }
                Item { Layout.fillWidth: true }
                Rectangle { visible: modelData.active; width: 6; height: 6; radius: 3; color: Theme.hvSuccess }
            }
        }
        AbstractButton {
            onClicked: root.addPrice()
            contentItem: RowLayout {
                spacing: 4
                HVIcon { name: "plus.circle"; size: 12; color: Theme.hvPrimary }
                Text { text: "Add Price"; font: Theme.hvCaption; color: Theme.hvPrimary }
            }
            background: Item {}
        }
    }
}
