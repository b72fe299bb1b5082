import QtQuick
import QtQuick.Layouts
import Pellory.Design

// The "Resource Allocation" card: up to six assignees in the order given,
// each with its task count and the share of those tasks done.
HVGlassCard {
    id: root
    // { id, name, isAgent, taskCount, completedCount }
    property var resourceWorkload: []

    cornerRadius: 12
    shadowRadius: 8
    implicitWidth: 300
    implicitHeight: column.implicitHeight + 24

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 12
        spacing: 12

        HVSectionHeader {
            objectName: "header"
            Layout.fillWidth: true
            title: "Resource Allocation"
            subtitle: root.resourceWorkload.length + " contributors"
        }
        HVEmptyState {
            objectName: "empty"
            visible: root.resourceWorkload.length === 0
            Layout.fillWidth: true
            Layout.preferredHeight: visible ? implicitHeight : 0
            iconName: "person.2"
            title: "No assignments"
            subtitle: "Assign tasks to see workload"
        }
        ColumnLayout {
            visible: root.resourceWorkload.length > 0
            Layout.fillWidth: true
            spacing: 12
            Repeater {
                model: root.resourceWorkload.slice(0, 6)
                delegate: RowLayout {
                    id: row
                    required property var modelData
                    readonly property color accent: modelData.isAgent ? Theme.hvPrimary : Theme.hvSecondary
                    readonly property real doneFraction: modelData.taskCount >= 1
                        ? modelData.completedCount / modelData.taskCount : 0
                    objectName: "resource_" + modelData.id
                    Layout.fillWidth: true
                    spacing: 12
                    Rectangle {
                        width: 32
                        height: 32
                        radius: 16
                        color: Theme.alpha(row.accent, 0.15)
                        HVIcon {
                            objectName: "avatar"
                            anchors.centerIn: parent
                            name: row.modelData.isAgent ? "cpu.fill" : "person.fill"
                            size: Theme.hvCaption.pixelSize
                            color: row.accent
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        RowLayout {
                            Layout.fillWidth: true
                            Text {
                                text: row.modelData.name
                                textFormat: Text.PlainText
                                font: Theme.hvCaption
                                color: Theme.label
                            }
                            Rectangle {
                                objectName: "aiBadge"
                                visible: !!row.modelData.isAgent
                                implicitWidth: aiText.implicitWidth + 8
                                implicitHeight: aiText.implicitHeight + 2
                                radius: height / 2
                                color: Theme.alpha(Theme.hvPrimary, 0.15)
                                Text {
                                    id: aiText
                                    anchors.centerIn: parent
                                    text: "AI"
                                    font: Theme.font(9, Font.Bold)
                                    color: Theme.hvPrimary
                                }
                            }
                            Item { Layout.fillWidth: true }
                            Text {
                                objectName: "taskCount"
                                text: row.modelData.taskCount + " tasks"
                                font: Theme.hvCaption
                                color: Theme.secondaryLabel
                            }
                        }
                        PMLinearBar {
                            objectName: "doneBar"
                            Layout.fillWidth: true
                            value: row.doneFraction
                            tint: row.accent
                        }
                    }
                }
            }
        }
    }
}
