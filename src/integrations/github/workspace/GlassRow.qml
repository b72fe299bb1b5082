import QtQuick
import QtQuick.Controls
import Pellory.Design

// A list card of the GitHub tabs: the content padded 12 on a glass card of
// radius 8, with 16 points beside and 2 above and below. The whole card is
// one button.
AbstractButton {
    id: root
    default property alias content: inner.data
    property alias innerItem: inner
    property real contentHeight: 24

    hoverEnabled: true
    implicitHeight: contentHeight + 24 + 4
    background: Item {
        HVGlassCard {
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            anchors.topMargin: 2
            anchors.bottomMargin: 2
            cornerRadius: 8
            shadowRadius: 8
        }
    }
    contentItem: Item {
        Item {
            id: inner
            anchors.fill: parent
            anchors.leftMargin: 28
            anchors.rightMargin: 28
            anchors.topMargin: 14
            anchors.bottomMargin: 14
        }
    }
}
