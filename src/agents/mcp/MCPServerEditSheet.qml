import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design

// Adds or edits one server; the opener decides what Save does with it.
Rectangle {
    id: root
    required property var sheet
    signal dismissed()

    implicitWidth: 560
    implicitHeight: 520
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
            Text { text: root.sheet.title; font: Theme.font(15, Font.DemiBold); color: Theme.label }
            Item { Layout.fillWidth: true }
            PlainTextButton { objectName: "cancelButton"; text: "Cancel"; onClicked: root.dismissed() }
            HVButton {
                objectName: "saveButton"
                title: "Save"
                variant: "primary"
                enabled: root.sheet.canSave
                onActivated: root.sheet.save()
            }
        }
        HVDivider { Layout.fillWidth: true; strength: 0.15 }
        Flickable {
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: form.implicitHeight + 32
            clip: true
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
            ColumnLayout {
                id: form
                x: 16
                y: 16
                width: parent.width - 32
                spacing: 16
                FormRow {
                    Layout.fillWidth: true
                    label: "Name"
                    SheetField {
                        objectName: "nameField"
                        Layout.fillWidth: true
                        placeholderText: "e.g. github, filesystem"
                        text: root.sheet.name
                        onTextEdited: root.sheet.name = text
                    }
                }
                FormRow {
                    Layout.fillWidth: true
                    label: "Command"
                    SheetField {
                        objectName: "commandField"
                        Layout.fillWidth: true
                        mono: true
                        placeholderText: "e.g. npx, node, python"
                        text: root.sheet.command
                        onTextEdited: root.sheet.command = text
                    }
                }
                FormRow {
                    Layout.fillWidth: true
                    label: "Arguments"
                    SheetField {
                        objectName: "argsField"
                        Layout.fillWidth: true
                        mono: true
                        placeholderText: "Space-separated, e.g. -y @modelcontextprotocol/server-github"
                        text: root.sheet.argsText
                        onTextEdited: root.sheet.argsText = text
                    }
                }
                FormRow {
                    Layout.fillWidth: true
                    label: "Transport"
                    HVSegmentedPicker {
                        Layout.preferredWidth: 120
                        options: [{label: "stdio", value: 0}, {label: "SSE", value: 1}]
                        value: root.sheet.transportIndex
                        onPicked: value => root.sheet.transportIndex = value
                    }
                    Item { Layout.fillWidth: true }
                }
                FormRow {
                    Layout.fillWidth: true
                    label: "Config File"
                    HVPopupChoice {
                        objectName: "targetChoice"
                        Layout.preferredWidth: 160
                        model: ["Claude Desktop", "Cursor", "Claude Code"]
                        currentIndex: root.sheet.configTargetIndex
                        onActivated: index => root.sheet.configTargetIndex = index
                    }
                    Item { Layout.fillWidth: true }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    Text { text: "Environment Variables"; font: Theme.hvCaption; color: Theme.secondaryLabel }
                    Repeater {
                        model: root.sheet.envPairs
                        RowLayout {
                            required property int index
                            required property var modelData
                            Layout.fillWidth: true
                            spacing: 8
                            SheetField {
                                Layout.preferredWidth: 160
                                mono: true
                                padding: 4
                                placeholderText: "KEY"
                                text: modelData.key
                                onTextEdited: root.sheet.setPairKey(index, text)
                            }
                            Text { text: "="; color: Theme.tertiaryLabel }
                            SheetField {
                                Layout.fillWidth: true
                                mono: true
                                padding: 4
                                placeholderText: "value"
                                text: modelData.value
                                onTextEdited: root.sheet.setPairValue(index, text)
                            }
                            HVIconButton {
                                symbol: "minus.circle"
                                symbolColor: Theme.hvDanger
                                onActivated: root.sheet.removeEnvPair(index)
                            }
                        }
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 8
                        SheetField {
                            objectName: "newKeyField"
                            Layout.preferredWidth: 160
                            mono: true
                            padding: 4
                            placeholderText: "NEW_KEY"
                            text: root.sheet.newEnvKey
                            onTextEdited: root.sheet.newEnvKey = text
                        }
                        Text { text: "="; color: Theme.tertiaryLabel }
                        SheetField {
                            objectName: "newValueField"
                            Layout.fillWidth: true
                            mono: true
                            padding: 4
                            placeholderText: "value"
                            text: root.sheet.newEnvValue
                            onTextEdited: root.sheet.newEnvValue = text
                        }
                        HVIconButton {
                            objectName: "addPairButton"
                            symbol: "plus.circle"
                            symbolColor: Theme.hvSuccess
                            enabled: root.sheet.canAddPair
                            onActivated: root.sheet.addEnvPair()
                        }
                    }
                }
                FormRow {
                    Layout.fillWidth: true
                    label: "Notes"
                    SheetField {
                        Layout.fillWidth: true
                        placeholderText: "Optional description"
                        text: root.sheet.notes
                        onTextEdited: root.sheet.notes = text
                    }
                }
            }
        }
    }
}
