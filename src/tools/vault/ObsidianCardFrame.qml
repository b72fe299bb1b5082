import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Vault

// The vault cards' frame: the content alone while Obsidian is connected, else
// the same content under NotConnectedOverlay. The model's refresh loop runs
// while the frame is shown.
Item {
    id: frame
    required property ObsidianCardModel model
    property string icon
    property string size: "medium"
    property Component content
    // The card's loader ("stats", "graph", "daily"; empty: no loop) and period.
    property string loader
    property int refreshSeconds: 60

    // Cards sit on the translucent card background with 12 points of padding,
    // the badge on a smaller one.
    readonly property real padX: size === "small" ? 8 : 12
    readonly property real padY: size === "small" ? 4 : 12
    implicitWidth: (frame.model.connected ? body.implicitWidth : overlay.implicitWidth) + 2 * padX
    // Room for the overlay's prompt below the header while not connected.
    readonly property real minHeight: frame.model.connected || size === "small" ? 0 : size === "large" ? 240 : 140
    implicitHeight: Math.max(minHeight, (frame.model.connected ? body.implicitHeight : overlay.implicitHeight) + 2 * padY)

    HVGlassCard { anchors.fill: parent }

    Component.onCompleted: {
        frame.model.refreshSeconds = frame.refreshSeconds
        frame.model.loader = frame.loader
    }
    Binding { target: frame.model; property: "active"; value: frame.visible }
    Component.onDestruction: frame.model.active = false

    Loader {
        id: body
        objectName: "frameCard"
        anchors.fill: parent
        anchors.leftMargin: frame.padX
        anchors.rightMargin: frame.padX
        anchors.topMargin: frame.padY
        anchors.bottomMargin: frame.padY
        active: frame.model.connected
        visible: active
        sourceComponent: frame.content
    }
    NotConnectedOverlay {
        id: overlay
        objectName: "frameOverlay"
        anchors.fill: parent
        anchors.leftMargin: frame.padX
        anchors.rightMargin: frame.padX
        anchors.topMargin: frame.padY
        anchors.bottomMargin: frame.padY
        visible: !frame.model.connected
        integrationName: "Obsidian"
        icon: frame.icon
        size: frame.size
        placeholder: frame.model.connected ? null : frame.content
    }
}
