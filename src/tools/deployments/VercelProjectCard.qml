import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design

// One Vercel project as a clickable card: name and framework, the
// production state, last deploy and host, and the linked repository.
// `project` is a row of DeploymentRadarViewModel.projectCards.
AbstractButton {
    id: root
    property var project: ({})
    readonly property color statusColor: project.statusColor ? Theme[project.statusColor] : Theme.secondaryLabel

    implicitWidth: 300
    implicitHeight: column.implicitHeight + 24
    hoverEnabled: true

    background: HVGlassCard {}
    contentItem: Item {
        ColumnLayout {
            id: column
            anchors.fill: parent
            anchors.margins: 12
            spacing: 12

            RowLayout {
                Layout.fillWidth: true
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    spacing: 3
                    Text {
                        objectName: "projectName"
                        Layout.fillWidth: true
                        text: root.project.name || ""
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font: Theme.font(Theme.hvSubheadline.pixelSize, Font.DemiBold)
                        color: Theme.label
                    }
                    Text {
                        objectName: "framework"
                        visible: (root.project.framework || "") !== ""
                        text: root.project.framework || ""
                        textFormat: Text.PlainText
                        font: Theme.font(10)
                        color: Theme.secondaryLabel
                    }
                }
                Rectangle {
                    objectName: "statusBadge"
                    Layout.alignment: Qt.AlignTop
                    implicitWidth: badge.implicitWidth + 16
                    implicitHeight: badge.implicitHeight + 6
                    radius: height / 2
                    color: Theme.alpha(root.statusColor, 0.10)
                    RowLayout {
                        id: badge
                        anchors.centerIn: parent
                        spacing: 4
                        Rectangle { width: 6; height: 6; radius: 3; color: root.statusColor }
                        Text {
                            objectName: "statusLabel"
                            text: root.project.statusLabel || ""
                            font: Theme.font(11, Font.Medium)
                            color: root.statusColor
                        }
                    }
                }
            }

            HVDivider { Layout.fillWidth: true; strength: 0.10 }

            RowLayout {
                Layout.fillWidth: true
                spacing: 0
                Repeater {
                    model: [
                        { value: root.project.lastDeploy || "", label: "Last deploy", name: "lastDeploy" },
                        { value: root.project.host || "", label: "URL", name: "host" }
                    ]
                    delegate: RowLayout {
                        required property var modelData
                        required property int index
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        spacing: 0
                        HVDivider { visible: index > 0; vertical: true; strength: 0.12; Layout.preferredHeight: 28 }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Text {
                                objectName: "cell_" + modelData.name
                                Layout.fillWidth: true
                                horizontalAlignment: Text.AlignHCenter
                                text: modelData.value
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                fontSizeMode: Text.HorizontalFit
                                minimumPixelSize: 9
                                font: Theme.font(11, Font.DemiBold)
                                color: Theme.label
                            }
                            Text {
                                Layout.fillWidth: true
                                horizontalAlignment: Text.AlignHCenter
                                text: modelData.label
                                font: Theme.font(9)
                                color: Theme.secondaryLabel
                            }
                        }
                    }
                }
            }

            RowLayout {
                objectName: "repoRow"
                visible: (root.project.repo || "") !== ""
                Layout.fillWidth: true
                spacing: 4
                HVIcon { name: "chevron.left.forwardslash.chevron.right"; size: 10; color: Theme.tertiaryLabel }
                Text {
                    Layout.fillWidth: true
                    text: root.project.repo || ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font: Theme.font(10)
                    color: Theme.tertiaryLabel
                }
            }

            RowLayout {
                Layout.fillWidth: true
                Item { Layout.fillWidth: true }
                Text { text: "View Details →"; font: Theme.font(11, Font.Medium); color: Theme.hvPrimary }
            }
        }
    }
}
