import QtQuick
import Pellory.Design

// The glass card every Stripe row and card sits on, content inset 12.
HVGlassCard {
    id: root
    default property alias body: holder.data
    property alias padding: holder.anchors.margins
    cornerRadius: 12
    shadowRadius: 8
    implicitHeight: (holder.children.length > 0 ? holder.children[0].implicitHeight : 0) + 24
    Item {
        id: holder
        anchors.fill: parent
        anchors.margins: 12
    }
}
