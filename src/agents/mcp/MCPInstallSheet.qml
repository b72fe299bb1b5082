import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design

// Installs one catalogue entry into the chosen client, with its required values.
Rectangle {
    id: root
    required property var sheet
    signal dismissed()

    implicitWidth: 480
    implicitHeight: 280 + sheet.requiredEnvVars.length * 32
    radius: 12
    color: Theme.sheetBackground
    border.width: 0.5
    border.color: Theme.overlay(0.12)

    Connections {
        target: root.sheet
        function onClosed() { root.dismissed() }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            Text { objectName: "installTitle"; text: root.sheet.title; textFormat: Text.PlainText; font: Theme.font(15, Font.DemiBold); color: Theme.label }
            Item { Layout.fillWidth: true }
            PlainTextButton { objectName: "cancelButton"; text: "Cancel"; onClicked: root.dismissed() }
            HVButton { objectName: "installButton"; title: "Install"; variant: "primary"; onActivated: root.sheet.install() }
        }
        HVDivider { Layout.fillWidth: true; strength: 0.15 }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.margins: 16
            spacing: 16
            RowLayout {
                spacing: 8
                Text { Layout.preferredWidth: 80; horizontalAlignment: Text.AlignRight; text: "Add to"; font: Theme.hvCaption; color: Theme.secondaryLabel }
                HVPopupChoice {
                    objectName: "targetChoice"
                    Layout.preferredWidth: 160
                    model: ["Claude Desktop", "Cursor", "Claude Code"]
                    currentIndex: root.sheet.configTargetIndex
                    onActivated: index => root.sheet.configTargetIndex = index
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 6
                Text { text: "RUNS"; font: Theme.hvCaption; color: Theme.secondaryLabel }
                Text {
                    objectName: "commandLine"
                    Layout.fillWidth: true
                    text: root.sheet.commandLine
                    textFormat: Text.PlainText
                    wrapMode: Text.WrapAnywhere
                    font: Theme.monoFont(11)
                    color: Theme.label
                }
                Text {
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    text: "This downloads and runs code from npm each time the client starts the server."
                    font: Theme.hvCaption
                    color: Theme.hvWarning
                }
            }
            ColumnLayout {
                visible: root.sheet.requiredEnvVars.length > 0
                Layout.fillWidth: true
                spacing: 8
                Text { text: "REQUIRED CONFIGURATION"; font: Theme.hvCaption; color: Theme.secondaryLabel }
                Repeater {
                    model: root.sheet.requiredEnvVars
                    RowLayout {
                        required property string modelData
                        Layout.fillWidth: true
                        spacing: 8
                        HVIcon { Layout.preferredWidth: 16; name: "key"; size: 11; color: Theme.hvWarning }
                        Text { Layout.preferredWidth: 200; text: modelData; textFormat: Text.PlainText; font: Theme.monoFont(11); color: Theme.label; elide: Text.ElideRight }
                        SheetField {
                            Layout.fillWidth: true
                            mono: true
                            padding: 4
                            echoMode: TextInput.Password
                            placeholderText: "Enter value"
                            text: root.sheet.value(modelData)
                            onTextEdited: root.sheet.setValue(modelData, text)
                        }
                    }
                }
            }
            Item { Layout.fillHeight: true }
        }
    }
}
