import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Shell

// The tray panel: engine status, running agents and spend, focus mode, the
// notification profile, brain dump, the main window and Quit.
Rectangle {
    id: root
    property MenuBarViewModel viewModel

    implicitWidth: 280
    implicitHeight: column.implicitHeight
    width: 280
    radius: 10
    color: Theme.regularMaterial
    border.width: 0.5
    border.color: Theme.overlay(0.14)

    component Divider: HVDivider { Layout.fillWidth: true }
    component RowButton: AbstractButton {
        id: rowButton
        property string symbol
        property color symbolColor
        property string label
        property color labelColor: Theme.label
        property string trailing
        Layout.fillWidth: true
        hoverEnabled: true
        implicitHeight: rowContent.implicitHeight + 18
        background: Rectangle {
            color: rowButton.pressed ? Theme.overlay(0.1) : rowButton.hovered ? Theme.overlay(0.06) : "transparent"
        }
        contentItem: Item {
            RowLayout {
                id: rowContent
                anchors.fill: parent
                anchors.leftMargin: 14
                anchors.rightMargin: 14
                spacing: 8
                HVIcon {
                    Layout.preferredWidth: 16
                    name: rowButton.symbol
                    size: 12
                    color: rowButton.symbolColor
                }
                Text {
                    text: rowButton.label
                    font: Theme.font(13, Font.Medium)
                    color: rowButton.labelColor
                }
                Item { Layout.fillWidth: true }
                Text {
                    visible: rowButton.trailing !== ""
                    text: rowButton.trailing
                    font: Theme.hvCaption2
                    color: Theme.tertiaryLabel
                }
            }
        }
    }

    ColumnLayout {
        id: column
        width: parent.width
        spacing: 0

        // Header
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 14
            Layout.rightMargin: 14
            Layout.topMargin: 10
            Layout.bottomMargin: 10
            ColumnLayout {
                spacing: 1
                Text {
                    text: "Pellory"
                    font: Theme.font(14, Font.Bold)
                    color: Theme.label
                }
                Text {
                    objectName: "statusText"
                    text: root.viewModel ? root.viewModel.statusText : ""
                    font: Theme.hvCaption
                    color: root.viewModel && root.viewModel.isEngineConnected ? Theme.hvSuccess : Theme.secondaryLabel
                }
            }
            Item { Layout.fillWidth: true }
            Rectangle {
                width: 8
                height: 8
                radius: 4
                color: root.viewModel && root.viewModel.isEngineConnected ? Theme.hvSuccess : Theme.secondaryLabel
            }
        }
        Divider { strength: 0.2 }

        // Agents
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 14
            Layout.rightMargin: 14
            Layout.topMargin: 8
            Layout.bottomMargin: 8
            spacing: 8
            HVIcon {
                Layout.preferredWidth: 16
                name: "person.badge.clock"
                size: 12
                color: Theme.hvPrimary
            }
            ColumnLayout {
                spacing: 1
                Text {
                    objectName: "runningText"
                    text: root.viewModel ? root.viewModel.runningText : ""
                    font: Theme.font(13)
                    color: Theme.label
                }
                Text {
                    objectName: "todayText"
                    text: root.viewModel ? root.viewModel.todayText : ""
                    font: Theme.hvCaption
                    color: Theme.secondaryLabel
                }
            }
            Item { Layout.fillWidth: true }
            HVIcon {
                objectName: "contextWarning"
                visible: root.viewModel && root.viewModel.showContextWarning
                name: "exclamationmark.triangle.fill"
                size: 12
                color: Theme.hvWarning
            }
        }
        Divider { strength: 0.12 }

        // Focus
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 14
            Layout.rightMargin: 14
            Layout.topMargin: 8
            Layout.bottomMargin: 8
            spacing: 8
            HVIcon {
                Layout.preferredWidth: 16
                name: "timer"
                size: 12
                color: Theme.hvSecondary
            }
            Text {
                text: "Focus Mode"
                font: Theme.font(13)
                color: Theme.label
            }
            Item { Layout.fillWidth: true }
            AbstractButton {
                objectName: "startFocus"
                hoverEnabled: true
                onClicked: root.viewModel.openMainWindow("focusMode")
                leftPadding: 8
                rightPadding: 8
                topPadding: 2
                bottomPadding: 2
                background: Rectangle {
                    radius: height / 2
                    color: Theme.alpha(Theme.hvPrimary, parent.hovered ? 0.18 : 0.1)
                }
                contentItem: Text {
                    text: "Start"
                    font: Theme.hvCaption
                    color: Theme.hvPrimary
                }
            }
        }
        Divider { strength: 0.12 }

        // Notification profile
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 14
            Layout.rightMargin: 14
            Layout.topMargin: 8
            Layout.bottomMargin: 8
            spacing: 8
            HVIcon {
                Layout.preferredWidth: 16
                name: root.viewModel ? root.viewModel.profileSymbol : "bell"
                size: 12
                color: Theme.hvWarning
            }
            Text {
                objectName: "profileLabel"
                text: root.viewModel ? root.viewModel.profileLabel : ""
                font: Theme.font(13)
                color: Theme.label
            }
            Item { Layout.fillWidth: true }
            HVPopupChoice {
                objectName: "profileChoice"
                Layout.preferredWidth: 96
                model: root.viewModel ? root.viewModel.profileLabels : []
                currentIndex: root.viewModel ? root.viewModel.profileIndex : 1
                onActivated: (index) => root.viewModel.profileIndex = index
            }
        }
        Divider { strength: 0.2 }

        RowButton {
            objectName: "brainDump"
            symbol: "bolt.fill"
            symbolColor: "#F5C518"
            label: "Brain Dump"
            trailing: "Quick capture"
            onClicked: root.viewModel.showBrainDump()
        }
        Divider { strength: 0.12 }
        RowButton {
            objectName: "openPellory"
            symbol: "scope"
            symbolColor: Theme.hvPrimary
            label: "Open Pellory"
            labelColor: Theme.hvPrimary
            onClicked: root.viewModel.openMainWindow("dashboard")
        }
        Divider { strength: 0.2 }
        RowButton {
            objectName: "quit"
            symbol: "power"
            symbolColor: Theme.hvDanger
            label: "Quit Pellory"
            labelColor: Theme.hvDanger
            onClicked: root.viewModel.quit()
        }
        Item { Layout.preferredHeight: 4 }
    }
}
