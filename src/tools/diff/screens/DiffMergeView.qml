import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.DiffMerge

// The diff and merge section: the working repository and the tools on the
// left, the active tool's screen on the right. The state lives in the
// shared service, so leaving and coming back shows the same tool.
Rectangle {
    id: root
    property DiffMergeViewModel viewModel
    color: Theme.hvBackground

    RowLayout {
        anchors.fill: parent
        spacing: 0

        ColumnLayout {
            objectName: "navigation"
            Layout.preferredWidth: 220
            Layout.maximumWidth: 220
            Layout.fillWidth: false
            Layout.fillHeight: true
            Layout.leftMargin: 4; Layout.rightMargin: 4
            spacing: 0

            AbstractButton {
                objectName: "repositoryHeader"
                Layout.fillWidth: true
                Layout.leftMargin: 8; Layout.rightMargin: 8; Layout.topMargin: 8; Layout.bottomMargin: 4
                implicitHeight: repoRow.implicitHeight + 16
                background: Rectangle { radius: 6; color: Theme.alpha(Theme.label, 0.04) }
                contentItem: Item {
                    RowLayout {
                        id: repoRow
                        anchors.fill: parent
                        anchors.margins: 8
                        spacing: 4
                        HVIcon { name: root.viewModel ? root.viewModel.repositoryIcon : ""; size: 12; color: Theme.hvPrimary }
                        Text {
                            objectName: "repositoryTitle"
                            Layout.fillWidth: true
                            text: root.viewModel ? root.viewModel.repositoryTitle : ""
                            textFormat: Text.PlainText
                            elide: Text.ElideMiddle; maximumLineCount: 1
                            font: Theme.hvBody
                            color: root.viewModel && root.viewModel.repositoryTitleIsPlaceholder ? Theme.secondaryLabel : Theme.label
                        }
                        HVIcon { name: "chevron.up.chevron.down"; size: 10; color: Theme.secondaryLabel }
                    }
                }
                onClicked: root.viewModel.chooseRepository()
            }
            HVDivider { Layout.fillWidth: true; Layout.topMargin: 4; strength: 0.1 }
            HVSectionHeader { Layout.fillWidth: true; Layout.topMargin: 8; title: "Tools" }
            Repeater {
                model: [{ tool: "file_diff", title: "File Diff", icon: "doc.on.doc" },
                        { tool: "three_way_merge", title: "3-Way Merge", icon: "arrow.triangle.merge" }]
                Rectangle {
                    id: toolRow
                    required property var modelData
                    readonly property bool active: root.viewModel && root.viewModel.activeTool === modelData.tool
                    objectName: "tool_" + modelData.tool
                    Layout.fillWidth: true
                    implicitHeight: toolLabel.implicitHeight + 12
                    radius: 6
                    color: active ? Theme.alpha(Theme.hvPrimary, 0.10) : toolArea.containsMouse ? Theme.alpha(Theme.label, 0.04) : "transparent"
                    RowLayout {
                        anchors.fill: parent
                        anchors.leftMargin: 8; anchors.rightMargin: 8
                        spacing: 8
                        HVIcon { Layout.preferredWidth: 16; name: toolRow.modelData.icon; size: 13; color: toolRow.active ? Theme.hvPrimary : Theme.secondaryLabel }
                        Text { id: toolLabel; text: toolRow.modelData.title; font: Theme.hvBody; color: toolRow.active ? Theme.label : Theme.secondaryLabel }
                        Item { Layout.fillWidth: true }
                        HVCountBadge {
                            objectName: "conflictBadge"
                            visible: toolRow.modelData.tool === "three_way_merge" && count > 0
                            count: root.viewModel ? root.viewModel.conflictBadgeCount : 0
                        }
                    }
                    MouseArea {
                        id: toolArea
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: if (!toolRow.active) root.viewModel.activeTool = toolRow.modelData.tool
                    }
                }
            }
            Item { Layout.fillHeight: true }
        }
        HVDivider { vertical: true; Layout.fillHeight: true; strength: 0.1 }

        Loader {
            objectName: "toolArea"
            Layout.fillWidth: true
            Layout.fillHeight: true
            sourceComponent: root.viewModel && root.viewModel.activeTool === "three_way_merge" ? conflicts : fileDiff
        }
    }
    Component { id: fileDiff; FileDiffView { viewModel: root.viewModel } }
    Component { id: conflicts; MergeConflictsView { viewModel: root.viewModel } }
}
