import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Vercel

// A project's environment variables: masked values revealed on request,
// delete after a confirmation, and the add sheet.
Item {
    id: root
    required property VercelProjectEnvVarsModel viewModel

    Component.onCompleted: viewModel.load()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.topMargin: 8
            Layout.bottomMargin: 8
            Text { objectName: "count"; text: root.viewModel.countText; font: Theme.hvCaption; color: Theme.secondaryLabel }
            Item { Layout.fillWidth: true }
            AbstractButton {
                objectName: "addVariable"
                implicitWidth: addRow.implicitWidth + 24
                implicitHeight: addRow.implicitHeight + 8
                onClicked: root.viewModel.showAddSheet = true
                background: Rectangle { radius: height / 2; color: Theme.alpha(Theme.hvPrimary, 0.12) }
                contentItem: Item {}
                Row {
                    id: addRow
                    anchors.centerIn: parent
                    spacing: 4
                    HVIcon { name: "plus"; size: 11; color: Theme.hvPrimary }
                    Text { text: "Add Variable"; font: Theme.hvCaption; color: Theme.hvPrimary }
                }
            }
        }
        HVDivider { Layout.fillWidth: true; opacity: 0.08 }
        HVLoadingState { visible: root.viewModel.isLoading; Layout.fillWidth: true; Layout.margins: 16; rows: 4 }
        HVEmptyState {
            visible: !root.viewModel.isLoading && root.viewModel.error !== ""
            Layout.fillWidth: true
            Layout.fillHeight: true
            iconName: "key.slash"
            title: "Error"
            subtitle: root.viewModel.error
        }
        HVEmptyState {
            visible: !root.viewModel.isLoading && root.viewModel.error === "" && list.count === 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            iconName: "key"
            title: "No environment variables"
            subtitle: "Add variables used by this project."
        }
        ListView {
            id: list
            visible: !root.viewModel.isLoading && root.viewModel.error === "" && count > 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            leftMargin: 16
            rightMargin: 16
            topMargin: 8
            bottomMargin: 8
            spacing: 1
            clip: true
            model: root.viewModel.rows
            ScrollBar.vertical: ScrollBar {}
            delegate: Rectangle {
                id: row
                required property var modelData
                width: ListView.view.width - 32
                radius: 8
                color: Theme.ultraThinMaterial
                implicitHeight: rowLayout.implicitHeight + 16
                RowLayout {
                    id: rowLayout
                    anchors.fill: parent
                    anchors.leftMargin: 12
                    anchors.rightMargin: 12
                    anchors.topMargin: 8
                    anchors.bottomMargin: 8
                    spacing: 12
                    ColumnLayout {
                        Layout.minimumWidth: 160
                        spacing: 3
                        Text {
                            text: row.modelData.key
                            textFormat: Text.PlainText
                            font.family: Theme.monoFamily
                            font.pixelSize: Theme.hvCaption.pixelSize
                            font.weight: Font.Medium
                            color: Theme.label
                        }
                        Text { text: row.modelData.targets; font: Theme.font(10); color: Theme.secondaryLabel }
                    }
                    Item { Layout.fillWidth: true }
                    HVSpinner { visible: row.modelData.isRevealing; width: 12; height: 12 }
                    Text {
                        objectName: "value_" + row.modelData.id
                        visible: !row.modelData.isRevealing
                        Layout.maximumWidth: 200
                        text: row.modelData.value
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.family: Theme.monoFamily
                        font.pixelSize: Theme.hvCaption.pixelSize
                        color: Theme.secondaryLabel
                    }
                    HVIconButton {
                        objectName: "reveal_" + row.modelData.id
                        visible: row.modelData.masked
                        enabled: !row.modelData.isRevealing
                        symbol: row.modelData.revealed ? "eye.slash" : "eye"
                        symbolSize: 12
                        symbolColor: Theme.secondaryLabel
                        onActivated: root.viewModel.toggleReveal(row.modelData.id)
                    }
                    HVSpinner { visible: row.modelData.isDeleting; width: 12; height: 12 }
                    HVIconButton {
                        objectName: "delete_" + row.modelData.id
                        visible: !row.modelData.isDeleting
                        symbol: "trash"; symbolSize: 12; symbolColor: Theme.alpha(Theme.hvDanger, 0.7)
                        onActivated: root.viewModel.requestDelete(row.modelData.id)
                    }
                }
            }
        }
    }

    HVConfirmDialog {
        id: deleteDialog
        title: "Delete Environment Variable?"
        message: root.viewModel.deleteMessage
        confirmTitle: root.viewModel.deleteButtonTitle
        onConfirmed: root.viewModel.confirmDelete()
        onCancelled: root.viewModel.cancelDelete()
    }
    Popup {
        id: addPopup
        objectName: "addSheet"
        modal: true
        anchors.centerIn: Overlay.overlay
        padding: 0
        closePolicy: Popup.CloseOnEscape
        onClosed: root.viewModel.showAddSheet = false
        contentItem: Loader {
            active: addPopup.visible
            sourceComponent: AddEnvVarSheet {
                viewModel: root.viewModel.makeAddModel()
                onCloseRequested: addPopup.close()
            }
        }
    }
    readonly property var hostWindow: Window.window
    onHostWindowChanged: Qt.callLater(syncPopups)
    function syncPopups() {
        if (!hostWindow)
            return
        if (viewModel.hasDeleteTarget && !deleteDialog.opened)
            deleteDialog.open()
        if (viewModel.showAddSheet !== addPopup.opened)
            viewModel.showAddSheet ? addPopup.open() : addPopup.close()
    }
    Connections {
        target: root.viewModel
        function onStateChanged() { root.syncPopups() }
    }
}
