import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import Pellory.Design
import Pellory.Vault

// One Markdown file, dropped here or browsed for, reviewed and added to the
// vault's knowledge folder.
Rectangle {
    id: root
    property KnowledgeDropCardModel viewModel: KnowledgeDropCardModel {}
    property bool isTargeted: false
    readonly property color purple: Qt.rgba(0.5, 0.3, 0.8, 1)

    implicitHeight: column.implicitHeight + 24
    radius: 12
    color: Qt.rgba(0.5, 0.3, 0.8, 0.04)
    border.width: 1
    border.color: Qt.rgba(0.5, 0.3, 0.8, 0.2)

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8

        RowLayout {
            spacing: 8
            Layout.fillWidth: true
            HVIcon { name: "books.vertical.fill"; size: 14; color: root.purple }
            Text {
                text: "Knowledge Base"
                textFormat: Text.PlainText
                font: Theme.font(Theme.hvSubheadline.pixelSize, Font.Medium)
                color: Theme.label
            }
            Item { Layout.fillWidth: true }
            AbstractButton {
                objectName: "browseButton"
                implicitWidth: browseRow.implicitWidth + 8
                implicitHeight: browseRow.implicitHeight + 6
                onClicked: picker.open()
                background: Item {}
                contentItem: Row {
                    id: browseRow
                    spacing: 4
                    HVIcon { name: "folder"; size: 11; color: Theme.hvPrimary; anchors.verticalCenter: parent.verticalCenter }
                    Text { text: "Browse"; textFormat: Text.PlainText; font: Theme.font(11); color: Theme.hvPrimary }
                }
            }
        }

        Item {
            objectName: "dropZone"
            Layout.fillWidth: true
            implicitHeight: 90

            Canvas {
                id: dashes
                anchors.fill: parent
                property color stroke: root.isTargeted ? root.purple : Qt.rgba(0.5, 0.3, 0.8, 0.3)
                onStrokeChanged: requestPaint()
                onWidthChanged: requestPaint()
                onPaint: {
                    const ctx = getContext("2d")
                    ctx.reset()
                    ctx.fillStyle = root.isTargeted ? Qt.rgba(0.5, 0.3, 0.8, 0.08) : "transparent"
                    ctx.strokeStyle = stroke
                    ctx.lineWidth = 1.5
                    ctx.setLineDash([5 / 1.5, 3 / 1.5])
                    const r = 8, x = 0.75, y = 0.75, w = width - 1.5, h = height - 1.5
                    ctx.beginPath()
                    ctx.moveTo(x + r, y)
                    ctx.arcTo(x + w, y, x + w, y + h, r)
                    ctx.arcTo(x + w, y + h, x, y + h, r)
                    ctx.arcTo(x, y + h, x, y, r)
                    ctx.arcTo(x, y, x + w, y, r)
                    ctx.closePath()
                    ctx.fill()
                    ctx.stroke()
                }
            }

            Column {
                anchors.centerIn: parent
                spacing: 6
                HVIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    name: root.isTargeted ? "arrow.down.circle.fill" : "arrow.down.to.line"
                    size: 22
                    color: Qt.rgba(0.5, 0.3, 0.8, root.isTargeted ? 1 : 0.5)
                    Behavior on color { ColorAnimation { duration: 150; easing.type: Easing.InOutQuad } }
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Drop .md file here"
                    textFormat: Text.PlainText
                    font: Theme.hvCaption
                    color: Theme.secondaryLabel
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Adds to 02_knowledge/"
                    textFormat: Text.PlainText
                    font: Theme.font(10)
                    color: Theme.tertiaryLabel
                }
            }

            DropArea {
                anchors.fill: parent
                keys: ["text/uri-list"]
                onEntered: (drag) => root.isTargeted = true
                onExited: root.isTargeted = false
                onDropped: (drop) => {
                    root.isTargeted = false
                    if (root.viewModel.handleDrop(drop.urls))
                        drop.accept(Qt.CopyAction)
                }
            }
        }

        RowLayout {
            objectName: "statusLine"
            spacing: 4
            visible: opacity > 0
            opacity: root.viewModel.uploadState === "idle" ? 0 : 1
            Behavior on opacity { NumberAnimation { duration: 150 } }
            readonly property color tint: root.viewModel.uploadState === "success" ? Theme.hvSuccess : Theme.hvDanger
            HVIcon {
                name: root.viewModel.uploadState === "success" ? "checkmark.circle.fill" : "exclamationmark.triangle.fill"
                size: 11
                color: parent.tint
            }
            Text {
                objectName: "statusText"
                text: root.viewModel.statusText
                textFormat: Text.PlainText
                font: Theme.hvCaption
                color: parent.tint
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
        }
    }

    FileDialog {
        id: picker
        title: "Select a Markdown file to add to Knowledge Base"
        acceptLabel: "Add to Knowledge Base"
        fileMode: FileDialog.OpenFile
        nameFilters: ["Markdown (*.md)"]
        onAccepted: root.viewModel.startImportFile(selectedFile)
    }

    VaultSheet {
        open: root.viewModel.importSheet !== null
        onClosed: if (root.viewModel.importSheet) root.viewModel.cancelImport()
        sheet: Component { KnowledgeImportSheet { viewModel: root.viewModel.importSheet } }
    }
}
