import QtQuick
import QtQuick.Controls
import Pellory.Design

// The floating quick-action button of the dashboard: a tap unfolds four
// quick actions above it; each runs and folds the column again.
Column {
    id: root
    // The screen's model: switches sections and posts the launcher request.
    property var screenModel: null
    property bool isExpanded: false
    // The folded button alone: what the content under it has to keep clear of.
    readonly property real buttonHeight: mainButton.height

    spacing: 8
    // The actions are built on the first unfold, then kept.
    property bool actionsBuilt: isExpanded
    onIsExpandedChanged: if (isExpanded) actionsBuilt = true

    function toggleExpanded() {
        isExpanded = !isExpanded
    }
    function run(action) {
        if (action === "focus" && screenModel)
            screenModel.startFocus()
        else if (action === "launcher" && screenModel)
            screenModel.openQuickLauncher()
        isExpanded = false
    }

    Column {
        id: actions
        objectName: "quickActions"
        anchors.right: parent.right
        spacing: 4
        opacity: root.isExpanded ? 1 : 0
        visible: opacity > 0
        transform: Translate {
            y: root.isExpanded ? 0 : 24
            Behavior on y { NumberAnimation { duration: 350; easing.type: Easing.OutBack; easing.overshoot: 0.8 } }
        }
        Behavior on opacity { NumberAnimation { duration: 250 } }

        Repeater {
            model: !root.actionsBuilt ? [] : [
                { title: "New Issue", icon: "plus.circle", action: "none" },
                { title: "New Branch", icon: "arrow.branch", action: "none" },
                { title: "Start Focus", icon: "timer", action: "focus" },
                { title: "Quick Launcher", icon: "magnifyingglass", action: "launcher" }
            ]
            delegate: AbstractButton {
                id: item
                required property var modelData
                objectName: "quickAction_" + modelData.title
                anchors.right: parent.right
                implicitWidth: label.implicitWidth + 24
                implicitHeight: label.implicitHeight + 16
                hoverEnabled: true
                Accessible.name: modelData.title
                onClicked: root.run(modelData.action)

                background: Item {
                    HVShadow {
                        anchors.fill: parent
                        radius: 8
                        blur: 4
                        strength: 0.33
                    }
                    Rectangle {
                        anchors.fill: parent
                        radius: 8
                        color: Theme.regularMaterial
                        border.width: 0.5
                        border.color: Theme.hairline
                        Rectangle {
                            anchors.fill: parent
                            radius: 8
                            color: Theme.overlay(0.06)
                            visible: item.hovered
                        }
                    }
                }
                contentItem: Item {
                    implicitWidth: label.implicitWidth
                    implicitHeight: label.implicitHeight
                    Row {
                        id: label
                        anchors.centerIn: parent
                        spacing: 8
                        Text {
                            text: item.modelData.title
                            textFormat: Text.PlainText
                            font: Theme.font(12, Font.Medium)
                            color: Theme.label
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        HVIcon {
                            name: item.modelData.icon
                            size: 14
                            color: Theme.label
                            anchors.verticalCenter: parent.verticalCenter
                        }
                    }
                }
            }
        }
    }

    AbstractButton {
        id: mainButton
        objectName: "fabMainButton"
        anchors.right: parent.right
        width: 52
        height: 52
        Accessible.name: root.isExpanded ? "Close quick actions" : "Quick actions"
        onClicked: root.toggleExpanded()

        background: Item {
            HVShadow {
                anchors.fill: parent
                radius: 26
                blur: 8
                offsetY: 4
                color: Theme.hvPrimary
                strength: 0.4
            }
            Rectangle {
                anchors.fill: parent
                radius: 26
                color: Theme.hvPrimary
            }
        }
        contentItem: Item {
            HVIcon {
                objectName: "fabSymbol"
                anchors.centerIn: parent
                name: root.isExpanded ? "xmark" : "plus"
                size: 20
                font.weight: Font.DemiBold
                color: "white"
                rotation: root.isExpanded ? 45 : 0
                Behavior on rotation { NumberAnimation { duration: 350; easing.type: Easing.OutBack; easing.overshoot: 0.8 } }
            }
        }
    }
}
