import QtQuick
import Pellory.Design

// The frame of a card that needs an integration: the `card` while `connected`,
// else the `placeholder` (a clear area `placeholderHeight` high when none is
// given) under NotConnectedOverlay. `load` fires when the card comes on screen
// connected and not yet `loaded`, once per appearance.
Item {
    id: root
    property bool connected: false
    property bool loaded: false
    property string integrationName
    property string icon
    property string size: "medium" // "small", "stat", "medium" or "large"
    property Component card
    property Component placeholder: clearArea
    property real placeholderHeight: 40
    signal load()

    implicitWidth: connected ? cardLoader.implicitWidth : overlay.implicitWidth
    implicitHeight: connected ? cardLoader.implicitHeight : overlay.implicitHeight

    LoadOnceRule {
        shown: root.visible
        connected: root.connected
        loaded: root.loaded
        onLoadRequested: root.load()
    }

    Loader {
        id: cardLoader
        objectName: "frameCard"
        anchors.fill: parent
        active: root.connected
        visible: active
        sourceComponent: root.card
    }

    NotConnectedOverlay {
        id: overlay
        objectName: "frameOverlay"
        anchors.fill: parent
        visible: !root.connected
        integrationName: root.integrationName
        icon: root.icon
        size: root.size
        placeholder: root.connected ? null : root.placeholder
    }

    Component {
        id: clearArea
        Item { implicitHeight: root.placeholderHeight }
    }
}
