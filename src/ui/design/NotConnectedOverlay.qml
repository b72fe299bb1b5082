import QtQuick
import QtQuick.Layouts
import Pellory.Design

// Marks a card whose integration is not connected: the card's `placeholder`,
// centred in a frame as wide as the card (and as high, but for "small", where
// the frame is as high as the placeholder), under a thin warning outline and,
// but for "small", the service's symbol over "Connect <name>". A placeholder
// that sets Layout.fillHeight (a card's header over empty space) fills the frame.
Item {
    id: root
    property string integrationName
    property string icon
    property string size: "medium" // "small", "stat", "medium" or "large"
    property Component placeholder
    readonly property bool compact: size === "small"

    implicitWidth: content.implicitWidth
    implicitHeight: content.implicitHeight

    Item {
        id: frame
        objectName: "overlayFrame"
        width: root.width
        height: root.compact ? content.height : root.height
        anchors.verticalCenter: parent.verticalCenter

        Loader {
            id: content
            objectName: "overlayPlaceholder"
            width: frame.width
            anchors.centerIn: parent
            sourceComponent: root.placeholder
        }
        Binding {
            target: content
            property: "height"
            value: frame.height
            when: !root.compact && content.item !== null && content.item.Layout.fillHeight
            restoreMode: Binding.RestoreBindingOrValue
        }
        Rectangle {
            objectName: "overlayOutline"
            anchors.fill: parent
            radius: root.compact ? 6 : 12
            color: "transparent"
            border.width: 1
            border.color: Theme.alpha(Theme.hvWarning, 0.4)
        }
        Column {
            objectName: "overlayPrompt"
            anchors.centerIn: parent
            visible: !root.compact
            spacing: 4
            HVIcon {
                objectName: "overlayIcon"
                anchors.horizontalCenter: parent.horizontalCenter
                name: root.icon
                size: root.size === "large" ? 24 : 16
                color: Theme.alpha(Theme.hvWarning, 0.6)
            }
            Text {
                objectName: "overlayText"
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("Connect %1").arg(root.integrationName)
                textFormat: Text.PlainText
                font: Theme.font(10, Font.Medium)
                color: Theme.alpha(Theme.hvWarning, 0.8)
            }
        }
    }
}
