import QtQuick
import Pellory.Design
import Pellory.Integrations.Render

// A dot and a one-line summary of the whole Render account.
Item {
    id: badge
    property var connectionId
    RenderTone { id: tone }
    implicitWidth: Render.connected ? line.implicitWidth : overlay.implicitWidth
    implicitHeight: Render.connected ? line.implicitHeight : overlay.implicitHeight

    RenderLoad { kind: "badge" }

    Component {
        id: summary
        Row {
            spacing: 4
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 6; height: 6; radius: 3
                color: Render.connected ? tone.of(Render.statusColor) : Theme.alpha(Theme.secondaryLabel, 0.4)
            }
            Text {
                objectName: "statusText"
                text: Render.connected ? Render.statusText : "Render"
                textFormat: Text.PlainText
                font: Theme.font(11, Font.Medium)
                color: Render.connected ? Theme.label : Theme.secondaryLabel
            }
        }
    }
    Loader { id: line; visible: Render.connected; active: Render.connected; sourceComponent: summary; anchors.centerIn: parent }
    NotConnectedOverlay {
        id: overlay
        visible: !Render.connected
        anchors.centerIn: parent
        width: implicitWidth + 12
        integrationName: "Render"
        icon: "cloud.fill"
        size: "small"
        placeholder: Item {
            implicitWidth: inner.implicitWidth + 12
            implicitHeight: inner.implicitHeight + 8
            Loader { id: inner; anchors.centerIn: parent; sourceComponent: summary }
        }
    }
}
