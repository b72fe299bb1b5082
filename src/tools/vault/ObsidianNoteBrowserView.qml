import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Vault

// The notes tab: folders on the left, the selected folder's notes page by page.
Item {
    id: root
    property ObsidianNoteBrowserModel viewModel: ObsidianNoteBrowserModel {}
    property bool showingCapture: false

    Component.onCompleted: viewModel.appear()

    RowLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            Layout.fillHeight: true
            Layout.preferredWidth: 200
            Layout.minimumWidth: 180
            Layout.maximumWidth: 260
            color: Theme.alpha(Theme.label, 0.02)
            ColumnLayout {
                anchors.fill: parent
                spacing: 0
                HVSectionHeader { title: "Folders"; Layout.fillWidth: true }
                HVDivider { Layout.fillWidth: true; strength: 0.1 }
                ListView {
                    objectName: "folderList"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    bottomMargin: 12
                    model: root.viewModel.folderRows
                    delegate: AbstractButton {
                        id: folderRow
                        required property var modelData
                        width: ListView.view.width
                        leftPadding: 12 + 14 * modelData.depth
                        rightPadding: 12
                        topPadding: 6
                        bottomPadding: 6
                        onClicked: root.viewModel.selectFolder(modelData.folder)
                        background: Rectangle { color: folderRow.modelData.isSelected ? Theme.alpha(Theme.hvPrimary, 0.08) : "transparent" }
                        contentItem: RowLayout {
                            id: folderLine
                            spacing: 8
                            HVIcon {
                                name: folderRow.modelData.icon
                                size: 11
                                color: folderRow.modelData.isSelected ? Theme.hvPrimary : Theme.secondaryLabel
                                Layout.preferredWidth: 14
                            }
                            Text {
                                text: folderRow.modelData.name
                                textFormat: Text.PlainText
                                font: Theme.font(11, folderRow.modelData.isSelected ? Font.DemiBold : Font.Normal)
                                color: folderRow.modelData.isSelected ? Theme.hvPrimary : Theme.label
                                elide: Text.ElideRight
                                Layout.fillWidth: true
                            }
                            Text {
                                visible: folderRow.modelData.count >= 0
                                text: String(folderRow.modelData.count)
                                textFormat: Text.PlainText
                                font: Theme.font(10)
                                color: Theme.tertiaryLabel
                            }
                        }
                    }
                }
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0
            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.topMargin: 8
                Layout.bottomMargin: 8
                Text {
                    objectName: "notesHeader"
                    text: root.viewModel.headerTitle
                    textFormat: Text.PlainText
                    font: Theme.font(13, Font.DemiBold)
                    color: Theme.label
                }
                Text {
                    objectName: "notesTotal"
                    text: root.viewModel.totalText
                    textFormat: Text.PlainText
                    font: Theme.hvCaption
                    color: Theme.secondaryLabel
                }
                Item { Layout.fillWidth: true }
                HVIconButton { symbol: "arrow.clockwise"; toolTip: "Reload"; onActivated: root.viewModel.reload() }
                HVIconButton { symbol: "square.and.pencil"; toolTip: "Quick Capture"; onActivated: root.showingCapture = true }
            }
            HVDivider { Layout.fillWidth: true; strength: 0.15 }
            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true
                HVLoadingState {
                    anchors.fill: parent
                    visible: root.viewModel.contentState === "loading"
                    rows: 4
                }
                ListView {
                    objectName: "noteList"
                    anchors.fill: parent
                    visible: root.viewModel.contentState === "notes"
                    clip: true
                    model: root.viewModel.noteRows
                    ScrollBar.vertical: ScrollBar {}
                    delegate: AbstractButton {
                        id: noteRow
                        required property var modelData
                        width: ListView.view.width
                        leftPadding: 16
                        rightPadding: 16
                        topPadding: 8
                        bottomPadding: 9
                        onClicked: root.viewModel.selectedNotePath = modelData.path
                        background: Rectangle {
                            color: noteRow.modelData.isSelected ? Theme.alpha(Theme.hvPrimary, 0.06) : "transparent"
                            HVDivider { anchors.bottom: parent.bottom; width: parent.width; strength: 0.08 }
                        }
                        contentItem: ColumnLayout {
                            id: noteColumn
                            spacing: 4
                            Text {
                                text: noteRow.modelData.title
                                textFormat: Text.PlainText
                                font: Theme.hvBody
                                color: noteRow.modelData.isSelected ? Theme.hvPrimary : Theme.label
                                elide: Text.ElideRight
                                Layout.fillWidth: true
                            }
                            RowLayout {
                                spacing: 8
                                Layout.fillWidth: true
                                Text {
                                    text: noteRow.modelData.folder
                                    textFormat: Text.PlainText
                                    font: Theme.monoFont(10)
                                    color: Theme.tertiaryLabel
                                    elide: Text.ElideMiddle
                                    Layout.fillWidth: true
                                }
                                Text {
                                    visible: noteRow.modelData.time !== ""
                                    text: noteRow.modelData.time
                                    textFormat: Text.PlainText
                                    font: Theme.font(10)
                                    color: Theme.tertiaryLabel
                                }
                            }
                            Row {
                                visible: noteRow.modelData.tags.length > 0
                                spacing: 4
                                Repeater {
                                    model: noteRow.modelData.tags
                                    Rectangle {
                                        required property string modelData
                                        radius: height / 2
                                        color: Theme.alpha(Theme.hvPrimary, 0.08)
                                        implicitWidth: chipText.implicitWidth + 10
                                        implicitHeight: chipText.implicitHeight + 4
                                        Text {
                                            id: chipText
                                            anchors.centerIn: parent
                                            text: "#" + parent.modelData
                                            textFormat: Text.PlainText
                                            font: Theme.font(10)
                                            color: Theme.alpha(Theme.hvPrimary, 0.8)
                                        }
                                    }
                                }
                            }
                        }
                    }
                    footer: Item {
                        width: ListView.view ? ListView.view.width : 0
                        implicitHeight: root.viewModel.hasMore ? moreButton.implicitHeight + 24 : 0
                        HVButton {
                            id: moreButton
                            objectName: "loadMoreButton"
                            anchors.centerIn: parent
                            visible: root.viewModel.hasMore
                            title: "Load More"
                            variant: "ghost"
                            onActivated: root.viewModel.loadMore()
                        }
                    }
                }
                ColumnLayout {
                    objectName: "noNotes"
                    anchors.fill: parent
                    visible: root.viewModel.contentState === "empty"
                    HVEmptyState {
                        iconName: "doc.richtext"
                        title: "No Notes"
                        subtitle: "No notes found in this folder."
                        Layout.fillWidth: true
                    }
                    Item {
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        HVButton {
                            anchors.centerIn: parent
                            title: "Quick Capture"
                            iconName: "square.and.pencil"
                            variant: "secondary"
                            onActivated: root.showingCapture = true
                        }
                    }
                }
            }
        }
    }

    VaultSheet {
        open: root.showingCapture
        onClosed: root.showingCapture = false
        sheet: Component { ObsidianQuickCaptureSheet {} }
    }
    VaultSheet {
        open: root.viewModel.selectedNotePath !== ""
        onClosed: root.viewModel.selectedNotePath = ""
        sheet: Component { ObsidianNoteDetailSheet { notePath: root.viewModel.selectedNotePath } }
    }
}
