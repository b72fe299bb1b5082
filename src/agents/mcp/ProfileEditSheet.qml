import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design

// Creates or edits a profile: its name, an optional project path and its servers.
Rectangle {
    id: root
    required property var sheet
    signal dismissed()

    implicitWidth: 440
    implicitHeight: 420
    radius: 12
    color: Theme.sheetBackground
    border.width: 0.5
    border.color: Theme.overlay(0.12)

    Connections {
        target: root.sheet
        function onClosed() { root.dismissed() }
    }

    component Label80: Text {
        Layout.preferredWidth: 80
        horizontalAlignment: Text.AlignRight
        font: Theme.hvCaption
        color: Theme.secondaryLabel
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            Text { text: root.sheet.title; font: Theme.font(15, Font.DemiBold); color: Theme.label }
            Item { Layout.fillWidth: true }
            PlainTextButton { objectName: "cancelButton"; text: "Cancel"; onClicked: root.dismissed() }
            HVButton { objectName: "saveButton"; title: "Save"; variant: "primary"; enabled: root.sheet.canSave; onActivated: root.sheet.save() }
        }
        HVDivider { Layout.fillWidth: true; strength: 0.15 }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            spacing: 14
            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                Label80 { text: "Name" }
                SheetField {
                    Layout.fillWidth: true
                    placeholderText: "e.g. Web Project, AI Research"
                    text: root.sheet.name
                    onTextEdited: root.sheet.name = text
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                Label80 { Layout.alignment: Qt.AlignTop; Layout.topMargin: 8; text: "Project" }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    SheetField {
                        Layout.fillWidth: true
                        mono: true
                        placeholderText: "~/path/to/project (optional)"
                        text: root.sheet.projectPath
                        onTextEdited: root.sheet.projectPath = text
                    }
                    Text { text: "Link this profile to a project folder for auto-switching"; font: Theme.hvCaption; color: Theme.tertiaryLabel }
                }
            }
            Text { text: "Servers"; font: Theme.hvCaption; color: Theme.secondaryLabel }
            Text {
                visible: root.sheet.servers.length === 0
                text: "No servers configured yet."
                font: Theme.hvCaption
                color: Theme.tertiaryLabel
            }
            Repeater {
                model: root.sheet.servers
                RowLayout {
                    id: serverRow
                    required property var modelData
                    Layout.fillWidth: true
                    spacing: 10
                    HVSwitch {
                        checked: serverRow.modelData.selected
                        onToggled: root.sheet.setServerSelected(serverRow.modelData.id, checked)
                    }
                    Text { text: serverRow.modelData.name; textFormat: Text.PlainText; font: Theme.hvBody; color: Theme.label }
                    Item { Layout.fillWidth: true }
                    Text { text: serverRow.modelData.configTarget; font: Theme.hvCaption; color: Theme.secondaryLabel }
                }
            }
            Item { Layout.fillHeight: true }
        }
    }
}
