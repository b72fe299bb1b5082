import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Notion

// The Notion components' frame: the container with the content, under
// NotConnectedOverlay while Notion is not connected. The load-once task runs
// while the frame is shown.
Item {
    id: frame
    required property NotionCardModel model
    property string icon
    property string size: "medium"
    property string list
    property Component content

    readonly property real padX: size === "small" ? 8 : 12
    readonly property real padY: size === "small" ? 4 : 12
    implicitWidth: (frame.model.connected ? body.implicitWidth : overlay.implicitWidth) + 2 * padX
    // Room for the overlay's prompt below the header while not connected.
    readonly property real minHeight: frame.model.connected || size === "small" ? 0 : size === "large" ? 240 : 140
    implicitHeight: Math.max(minHeight, (frame.model.connected ? body.implicitHeight : overlay.implicitHeight) + 2 * padY)

    Component.onCompleted: frame.model.list = frame.list
    Binding { target: frame.model; property: "active"; value: frame.visible }
    Component.onDestruction: frame.model.active = false

    HVGlassCard { anchors.fill: parent }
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
        integrationName: "Notion"
        icon: frame.icon
        size: frame.size
        placeholder: frame.model.connected ? null : frame.content
    }
}
