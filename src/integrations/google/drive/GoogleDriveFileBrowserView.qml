import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design

// One Drive section's files as a list of rows or a grid of cards, with the
// context menu, in-place rename and the info sheet. It calls no Drive
// operation: every effect goes out through its signals, bound by the owner.
Item {
    id: root
    property var files: []
    property string section: "My Drive"
    property string viewMode: "list"
    // Rename and info state belong to the browser, so they survive a change of mode.
    property string renamingId: ""
    property string renameText: ""
    property var infoFile: null
    property var menuFile: null
    property bool menuInRow: true

    signal openFile(string id)
    signal shareFile(string id)
    signal starFile(string id)
    signal trashFile(string id)
    signal copyLink(string id)
    signal renameFile(string id, string name)
    signal copyText(string text)

    readonly property var emptyStates: ({
        "My Drive": ["folder", "No Files Yet", "Upload files or create a folder to get started."],
        "Shared with Me": ["person.2", "Nothing Shared", "Files shared with you by others will appear here."],
        "Recent": ["clock", "No Recent Files", "Files you've recently opened will appear here."],
        "Starred": ["star", "No Starred Files", "Star files to find them quickly later."],
        "Shared Drives": ["building.2", "No Shared Drives", "Shared team drives will appear here."],
        "Bin": ["trash", "Bin is Empty", "Files you delete are moved here first."]
    })
    readonly property var emptyState: emptyStates[section] || ["doc", "No Files", "Nothing to show here."]

    function startRename(file) {
        renamingId = file.id
        renameText = file.name
    }
    function cancelRename() {
        renamingId = ""
        renameText = ""
    }
    function submitRename(file) {
        const trimmed = renameText.replace(/^[ \t]+|[ \t]+$/g, "")
        if (trimmed !== "" && trimmed !== file.name)
            renameFile(file.id, trimmed)
        cancelRename()
    }
    function showMenu(file, inRow, item) {
        menuFile = file
        menuInRow = inRow
        fileMenu.popup(item)
    }

    HVEmptyState {
        objectName: "browserEmpty"
        anchors.fill: parent
        anchors.margins: 24
        visible: root.files.length === 0
        iconName: root.emptyState[0]
        title: root.emptyState[1]
        subtitle: root.emptyState[2]
    }

    ListView {
        id: list
        objectName: "fileList"
        anchors.fill: parent
        visible: root.files.length > 0 && root.viewMode === "list"
        clip: true
        model: root.files
        bottomMargin: 16
        spacing: 0
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
        header: ColumnLayout {
            width: list.width
            spacing: 0
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: columns.implicitHeight + 8
                color: Theme.alpha(Theme.secondaryLabel, 0.04)
                RowLayout {
                    id: columns
                    anchors.fill: parent
                    spacing: 0
                    Text { Layout.fillWidth: true; Layout.leftMargin: 48; text: "Name"; font: Theme.font(11, Font.Medium); color: Theme.secondaryLabel }
                    Text { Layout.preferredWidth: 120; text: "Owner"; font: Theme.font(11, Font.Medium); color: Theme.secondaryLabel }
                    Text { Layout.preferredWidth: 140; text: "Last modified"; font: Theme.font(11, Font.Medium); color: Theme.secondaryLabel }
                    Text { Layout.preferredWidth: 70; horizontalAlignment: Text.AlignRight; text: "Size"; font: Theme.font(11, Font.Medium); color: Theme.secondaryLabel }
                    Item { implicitWidth: 12 }
                }
            }
            HVDivider { Layout.fillWidth: true; strength: 0.06 }
        }
        delegate: ColumnLayout {
            required property var modelData
            width: list.width
            spacing: 0
            DriveFileRow { Layout.fillWidth: true; file: modelData; browser: root }
            HVDivider { Layout.fillWidth: true; Layout.leftMargin: 44; strength: 0.04 }
        }
    }

    GridView {
        id: grid
        objectName: "fileGrid"
        anchors.fill: parent
        anchors.margins: 16
        visible: root.files.length > 0 && root.viewMode === "grid"
        clip: true
        model: root.files
        cellWidth: Math.floor(width / 5)
        cellHeight: 150
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
        delegate: Item {
            required property var modelData
            width: grid.cellWidth
            height: grid.cellHeight
            DriveFileCard {
                anchors.fill: parent
                anchors.margins: 6
                file: modelData
                browser: root
            }
        }
    }

    HVMenu {
        id: fileMenu
        objectName: "fileMenu"
        readonly property var file: root.menuFile || ({})
        HVMenuItem {
            objectName: "menuOpen"
            text: root.menuInRow && fileMenu.file.isFolder ? "Open Folder" : "Open"
            onTriggered: root.openFile(fileMenu.file.id)
        }
        HVMenuItem {
            objectName: "menuCopyLink"
            text: "Copy Link"
            visible: !!fileMenu.file.canCopyLink
            height: visible ? implicitHeight : 0
            onTriggered: root.copyLink(fileMenu.file.id)
        }
        HVMenuSeparator {}
        HVMenuItem {
            objectName: "menuShare"
            text: "Share…"
            visible: !!fileMenu.file.canShare
            height: visible ? implicitHeight : 0
            onTriggered: root.shareFile(fileMenu.file.id)
        }
        HVMenuItem {
            objectName: "menuStar"
            text: fileMenu.file.starred ? "Remove from Starred" : "Add to Starred"
            onTriggered: root.starFile(fileMenu.file.id)
        }
        HVMenuItem {
            objectName: "menuInfo"
            text: "File Info"
            onTriggered: root.infoFile = root.menuFile
        }
        HVMenuItem {
            objectName: "menuRename"
            text: "Rename…"
            visible: !!fileMenu.file.canRename
            height: visible ? implicitHeight : 0
            onTriggered: root.startRename(root.menuFile)
        }
        HVMenuSeparator {}
        HVMenuItem {
            objectName: "menuBin"
            readonly property bool inBin: root.section === "Bin"
            text: inBin ? "Restore from Bin" : "Move to Bin"
            visible: inBin || !!fileMenu.file.canTrash
            height: visible ? implicitHeight : 0
            onTriggered: root.trashFile(fileMenu.file.id)
        }
    }

    Popup {
        id: infoPopup
        objectName: "infoPopup"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        padding: 0
        visible: root.infoFile !== null && root.files.length > 0
        onClosed: root.infoFile = null
        background: Rectangle { color: Theme.sheetBackground; radius: 10; border.color: Theme.hairline }
        contentItem: Loader {
            active: root.infoFile !== null
            sourceComponent: DriveFileInfoSheet {
                file: root.infoFile
                onDismiss: infoPopup.close()
                onCopyLink: link => root.copyText(link)
            }
        }
    }
}
