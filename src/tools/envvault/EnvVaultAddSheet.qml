import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.EnvVault

// Adding one variable: name, environment, value, secret flag, description,
// tags and project links. A failed save keeps the sheet open with its fields.
Popup {
    id: root
    property EnvVaultAddSheetModel model: null
    // A model made by the caller (pictures, tests) instead of a fresh one per opening.
    property EnvVaultAddSheetModel presetModel: null
    signal saved()

    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    anchors.centerIn: Overlay.overlay
    width: 520
    height: Math.max(600, Math.min(720, parent ? parent.height - 40 : 600))
    padding: 0

    Component { id: fresh; EnvVaultAddSheetModel {} }
    onAboutToShow: {
        model = presetModel ? presetModel : fresh.createObject(root)
        model.loadProjects()
    }
    Connections {
        target: root.model
        function onSaved() { root.saved(); root.close() }
    }

    background: Rectangle { radius: 12; color: Theme.sheetBackground; border.color: Theme.hairline }

    contentItem: ColumnLayout {
        spacing: 0
        VaultSheetHeader {
            Layout.fillWidth: true
            Layout.margins: 16
            Layout.topMargin: 12
            Layout.bottomMargin: 12
            title: "Add Variable"
            onCancelled: root.close()
        }
        HVDivider { Layout.fillWidth: true }
        ScrollView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            clip: true
            ColumnLayout {
                width: parent.width
                spacing: 16
                Item { implicitHeight: 0 }
                ColumnLayout {
                    Layout.fillWidth: true; Layout.leftMargin: 16; Layout.rightMargin: 16
                    spacing: 8
                    HVSectionHeader { Layout.fillWidth: true; title: "Variable Name" }
                    VaultFieldBox {
                        Layout.fillWidth: true
                        mono: true
                        placeholder: "DATABASE_URL"
                        text: root.model ? root.model.name : ""
                        onEdited: (text) => { root.model.typeName(text); field.text = root.model.name }
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true; Layout.leftMargin: 16; Layout.rightMargin: 16
                    spacing: 8
                    HVSectionHeader { Layout.fillWidth: true; title: "Environment" }
                    RowLayout {
                        spacing: 8
                        Repeater {
                            model: root.model ? root.model.environments : []
                            AbstractButton {
                                required property var modelData
                                readonly property bool isSelected: root.model && root.model.environment === modelData.raw
                                implicitWidth: envText.implicitWidth + 20
                                implicitHeight: envText.implicitHeight + 12
                                onClicked: root.model.environment = modelData.raw
                                background: Rectangle {
                                    radius: 7
                                    color: parent.isSelected ? Theme.hvPrimary : Theme.alpha(Theme.hvSecondary, 0.10)
                                }
                                contentItem: Text {
                                    id: envText
                                    text: modelData.label
                                    font: Theme.hvCaption
                                    horizontalAlignment: Text.AlignHCenter
                                    verticalAlignment: Text.AlignVCenter
                                    color: parent.isSelected ? "white" : Theme.label
                                }
                            }
                        }
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true; Layout.leftMargin: 16; Layout.rightMargin: 16
                    spacing: 8
                    RowLayout {
                        Layout.fillWidth: true
                        HVSectionHeader { Layout.fillWidth: true; title: "Value" }
                        VaultCheckBox {
                            Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
                            text: "Mark as secret"
                            checked: root.model ? root.model.isSecret : true
                            onToggled: root.model.isSecret = checked
                        }
                    }
                    VaultValueField {
                        Layout.fillWidth: true
                        placeholder: "Enter value…"
                        text: root.model ? root.model.value : ""
                        onEdited: (text) => root.model.value = text
                    }
                    Text {
                        text: "Stored encrypted in the macOS Keychain. Never written to disk."
                        font: Theme.hvCaption
                        color: Theme.secondaryLabel
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true; Layout.leftMargin: 16; Layout.rightMargin: 16
                    spacing: 8
                    HVSectionHeader { Layout.fillWidth: true; title: "Description"; subtitle: "Optional" }
                    VaultFieldBox {
                        Layout.fillWidth: true
                        placeholder: "What is this variable used for?"
                        text: root.model ? root.model.description : ""
                        onEdited: (text) => root.model.description = text
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true; Layout.leftMargin: 16; Layout.rightMargin: 16
                    spacing: 8
                    HVSectionHeader { Layout.fillWidth: true; title: "Tags"; subtitle: "Optional" }
                    Rectangle {
                        Layout.fillWidth: true
                        implicitHeight: tagRow.implicitHeight + 24
                        radius: 8
                        color: Theme.alpha(Theme.hvSecondary, 0.08)
                        RowLayout {
                            id: tagRow
                            anchors.fill: parent
                            anchors.margins: 12
                            TextField {
                                Layout.fillWidth: true
                                placeholderText: "Add tag, press Return"
                                text: root.model ? root.model.tagInput : ""
                                onTextEdited: root.model.tagInput = text
                                onAccepted: root.model.addTag()
                                font: Theme.hvBody
                                color: Theme.label
                                placeholderTextColor: Theme.tertiaryLabel
                                background: null
                                padding: 0
                            }
                            HVButton {
                                visible: root.model && root.model.tagInput.length > 0
                                title: "Add"
                                variant: "ghost"
                                onActivated: root.model.addTag()
                            }
                        }
                    }
                    Flow {
                        Layout.fillWidth: true
                        visible: root.model && root.model.tags.length > 0
                        spacing: 4
                        Repeater {
                            model: root.model ? root.model.tags : []
                            Row {
                                required property string modelData
                                spacing: 2
                                TagChipView { tag: modelData; count: 0 }
                                AbstractButton {
                                    anchors.verticalCenter: parent.verticalCenter
                                    implicitWidth: 14; implicitHeight: 14
                                    onClicked: root.model.removeTag(modelData)
                                    contentItem: HVIcon { name: "xmark"; size: 9; color: Theme.secondaryLabel; font.bold: true }
                                    background: null
                                }
                            }
                        }
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true; Layout.leftMargin: 16; Layout.rightMargin: 16
                    spacing: 8
                    HVSectionHeader { Layout.fillWidth: true; title: "Link to Projects"; subtitle: "Optional" }
                    Text {
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        text: "Select which projects use this variable. You can also add links later."
                        font: Theme.hvCaption
                        color: Theme.secondaryLabel
                    }
                    Text {
                        visible: root.model && root.model.projects.length === 0
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        text: "No projects found. Add projects in the Projects section first."
                        font: Theme.hvCaption
                        color: Theme.secondaryLabel
                    }
                    Repeater {
                        model: root.model ? root.model.projects : []
                        VaultCheckBox {
                            id: projectBox
                            required property var modelData
                            Layout.fillWidth: true
                            topPadding: 4; bottomPadding: 4
                            checked: modelData.selected
                            onToggled: root.model.setProjectSelected(modelData.id, checked)
                            content: Column {
                                spacing: 1
                                Text { text: projectBox.modelData.name; textFormat: Text.PlainText; font: Theme.hvBody; color: Theme.label }
                                Text {
                                    visible: projectBox.modelData.folderPath.length > 0
                                    text: projectBox.modelData.folderPath
                                    textFormat: Text.PlainText
                                    font: Theme.hvCaption
                                    color: Theme.secondaryLabel
                                    elide: Text.ElideMiddle
                                }
                            }
                        }
                    }
                }
                RowLayout {
                    visible: root.model && root.model.errorMessage.length > 0
                    Layout.fillWidth: true; Layout.leftMargin: 16; Layout.rightMargin: 16
                    spacing: 6
                    HVIcon { name: "exclamationmark.triangle.fill"; size: 12; color: Theme.hvDanger }
                    Text {
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        text: root.model ? root.model.errorMessage : ""
                        textFormat: Text.PlainText
                        font: Theme.hvCaption
                        color: Theme.hvDanger
                    }
                }
                Item { implicitHeight: 0 }
            }
        }
        HVDivider { Layout.fillWidth: true }
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            Item { Layout.fillWidth: true }
            HVButton {
                readonly property bool saving: root.model && root.model.isSaving
                title: saving ? "Saving…" : "Save to Keychain"
                iconName: saving ? "" : "lock.fill"
                variant: "primary"
                enabled: root.model && root.model.canSave && !saving
                onActivated: root.model.save()
            }
        }
    }
}
