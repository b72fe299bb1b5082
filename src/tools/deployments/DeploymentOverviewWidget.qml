import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Deployments

// Dashboard card: every tracked deployment with its status, counts by
// status, a header button that re-checks them all, and the way to the
// Deployment Radar while nothing is tracked.
HVGlassCard {
    id: root
    // A palette name ("hvSuccess", "secondaryLabel") or a "#RRGGBB" text as a colour.
    function tone(name) {
        if (!name)
            return Theme.secondaryLabel
        return name.charAt(0) === "#" ? name : Theme[name]
    }
    property var connectionId

    implicitWidth: 520
    implicitHeight: 420

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 12

        HVSectionHeader {
            objectName: "header"
            Layout.fillWidth: true
            title: "Deployments"
            trailingTitle: Deployments.statusSummary
            trailingAction: function() { Deployments.checkAllDeployments() }
        }

        ColumnLayout {
            objectName: "emptyBranch"
            visible: Deployments.isEmpty
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 8
            HVEmptyState {
                Layout.fillWidth: true
                Layout.fillHeight: true
                iconName: "arrow.up.right.circle"
                title: "No Deployments Tracked"
                subtitle: "Add deployments in Deployment Radar to monitor them here"
            }
            HVButton {
                objectName: "openRadar"
                Layout.alignment: Qt.AlignHCenter
                title: "Open Deployment Radar"; iconName: "antenna.radiowaves.left.and.right"; variant: "secondary"
                onActivated: Deployments.openRadar()
            }
        }

        RowLayout {
            visible: !Deployments.isEmpty
            Layout.fillWidth: true
            spacing: 16
            Repeater {
                model: Deployments.counts
                delegate: Item {
                    required property var modelData
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    implicitHeight: countColumn.implicitHeight
                    Column {
                        id: countColumn
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 2
                        Text {
                            objectName: "count_" + modelData.label
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: String(modelData.count)
                            font: Theme.font(Theme.hvHeadline.pixelSize, Font.Bold)
                            color: root.tone(modelData.color)
                        }
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: modelData.label
                            font: Theme.hvCaption
                            color: Theme.secondaryLabel
                        }
                    }
                }
            }
        }

        HVDivider { visible: !Deployments.isEmpty; Layout.fillWidth: true; strength: 0.12 }

        ListView {
            objectName: "deploymentList"
            visible: !Deployments.isEmpty
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: 4
            model: Deployments.rows
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
            delegate: RowLayout {
                id: row
                required property var modelData
                readonly property color tone: root.tone(modelData.statusColor)
                width: ListView.view.width
                height: implicitHeight + 8
                spacing: 8
                HVIcon {
                    name: row.modelData.status === "deploying" ? "arrow.triangle.2.circlepath" : row.modelData.statusSymbol
                    size: Theme.hvBody.pixelSize
                    color: row.tone
                }
                HVIcon {
                    name: row.modelData.platformSymbol
                    size: Theme.hvCaption.pixelSize
                    color: root.tone(row.modelData.platformTint)
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Text {
                        Layout.fillWidth: true
                        text: row.modelData.projectName
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font: Theme.hvSubheadline
                        color: Theme.label
                    }
                    Text {
                        text: row.modelData.lastDeployText
                        font: Theme.hvCaption
                        color: Theme.secondaryLabel
                    }
                }
                Text {
                    objectName: "uptime"
                    visible: row.modelData.uptimeShown
                    text: row.modelData.uptimeText
                    font.family: Theme.monoFamily
                    font.pixelSize: Theme.hvCaption.pixelSize
                    color: root.tone(row.modelData.uptimeColor)
                }
                Rectangle {
                    implicitWidth: statusText.implicitWidth + 12
                    implicitHeight: statusText.implicitHeight + 4
                    radius: height / 2
                    color: Theme.alpha(row.tone, 0.15)
                    Text {
                        id: statusText
                        anchors.centerIn: parent
                        text: row.modelData.statusLabel
                        font: Theme.font(Theme.hvCaption.pixelSize, Font.Medium)
                        color: row.tone
                    }
                }
            }
        }
    }
}
