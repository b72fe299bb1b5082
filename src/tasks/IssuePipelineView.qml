import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Tasks

// The pipeline mode: the shown issues as items in five delivery stages.
ColumnLayout {
    id: root
    property var viewModel: null
    readonly property var allIssues: {
        const list = []
        for (const column of viewModel.visibleColumns)
            for (const issue of column.issues)
                list.push(issue)
        return list
    }
    readonly property var stageColors: ({"Issue": Theme.hvWarning, "Branch": Theme.hvSecondary, "PR": Theme.hvPrimary,
                                         "Review": Qt.rgba(0.8, 0.4, 0.9, 1), "Merged": Theme.hvSuccess})
    readonly property var stageIcons: ({"Issue": "exclamationcircle", "Branch": "arrow.triangle.branch", "PR": "arrow.triangle.pull",
                                        "Review": "eye.circle", "Merged": "checkmark.seal.fill"})
    spacing: 0

    IssuePipelineModel { id: pipeline }
    onAllIssuesChanged: if (allIssues.length !== pipeline.items.length) pipeline.rebuildItems(allIssues)
    Component.onCompleted: pipeline.rebuildItems(allIssues)

    RowLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 16
        Layout.rightMargin: 16
        Layout.topMargin: 8
        Layout.bottomMargin: 8
        Text { text: pipeline.trackedText(root.allIssues.length); font: Theme.hvCaption; color: Theme.secondaryLabel }
        Item { Layout.fillWidth: true }
        Text { text: "Group by Stage"; font: Theme.hvCaption; color: Theme.label }
        HVSwitch { checked: pipeline.groupByStage; onToggled: pipeline.groupByStage = checked }
    }
    Rectangle { Layout.fillWidth: true; height: 1; color: Theme.alpha(Theme.separator, 0.15) }

    Item {
        Layout.fillWidth: true
        Layout.fillHeight: true
        visible: root.allIssues.length === 0
        Column {
            anchors.centerIn: parent
            spacing: 12
            HVIcon { name: "arrow.triangle.pull"; size: 40; color: Theme.tertiaryLabel; anchors.horizontalCenter: parent.horizontalCenter }
            Text { text: "No issues in the pipeline"; font: Theme.hvBody; color: Theme.secondaryLabel }
        }
    }

    ListView {
        Layout.fillWidth: true
        Layout.fillHeight: true
        visible: root.allIssues.length > 0 && pipeline.groupByStage
        orientation: ListView.Horizontal
        spacing: 12
        leftMargin: 16; rightMargin: 16; topMargin: 16
        clip: true
        model: pipeline.groupByStage ? (pipeline.items, pipeline.stageColumns()) : []
        delegate: Column {
            id: stageColumn
            required property var modelData
            width: 200
            spacing: 8
            readonly property color tint: root.stageColors[modelData.stage]
            Rectangle {
                width: parent.width
                height: 32
                radius: 12
                color: Theme.alpha(stageColumn.tint, 0.08)
                Row {
                    anchors.left: parent.left; anchors.leftMargin: 12; anchors.verticalCenter: parent.verticalCenter
                    spacing: 8
                    HVIcon { name: root.stageIcons[stageColumn.modelData.stage]; size: 12; color: stageColumn.tint }
                    Text { text: stageColumn.modelData.stage; font: Theme.font(12, Font.DemiBold); color: stageColumn.tint }
                }
                Text {
                    anchors.right: parent.right; anchors.rightMargin: 12; anchors.verticalCenter: parent.verticalCenter
                    text: stageColumn.modelData.items.length; font: Theme.hvCaption; color: Theme.secondaryLabel
                }
            }
            Repeater {
                model: stageColumn.modelData.items
                Rectangle {
                    id: card
                    required property var modelData
                    readonly property bool selected: pipeline.selectedItemId === modelData.id
                    width: 200
                    height: cardText.implicitHeight + 16
                    radius: 8
                    color: selected ? Theme.alpha(Theme.hvPrimary, 0.12) : Theme.overlay(0.04)
                    border.width: selected ? 1 : 0
                    border.color: Theme.alpha(Theme.hvPrimary, 0.4)
                    Column {
                        id: cardText
                        x: 8; y: 8; width: parent.width - 16
                        spacing: 8
                        Text { width: parent.width; text: card.modelData.issueTitle; textFormat: Text.PlainText; wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight; font: Theme.hvBody; color: Theme.label }
                        Row {
                            spacing: 4
                            Text { visible: card.modelData.issueNumber !== undefined && card.modelData.issueNumber !== null; text: "#" + card.modelData.issueNumber; font: Theme.monoFont(11); color: Theme.tertiaryLabel }
                            Text { text: card.modelData.repoName; textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.tertiaryLabel }
                        }
                    }
                    TapHandler { onTapped: pipeline.selectedItemId = card.modelData.id }
                }
            }
            Text { visible: stageColumn.modelData.items.length === 0; leftPadding: 12; text: "Nothing here yet"; font: Theme.hvCaption; color: Theme.tertiaryLabel }
        }
    }

    ListView {
        Layout.fillWidth: true
        Layout.fillHeight: true
        visible: root.allIssues.length > 0 && !pipeline.groupByStage
        spacing: 4
        topMargin: 12; bottomMargin: 12
        clip: true
        model: pipeline.items
        delegate: Rectangle {
            id: rowItem
            required property var modelData
            x: 16
            width: ListView.view.width - 32
            height: 48
            radius: 12
            color: pipeline.selectedItemId === modelData.id ? Theme.alpha(Theme.hvPrimary, 0.1) : Theme.overlay(0.03)
            RowLayout {
                anchors.fill: parent
                anchors.margins: 12
                spacing: 12
                HVIcon { Layout.preferredWidth: 20; name: root.stageIcons[rowItem.modelData.stage]; size: 14; color: root.stageColors[rowItem.modelData.stage] }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Text { Layout.fillWidth: true; text: rowItem.modelData.issueTitle; textFormat: Text.PlainText; elide: Text.ElideRight; font: Theme.hvBody; color: Theme.label }
                    Row {
                        spacing: 4
                        Text { visible: rowItem.modelData.issueNumber !== undefined && rowItem.modelData.issueNumber !== null; text: "#" + rowItem.modelData.issueNumber; font: Theme.monoFont(11); color: Theme.tertiaryLabel }
                        Text { text: rowItem.modelData.repoName; textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.tertiaryLabel }
                    }
                }
            }
            TapHandler { onTapped: pipeline.selectedItemId = rowItem.modelData.id }
        }
    }
}
