import QtQuick
import QtQuick.Layouts
import Pellory.Design

// A figure with its label beside a symbol.
StripeRowCard {
    id: root
    property string label
    property string value
    property string icon
    property color color: Theme.hvPrimary
    RowLayout {
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        HVIcon { name: root.icon; size: 14; color: root.color }
        ColumnLayout {
            spacing: 1
            Text { text: root.value; textFormat: Text.PlainText; font: Theme.font(13, Font.DemiBold); color: Theme.label }
            Text { text: root.label; font: Theme.hvCaption; color: Theme.secondaryLabel }
        }
    }
}
