import QtQuick
import Pellory.Design

// One type count of the services widget: symbol, "3 Web".
Rectangle {
    property string icon
    property string label
    property int count
    implicitWidth: chipRow.implicitWidth + 16
    implicitHeight: chipRow.implicitHeight + 6
    radius: height / 2
    color: Theme.alpha(Theme.secondaryLabel, 0.12)
    Row {
        id: chipRow
        anchors.centerIn: parent
        spacing: 4
        HVIcon { anchors.verticalCenter: parent.verticalCenter; name: parent.parent.icon; size: 9; color: Theme.secondaryLabel }
        Text {
            text: parent.parent.count + " " + parent.parent.label
            textFormat: Text.PlainText
            font: Theme.font(10, Font.Medium)
            color: Theme.secondaryLabel
        }
    }
}
