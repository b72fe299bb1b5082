import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.GitHub.Workspace

// The Commits tab: recent commits as cards. A commit opens in Diff & Merge
// when a project holds the repository's working copy, else in a sheet.
Item {
    id: root
    required property GitHubCommitsModel model

    HVLoadingState {
        visible: root.model.isLoading
        anchors.fill: parent
        anchors.margins: 16
        rows: 4
    }
    HVEmptyState {
        objectName: "emptyState"
        visible: !root.model.isLoading && root.model.rows.length === 0
        anchors.centerIn: parent
        iconName: "arrow.triangle.branch"
        title: "No commits found"
    }
    ListView {
        objectName: "commitList"
        visible: !root.model.isLoading && root.model.rows.length > 0
        anchors.fill: parent
        anchors.topMargin: 6
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: root.model.rows
        delegate: GlassRow {
            id: card
            required property var modelData
            required property int index
            objectName: "commitRow"
            width: ListView.view.width
            contentHeight: column.implicitHeight
            onClicked: root.model.openCommit(index)
            RowLayout {
                anchors.fill: parent
                spacing: 12
                Text {
                    Layout.preferredWidth: 56
                    text: card.modelData.shortSha
                    font: Theme.hvMonoCaption
                    color: Theme.hvPrimary
                }
                ColumnLayout {
                    id: column
                    Layout.fillWidth: true
                    spacing: 2
                    Text {
                        Layout.fillWidth: true
                        text: card.modelData.firstLine
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font: Theme.hvBody
                        color: Theme.label
                    }
                    Text {
                        text: card.modelData.author
                        textFormat: Text.PlainText
                        font: Theme.hvCaption
                        color: Theme.secondaryLabel
                    }
                }
                HVTimestamp {
                    visible: card.modelData.hasDate
                    date: card.modelData.hasDate ? card.modelData.date : new Date(0)
                    style: "relative"
                }
            }
        }
    }

    Popup {
        id: sheet
        objectName: "commitSheet"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(parent ? parent.width - 80 : 720, 720)
        height: Math.min(parent ? parent.height - 80 : 560, 560)
        modal: true
        visible: root.model.selectedSha !== ""
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        onClosed: root.model.closeSheet()
        padding: 0
        background: Rectangle { radius: 12; color: Theme.sheetBackground; border.width: 0.5; border.color: Theme.hairline }
        contentItem: CommitDiffSheet {
            owner: root.model.owner
            repo: root.model.repo
            commitSha: root.model.selectedSha
            message: root.model.selectedMessage
            onDismissed: sheet.close()
        }
    }
}
