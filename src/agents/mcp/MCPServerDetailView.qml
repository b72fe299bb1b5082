import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design

// One server, read-only: command, arguments, masked environment, notes and
// the preview of its client entry; Edit and Delete.
Item {
    id: root
    required property var manager
    required property var screenModel
    required property string serverId
    signal deleteConfirmed()
    signal editRequested()

    readonly property var server: { root.manager.servers; return root.manager.serverItem(root.serverId) }
    readonly property string preview: { root.manager.servers; return root.screenModel.serverPreview(root.serverId) }

    function targetSymbol(target) {
        return target === "Claude Desktop" ? "desktopcomputer" : target === "Cursor" ? "cursorarrow.rays" : "terminal"
    }

    component HeaderLabel: Row {
        property string symbol
        property string text
        property color tint: Theme.secondaryLabel
        spacing: 4
        HVIcon { name: parent.symbol; size: 11; color: parent.tint; anchors.verticalCenter: parent.verticalCenter }
        Text { text: parent.text; textFormat: Text.PlainText; font: Theme.hvCaption; color: parent.tint }
    }

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + 40
        clip: true
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        ColumnLayout {
            id: column
            x: 20
            y: 20
            width: parent.width - 40
            spacing: 16

            RowLayout {
                Layout.fillWidth: true
                ColumnLayout {
                    spacing: 6
                    Text {
                        objectName: "serverName"
                        text: root.server.name ?? ""
                        textFormat: Text.PlainText
                        font: Theme.font(20, Font.Bold)
                        color: Theme.label
                    }
                    Row {
                        spacing: 12
                        HeaderLabel { symbol: root.targetSymbol(root.server.configTarget); text: root.server.configTarget ?? "" }
                        HeaderLabel { symbol: "arrow.left.arrow.right"; text: root.server.transport ?? "" }
                        HeaderLabel {
                            symbol: root.server.enabled ? "circle.fill" : "circle"
                            text: root.server.enabled ? "Active" : "Disabled"
                            tint: root.server.enabled ? Theme.hvSuccess : Theme.secondaryLabel
                        }
                    }
                }
                Item { Layout.fillWidth: true }
                HVButton { objectName: "editButton"; title: "Edit"; variant: "secondary"; onActivated: root.editRequested() }
                HVButton { objectName: "deleteButton"; title: "Delete"; variant: "destructive"; onActivated: confirm.open() }
            }
            HVDivider { Layout.fillWidth: true }

            DetailSection {
                Layout.fillWidth: true
                title: "Command"
                CodeLabel { text: root.server.command ?? "" }
            }
            DetailSection {
                Layout.fillWidth: true
                visible: (root.server.args ?? []).length > 0
                title: "Arguments"
                Repeater {
                    model: root.server.args ?? []
                    CodeLabel { required property string modelData; text: modelData }
                }
            }
            DetailSection {
                objectName: "environmentSection"
                Layout.fillWidth: true
                visible: (root.server.env ?? []).length > 0
                title: "Environment Variables"
                Repeater {
                    model: root.server.env ?? []
                    Row {
                        required property var modelData
                        spacing: 4
                        Text { text: modelData.key; textFormat: Text.PlainText; font: Theme.monoFont(11); color: Theme.hvPrimary }
                        Text { text: "="; font: Theme.monoFont(11); color: Theme.tertiaryLabel }
                        Text {
                            objectName: "envValue"
                            text: modelData.isSet ? "\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022" : "(not set)"
                            font: Theme.monoFont(11)
                            color: modelData.isSet ? Theme.secondaryLabel : Theme.hvWarning
                        }
                    }
                }
            }
            DetailSection {
                Layout.fillWidth: true
                visible: (root.server.notes ?? "") !== ""
                title: "Notes"
                Text {
                    Layout.fillWidth: true
                    text: root.server.notes ?? ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.hvBody
                    color: Theme.secondaryLabel
                }
            }
            DetailSection {
                Layout.fillWidth: true
                title: "Config Preview (JSON)"
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: previewText.implicitHeight + 20
                    radius: 8
                    color: Theme.overlay(0.04)
                    Flickable {
                        anchors.fill: parent
                        anchors.margins: 10
                        contentWidth: previewText.implicitWidth
                        flickableDirection: Flickable.HorizontalFlick
                        clip: true
                        TextEdit {
                            id: previewText
                            objectName: "configPreview"
                            text: root.preview
                            textFormat: TextEdit.PlainText
                            readOnly: true
                            selectByMouse: true
                            font: Theme.monoFont(11)
                            color: Theme.secondaryLabel
                        }
                    }
                }
            }
        }
    }

    HVConfirmDialog {
        id: confirm
        objectName: "deleteConfirm"
        title: "Delete \"" + (root.server.name ?? "") + "\"?"
        message: "This will remove the server from Tollan and from the " + (root.server.configTarget ?? "") + " config file."
        onConfirmed: root.deleteConfirmed()
    }
}
