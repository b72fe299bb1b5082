import QtQuick
import Pellory.Design

// Stands in for a card whose view is not built yet, so a layout that names
// it still shows where it goes.
HVGlassCard {
    id: root
    property string viewType
    property string componentId

    Column {
        anchors.centerIn: parent
        width: parent.width - 24
        spacing: 6
        HVIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "hammer"
            size: 18
            color: Theme.tertiaryLabel
        }
        Text {
            width: parent.width
            text: root.viewType
            textFormat: Text.PlainText
            font: Theme.font(12, Font.DemiBold)
            color: Theme.secondaryLabel
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
        }
        Text {
            width: parent.width
            text: "Coming soon"
            textFormat: Text.PlainText
            font: Theme.font(10)
            color: Theme.tertiaryLabel
            horizontalAlignment: Text.AlignHCenter
        }
    }
}
