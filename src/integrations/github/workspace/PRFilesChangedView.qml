import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.GitHub.Workspace

// The Files tab of a pull request: totals, "Open in Diff & Merge", and one
// collapsible row per changed file with its diff.
Item {
    id: root
    required property PRFilesModel model

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            Layout.topMargin: 8
            Layout.bottomMargin: 8
            spacing: 8
            Row {
                objectName: "summary"
                visible: root.model.fileCount > 0
                spacing: 6
                Text { text: "+" + root.model.totalAdditions; font: Theme.hvCaption; color: Theme.hvSuccess }
                Text { text: "-" + root.model.totalDeletions; font: Theme.hvCaption; color: Theme.hvDanger }
                Text { text: "·"; font: Theme.hvCaption; color: Theme.secondaryLabel }
                Text { objectName: "countText"; text: root.model.countText; font: Theme.hvCaption; color: Theme.secondaryLabel }
            }
            Item { Layout.fillWidth: true }
            HVButton {
                objectName: "openInDiffMerge"
                title: "Open in Diff & Merge"
                iconName: "arrow.left.arrow.right.square"
                variant: "secondary"
                onActivated: root.model.openInDiffMerge()
            }
        }
        HVDivider { Layout.fillWidth: true; opacity: 0.15 }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            HVLoadingState {
                visible: root.model.isLoading
                anchors.centerIn: parent
                width: parent.width - 32
                rows: 4
            }
            ColumnLayout {
                visible: !root.model.isLoading && root.model.hasError
                anchors.centerIn: parent
                width: Math.min(parent.width - 32, 420)
                HVEmptyState {
                    objectName: "failedState"
                    Layout.fillWidth: true
                    iconName: "exclamationmark.triangle"
                    title: "Failed to Load"
                    subtitle: root.model.error
                }
                HVButton {
                    Layout.alignment: Qt.AlignHCenter
                    title: "Retry"
                    iconName: "arrow.clockwise"
                    variant: "primary"
                    onActivated: root.model.show()
                }
            }
            HVEmptyState {
                objectName: "noFiles"
                visible: !root.model.isLoading && !root.model.hasError && root.model.fileCount === 0
                anchors.centerIn: parent
                iconName: "doc.text"
                title: "No Files Changed"
                subtitle: "This PR has no file changes."
            }
            ListView {
                objectName: "fileList"
                visible: !root.model.isLoading && !root.model.hasError && root.model.fileCount > 0
                anchors.fill: parent
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: root.model.rows
                delegate: Column {
                    required property var modelData
                    width: ListView.view.width
                    PRFileRow {
                        width: parent.width
                        file: parent.modelData
                        onToggled: root.model.toggleFile(parent.modelData.filename)
                    }
                    HVDivider { width: parent.width; opacity: 0.4 }
                }
            }
        }
    }
}
