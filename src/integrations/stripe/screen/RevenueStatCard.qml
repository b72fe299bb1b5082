import QtQuick
import QtQuick.Layouts
import Pellory.Design

// A large revenue figure with its label under a symbol.
StripeRowCard {
    id: root
    property string label
    property string value
    property string icon
    property color color: Theme.hvPrimary
    ColumnLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        spacing: 4
        HVIcon { name: root.icon; size: 14; color: root.color }
        Text { text: root.value; textFormat: Text.PlainText; font: Theme.font(24, Font.Bold); color: Theme.label }
        Text { text: root.label; font: Theme.hvCaption; color: Theme.secondaryLabel }
    }
}
