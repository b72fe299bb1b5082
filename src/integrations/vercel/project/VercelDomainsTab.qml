import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Vercel

// A project's custom domains: add by name, remove after a confirmation.
Item {
    id: root
    required property VercelProjectDomainsModel viewModel

    Component.onCompleted: viewModel.load()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            spacing: 8
            HVTextField {
                objectName: "newDomain"
                Layout.fillWidth: true
                placeholderText: "Add domain (e.g. app.example.com)"
                font.family: Theme.monoFamily
                font.pixelSize: Theme.hvCaption.pixelSize
                text: root.viewModel.newDomain
                onTextEdited: root.viewModel.newDomain = text
                onSubmitted: root.viewModel.addDomain()
            }
            AbstractButton {
                objectName: "addDomain"
                enabled: root.viewModel.canAdd
                opacity: enabled || root.viewModel.isAdding ? 1 : 0.5
                implicitWidth: addRow.implicitWidth + 24
                implicitHeight: addRow.implicitHeight + 8
                onClicked: root.viewModel.addDomain()
                background: Rectangle { radius: height / 2; color: Theme.alpha(Theme.hvPrimary, 0.12) }
                contentItem: Item {}
                Row {
                    id: addRow
                    anchors.centerIn: parent
                    spacing: 4
                    HVSpinner { visible: root.viewModel.isAdding; width: 12; height: 12 }
                    HVIcon { visible: !root.viewModel.isAdding; name: "plus"; size: 11; color: Theme.hvPrimary }
                    Text { visible: !root.viewModel.isAdding; text: "Add"; font: Theme.hvCaption; color: Theme.hvPrimary }
                }
            }
        }
        Text {
            visible: root.viewModel.addError !== ""
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.fillWidth: true
            text: root.viewModel.addError
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.hvCaption
            color: Theme.hvDanger
        }
        HVDivider { Layout.fillWidth: true; opacity: 0.08 }
        HVLoadingState { visible: root.viewModel.isLoading; Layout.fillWidth: true; Layout.margins: 16; rows: 4 }
        HVEmptyState {
            visible: !root.viewModel.isLoading && root.viewModel.error !== ""
            Layout.fillWidth: true
            Layout.fillHeight: true
            iconName: "globe.slash"
            title: "Error"
            subtitle: root.viewModel.error
        }
        HVEmptyState {
            visible: !root.viewModel.isLoading && root.viewModel.error === "" && list.count === 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            iconName: "globe"
            title: "No custom domains"
            subtitle: "Add a domain to serve this project."
        }
        ListView {
            id: list
            visible: !root.viewModel.isLoading && root.viewModel.error === "" && count > 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            leftMargin: 16
            rightMargin: 16
            topMargin: 16
            bottomMargin: 16
            spacing: 8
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
                    Item {
                        Layout.preferredWidth: 20
                        implicitHeight: 13
                        HVIcon { anchors.centerIn: parent; name: "globe"; size: 13; color: Theme.hvPrimary }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 3
                        Text {
                            Layout.fillWidth: true
                            text: row.modelData.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: Theme.font(Theme.hvBody.pixelSize, Font.Medium)
                            color: Theme.label
                        }
                        Row {
                            visible: row.modelData.hasVerified
                            spacing: 4
                            HVIcon {
                                name: row.modelData.verified ? "checkmark.shield.fill" : "exclamationmark.shield"
                                size: 10
                                color: row.modelData.verified ? Theme.hvSuccess : Theme.hvWarning
                            }
                            Text {
                                text: row.modelData.verified ? "Verified" : "Not verified"
                                font: Theme.hvCaption
                                color: row.modelData.verified ? Theme.hvSuccess : Theme.hvWarning
                            }
                        }
                    }
                    HVIconButton {
                        visible: row.modelData.link !== ""
                        symbol: "safari"; symbolSize: 13; symbolColor: Theme.secondaryLabel
                        onActivated: UrlOpener.open(row.modelData.link)
                    }
                    HVIconButton {
                        objectName: "remove_" + row.modelData.name
                        symbol: "trash"; symbolSize: 12; symbolColor: Theme.alpha(Theme.hvDanger, 0.7)
                        onActivated: root.viewModel.requestRemove(row.modelData.name)
                    }
                }
            }
        }
    }

    HVConfirmDialog {
        id: removeDialog
        title: "Remove Domain?"
        message: root.viewModel.removeMessage
        confirmTitle: root.viewModel.removeButtonTitle
        onConfirmed: root.viewModel.confirmRemove()
        onCancelled: root.viewModel.cancelRemove()
    }
    readonly property var hostWindow: Window.window
    onHostWindowChanged: Qt.callLater(openDialogs)
    function openDialogs() {
        if (hostWindow && viewModel.hasRemoveTarget && !removeDialog.opened)
            removeDialog.open()
    }
    Connections {
        target: root.viewModel
        function onStateChanged() { root.openDialogs() }
    }
}
