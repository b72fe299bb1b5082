import QtQuick
import Pellory.Design
import Pellory.Integrations.Stripe.Cards

// One Stripe figure on a line: dot, label, value. Not connected, the line
// shows "--" under the small overlay's outline.
Item {
    id: root
    property var connectionId: null
    property bool readOnly: false
    property string component
    property string label
    property string overlayIcon
    property StripeFigureModel model: StripeFigureModel { component: root.component }
    readonly property bool connected: model.isConnected
    readonly property color toneColour: model.tone.length > 0 ? Theme[model.tone] : Theme.hvSuccess

    implicitWidth: connected ? line.implicitWidth : overlay.implicitWidth
    implicitHeight: connected ? line.implicitHeight : overlay.implicitHeight
    Component.onCompleted: model.appear()

    Component {
        id: content
        Row {
            spacing: 4
            Rectangle {
                objectName: "dot"
                anchors.verticalCenter: parent.verticalCenter
                width: 6; height: 6; radius: 3
                color: root.connected ? root.toneColour : Theme.alpha(Theme.secondaryLabel, 0.4)
            }
            Text {
                objectName: "label"
                anchors.verticalCenter: parent.verticalCenter
                text: root.label
                font: Theme.font(10)
                color: Theme.secondaryLabel
            }
            Text {
                objectName: "value"
                anchors.verticalCenter: parent.verticalCenter
                text: root.connected ? root.model.valueText : "--"
                textFormat: Text.PlainText
                font: Theme.font(11, root.connected ? Font.Bold : Font.Medium)
                color: !root.connected ? Theme.secondaryLabel
                                       : root.model.tone.length > 0 ? root.toneColour : Theme.label
            }
        }
    }
    Loader { id: line; visible: root.connected; active: root.connected; sourceComponent: content; anchors.centerIn: parent }
    NotConnectedOverlay {
        id: overlay
        objectName: "overlay"
        visible: !root.connected
        anchors.centerIn: parent
        width: implicitWidth + 12
        integrationName: "Stripe"
        icon: root.overlayIcon
        size: "small"
        placeholder: Item {
            implicitWidth: inner.implicitWidth + 12
            implicitHeight: inner.implicitHeight + 8
            Loader { id: inner; anchors.centerIn: parent; sourceComponent: content }
        }
    }
}
