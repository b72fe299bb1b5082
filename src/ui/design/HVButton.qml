import QtQuick
import QtQuick.Controls
import Pellory.Design

// The standard push button in four variants: "primary", "secondary", "ghost",
// "destructive". While `isLoading` it shows a spinner and ignores presses.
AbstractButton {
    id: root
    property string title
    property string iconName
    property string variant: "primary"
    property bool isLoading: false
    // Text and symbol colour of a ghost button that warns (a delete, say); unset keeps the variant's.
    property color tint: "transparent"
    signal activated()

    readonly property color foreground: variant === "primary" || variant === "destructive" ? "white"
                                       : variant === "secondary" ? Theme.hvPrimary
                                       : tint.a > 0 ? tint : Theme.label
    readonly property color fill: variant === "primary" ? Theme.hvPrimary
                                 : variant === "destructive" ? Theme.hvDanger
                                 : variant === "secondary" ? Theme.alpha(Theme.hvPrimary, 0.12) : "transparent"
    readonly property color stroke: variant === "secondary" ? Theme.alpha(Theme.hvPrimary, 0.3)
                                   : variant === "ghost" ? Theme.overlay(0.08) : "transparent"

    focusPolicy: Qt.TabFocus
    hoverEnabled: true
    padding: 0
    opacity: isLoading ? 0.7 : (enabled ? 1 : 0.45)
    implicitWidth: row.implicitWidth + 24
    implicitHeight: row.implicitHeight + 16
    Accessible.name: title
    onClicked: if (!isLoading) root.activated()

    background: Rectangle {
        radius: 8
        color: root.fill
        border.width: root.stroke.a > 0 ? 0.5 : 0
        border.color: root.stroke
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: root.pressed ? Theme.alpha("black", 0.12) : Theme.alpha("white", 0.07)
            visible: root.enabled && !root.isLoading && (root.hovered || root.pressed)
        }
    }

    contentItem: Item {
        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 4
            // Built only while loading: most buttons never load.
            Loader {
                objectName: "loadingSpinner"
                active: root.isLoading
                visible: active
                width: 12
                height: 12
                anchors.verticalCenter: parent.verticalCenter
                sourceComponent: HVSpinner {
                    color: root.foreground
                }
            }
            HVIcon {
                visible: !root.isLoading && root.iconName !== ""
                name: root.iconName
                size: 13
                color: root.foreground
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                text: root.title
                font: Theme.hvSubheadline
                color: root.foreground
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }
}
