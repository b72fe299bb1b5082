import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.GitHub.Workspace

// The History tab: recent commits by day in plain words; the newest one can
// be undone in the project's working copy.
Item {
    id: root
    required property GitTimelineModel model
    property alias undoDialog: undoDialog

    HVLoadingState {
        visible: root.model.isLoading
        anchors.fill: parent
        anchors.margins: 16
        rows: 4
    }
    HVEmptyState {
        objectName: "emptyState"
        visible: !root.model.isLoading && root.model.groups.length === 0
        anchors.centerIn: parent
        iconName: "clock.arrow.circlepath"
        title: "No commit history found"
    }
    Flickable {
        visible: !root.model.isLoading && root.model.groups.length > 0
        anchors.fill: parent
        clip: true
        contentHeight: groups.implicitHeight + 8
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: groups
            width: parent.width
            Repeater {
                model: root.model.groups
                Column {
                    id: group
                    required property var modelData
                    width: groups.width
                    Text {
                        objectName: "groupHeader"
                        leftPadding: 16
                        topPadding: 10
                        bottomPadding: 4
                        text: group.modelData.label
                        font: Theme.hvCaption
                        color: Theme.secondaryLabel
                    }
                    Repeater {
                        model: group.modelData.rows
                        Item {
                            id: row
                            required property var modelData
                            objectName: "timelineRow"
                            width: groups.width
                            implicitHeight: rowColumn.implicitHeight + 2
                            Rectangle {
                                anchors.fill: parent
                                anchors.leftMargin: 8
                                anchors.rightMargin: 8
                                anchors.topMargin: 1
                                anchors.bottomMargin: 1
                                radius: 12
                                color: Theme.ultraThinMaterial
                                opacity: row.modelData.expanded ? 1 : 0
                            }
                            Column {
                                id: rowColumn
                                x: 8
                                y: 1
                                width: parent.width - 16
                                spacing: 8
                                RowLayout {
                                    width: parent.width - 32
                                    x: 16
                                    spacing: 12
                                    Text {
                                        Layout.preferredWidth: 70
                                        Layout.topMargin: 8
                                        Layout.bottomMargin: 8
                                        horizontalAlignment: Text.AlignRight
                                        text: row.modelData.timeText
                                        wrapMode: Text.WordWrap
                                        font: Theme.hvCaption
                                        color: Theme.secondaryLabel
                                    }
                                    ColumnLayout {
                                        Layout.fillWidth: true
                                        spacing: 2
                                        Text {
                                            Layout.fillWidth: true
                                            text: row.modelData.message
                                            textFormat: Text.PlainText
                                            wrapMode: Text.Wrap
                                            elide: Text.ElideRight
                                            maximumLineCount: row.modelData.expanded ? 1000 : 2
                                            font: Theme.hvBody
                                            color: Theme.label
                                        }
                                        Row {
                                            spacing: 8
                                            Text { text: row.modelData.author; textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.secondaryLabel }
                                            Text { visible: row.modelData.expanded; text: row.modelData.shortSha; font: Theme.hvMonoCaption; color: Theme.tertiaryLabel }
                                        }
                                        Text {
                                            objectName: "undoMessage"
                                            visible: row.modelData.showUndo && root.model.undoMessage !== ""
                                            Layout.fillWidth: true
                                            text: root.model.undoMessage
                                            wrapMode: Text.Wrap
                                            font: Theme.hvCaption
                                            color: Theme.hvDanger
                                        }
                                    }
                                    AbstractButton {
                                        objectName: "undoButton"
                                        visible: row.modelData.showUndo
                                        enabled: !root.model.isUndoing
                                        onClicked: undoDialog.open()
                                        background: Rectangle { radius: height / 2; color: Theme.alpha(Theme.hvDanger, 0.1) }
                                        contentItem: Text {
                                            leftPadding: 8
                                            rightPadding: 8
                                            topPadding: 3
                                            bottomPadding: 3
                                            text: "Undo this"
                                            font: Theme.hvCaption
                                            color: Theme.hvDanger
                                        }
                                    }
                                    AbstractButton {
                                        objectName: "chevron"
                                        onClicked: root.model.toggleExpanded(row.modelData.sha)
                                        contentItem: HVIcon {
                                            name: row.modelData.expanded ? "chevron.up" : "chevron.down"
                                            size: 10
                                            color: Theme.secondaryLabel
                                        }
                                    }
                                }
                                RowLayout {
                                    visible: row.modelData.expanded
                                    x: 16
                                    width: parent.width - 32
                                    Item { Layout.preferredWidth: 86 }
                                    ColumnLayout {
                                        Layout.fillWidth: true
                                        Layout.bottomMargin: 8
                                        spacing: 4
                                        Text { text: "Full message"; font: Theme.hvCaption; color: Theme.secondaryLabel }
                                        Rectangle {
                                            Layout.fillWidth: true
                                            implicitHeight: fullText.implicitHeight + 16
                                            radius: 6
                                            color: Theme.alpha(Theme.secondaryLabel, 0.06)
                                            Text {
                                                id: fullText
                                                x: 8
                                                y: 8
                                                width: parent.width - 16
                                                text: row.modelData.fullMessage
                                                textFormat: Text.PlainText
                                                wrapMode: Text.Wrap
                                                font: Theme.hvMonoCaption
                                                color: Theme.secondaryLabel
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    HVConfirmDialog {
        id: undoDialog
        objectName: "undoDialog"
        title: "Undo this commit?"
        message: "This removes your last save point. Your files won't be deleted — they'll go back to 'modified'. You can always re-commit them."
        confirmTitle: "Remove It"
        cancelTitle: "Keep It"
        destructive: true
        onConfirmed: root.model.startUndo()
    }
}
