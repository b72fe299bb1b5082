import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Tasks
import Pellory.State

// The list mode: a section per shown column and a compact row per issue.
ListView {
    id: root
    property var viewModel: null
    clip: true
    spacing: 2
    boundsBehavior: Flickable.StopAtBounds
    model: viewModel.visibleColumns
    delegate: ColumnLayout {
        id: section
        required property var modelData
        width: ListView.view.width
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            Layout.topMargin: 8
            Layout.bottomMargin: 4
            spacing: 8
            Rectangle { width: 8; height: 8; radius: 4; color: AppStyle.initHex(section.modelData.colorHex) }
            Text { text: section.modelData.title; textFormat: Text.PlainText; font: Theme.font(14, Font.DemiBold); color: Theme.label }
            Item { Layout.fillWidth: true }
            HVCountBadge { count: section.modelData.issues.length; badgeColor: AppStyle.initHex(section.modelData.colorHex) }
        }

        Repeater {
            model: section.modelData.issues
            Rectangle {
                id: row
                required property var modelData
                readonly property bool isSelected: root.viewModel.selectedIssueId === modelData.id
                Layout.fillWidth: true
                Layout.leftMargin: 8
                Layout.rightMargin: 8
                Layout.topMargin: 2
                Layout.bottomMargin: 2
                implicitHeight: 44
                radius: 8
                color: "transparent"
                border.width: 1.5
                border.color: isSelected ? Theme.alpha(Theme.hvPrimary, 0.5) : "transparent"

                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 12
                    anchors.rightMargin: 12
                    spacing: 12
                    Rectangle { width: 3; height: 32; radius: 2; color: row.modelData.repoColor }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Text { Layout.fillWidth: true; text: row.modelData.title; textFormat: Text.PlainText; elide: Text.ElideRight; font: Theme.hvBody; color: Theme.label }
                        Text { text: row.modelData.repoName; textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.secondaryLabel }
                    }
                    HVSourceBadge { source: row.modelData.source }
                    HVTimestamp { date: row.modelData.updatedAt; style: "relative" }
                }
                TapHandler { acceptedButtons: Qt.LeftButton; onTapped: root.viewModel.toggleSelection(row.modelData.id) }
                TapHandler { acceptedButtons: Qt.RightButton; onTapped: rowMenu.popup() }
                KanbanIssueMenu { id: rowMenu; issue: row.modelData; viewModel: root.viewModel }
            }
        }
    }
}
