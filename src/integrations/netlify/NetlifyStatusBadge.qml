import QtQuick
import Pellory.Design
import Pellory.Integrations.Netlify

// Whether Netlify is connected: a dot and the name.
Item {
    id: badge
    property var connectionId
    property NetlifyCardModel model: NetlifyCardModel { component: "netlify-status-badge" }
    readonly property bool connected: model.connected
    implicitWidth: connected ? line.implicitWidth : overlay.implicitWidth
    implicitHeight: connected ? line.implicitHeight : overlay.implicitHeight

    Component {
        id: content
        Row {
            spacing: 4
            Rectangle {
                objectName: "dot"
                anchors.verticalCenter: parent.verticalCenter
                width: 6; height: 6; radius: 3
                color: badge.connected ? Theme.hvSuccess : Theme.alpha(Theme.secondaryLabel, 0.4)
            }
            Text {
                objectName: "statusText"
                anchors.verticalCenter: parent.verticalCenter
                text: "Netlify"
                font: Theme.font(11, Font.Medium)
                color: badge.connected ? Theme.label : Theme.secondaryLabel
            }
        }
    }
    Loader { id: line; visible: badge.connected; active: badge.connected; sourceComponent: content; anchors.centerIn: parent }
    NotConnectedOverlay {
        id: overlay
        objectName: "overlay"
        visible: !badge.connected
        anchors.centerIn: parent
        width: implicitWidth + 12
        integrationName: "Netlify"
        icon: "globe"
        size: "small"
        placeholder: Item {
            implicitWidth: inner.implicitWidth + 12
            implicitHeight: inner.implicitHeight + 8
            Loader { id: inner; anchors.centerIn: parent; sourceComponent: content }
        }
    }
}
