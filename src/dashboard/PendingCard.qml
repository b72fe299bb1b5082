import QtQuick
import Pellory.Design

// Stands in for a card whose view is not built yet, so a layout that names
// it still shows where it goes and what it is.
HVGlassCard {
    id: root
    property string displayName

    Text {
        objectName: "pendingName"
        anchors.centerIn: parent
        width: Math.max(0, parent.width - 24)
        text: root.displayName
        textFormat: Text.PlainText
        font: Theme.font(13, Font.DemiBold)
        color: Theme.secondaryLabel
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WordWrap
        maximumLineCount: 2
        elide: Text.ElideRight
    }
}
