import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.EnvVault
import "VaultTone.js" as Tone

// One variable: its value behind the owner check, its fields and tags (edited
// in place), its project links with suggestions, and its audit trail.
Item {
    id: root
    property EnvVaultEntryDetailModel model
    readonly property var entry: model ? model.entry : ({})
    readonly property color tone: Tone.color(Theme, entry.tone)
    readonly property alias rotateSheet: rotateSheet
    readonly property alias deleteDialog: deleteDialog
    readonly property alias unlinkDialog: unlinkDialog
    property var linkPendingRemoval: null
    // Presents the rotate sheet (once the pane is in a window).
    property bool showRotateSheet: false
    readonly property var hostWindow: Window.window
    onShowRotateSheetChanged: Qt.callLater(presentRotateSheet)
    onHostWindowChanged: Qt.callLater(presentRotateSheet)
    function presentRotateSheet() {
        if (showRotateSheet && hostWindow && !rotateSheet.opened)
            rotateSheet.open()
    }

    ScrollView {
        id: scroll
        anchors.fill: parent
        contentWidth: availableWidth
        clip: true

        ColumnLayout {
            x: 16
            width: scroll.availableWidth - 32
            spacing: 16

            Item { implicitHeight: 0 }

            // Header
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                ColumnLayout {
                    spacing: 4
                    Layout.fillWidth: true
                    Text {
                        visible: !root.model.isEditing
                        Layout.fillWidth: true
                        text: root.entry.name || ""
                        textFormat: Text.PlainText
                        font: Theme.monoFont(20, Font.Bold)
                        color: Theme.label
                        elide: Text.ElideRight
                    }
                    TextField {
                        id: nameField
                        visible: root.model.isEditing
                        Layout.fillWidth: true
                        placeholderText: "Variable name"
                        text: root.model.editName
                        onTextEdited: { root.model.typeName(text); text = root.model.editName }
                        font: Theme.monoFont(20, Font.Bold)
                        color: Theme.label
                        placeholderTextColor: Theme.tertiaryLabel
                        background: null
                        padding: 0
                    }
                    RowLayout {
                        spacing: 4
                        Rectangle {
                            radius: height / 2
                            color: Theme.alpha(root.tone, 0.15)
                            implicitWidth: envText.implicitWidth + 16
                            implicitHeight: envText.implicitHeight + 4
                            Text { id: envText; anchors.centerIn: parent; text: root.entry.label || ""; font: Theme.hvCaption; color: root.tone }
                        }
                        RowLayout {
                            visible: !root.model.isEditing && root.entry.isSecret === true
                            spacing: 3
                            HVIcon { name: "lock.fill"; size: 10; color: Theme.hvWarning }
                            Text { text: "Secret"; font: Theme.hvCaption; color: Theme.hvWarning }
                        }
                    }
                }
                RowLayout {
                    Layout.alignment: Qt.AlignTop
                    spacing: 8
                    HVButton { visible: root.model.isEditing; title: "Cancel"; variant: "ghost"; onActivated: root.model.cancelEditing() }
                    HVButton {
                        visible: root.model.isEditing
                        title: root.model.isSavingEdit ? "Saving…" : "Save"
                        variant: "primary"
                        enabled: root.model.canSaveEdit
                        onActivated: root.model.saveEdits()
                    }
                    HVButton { visible: !root.model.isEditing; title: "Edit"; iconName: "pencil"; variant: "secondary"; onActivated: root.model.startEditing() }
                    HVButton { visible: !root.model.isEditing; title: "Rotate"; iconName: "arrow.clockwise"; variant: "secondary"; onActivated: root.showRotateSheet = true }
                }
            }

            // The failure of the last save; the typed fields stay.
            RowLayout {
                visible: root.model.isEditing && root.model.editError.length > 0
                Layout.fillWidth: true
                spacing: 6
                HVIcon { name: "exclamationmark.triangle.fill"; size: 12; color: Theme.hvDanger }
                Text {
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    text: root.model.editError
                    textFormat: Text.PlainText
                    font: Theme.hvCaption
                    color: Theme.hvDanger
                }
            }

            // Description
            Rectangle {
                visible: root.model.isEditing
                Layout.fillWidth: true
                implicitHeight: descField.implicitHeight + 20
                radius: 8
                color: Theme.alpha(Theme.hvSecondary, 0.08)
                TextField {
                    id: descField
                    anchors.fill: parent
                    anchors.margins: 10
                    placeholderText: "Description (optional)"
                    text: root.model.editDescription
                    onTextEdited: root.model.editDescription = text
                    font: Theme.hvBody
                    color: Theme.label
                    placeholderTextColor: Theme.tertiaryLabel
                    background: null
                    padding: 0
                }
            }
            Text {
                visible: !root.model.isEditing && (root.entry.description || "").length > 0
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: root.entry.description || ""
                textFormat: Text.PlainText
                font: Theme.hvBody
                color: Theme.secondaryLabel
            }

            // Value
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 8
                Item {
                    Layout.fillWidth: true
                    implicitHeight: valueHeader.implicitHeight
                    HVSectionHeader { id: valueHeader; anchors.left: parent.left; title: "Value" }
                    Row {
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        visible: root.model.isEditing
                        spacing: 6
                        Text { anchors.verticalCenter: parent.verticalCenter; text: "Secret"; font: Theme.hvCaption; color: Theme.secondaryLabel }
                        HVSwitch {
                            anchors.verticalCenter: parent.verticalCenter
                            checked: root.model.editIsSecret
                            onToggled: root.model.editIsSecret = checked
                            ToolTip.visible: hovered
                            ToolTip.text: "When on, the value is masked by default and requires authentication to reveal."
                        }
                    }
                }
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: valueRow.implicitHeight + 20
                    radius: 8
                    color: Theme.alpha(Theme.hvSecondary, 0.06)
                    border.width: 0.5
                    border.color: Theme.overlay(0.1)
                    RowLayout {
                        id: valueRow
                        anchors.fill: parent
                        anchors.margins: 10
                        spacing: 8
                        TextEdit {
                            Layout.fillWidth: true
                            readOnly: true
                            selectByMouse: root.model.isRevealed
                            wrapMode: TextEdit.WrapAnywhere
                            textFormat: TextEdit.PlainText
                            text: root.model.isRevealed ? root.model.revealedValue : root.model.maskedValue
                            font: Theme.hvMonoCaption
                            color: root.model.isRevealed ? Theme.label : Theme.tertiaryLabel
                        }
                        HVButton {
                            visible: root.model.isRevealed
                            title: root.model.copyTitle
                            iconName: root.model.copyTitle === "Cleared" ? "checkmark" : "doc.on.doc"
                            variant: "ghost"
                            onActivated: root.model.copyValue()
                        }
                        HVButton {
                            visible: root.model.isRevealed
                            title: "Hide"
                            iconName: "eye.slash"
                            variant: "ghost"
                            onActivated: root.model.hide()
                        }
                        HVButton {
                            visible: !root.model.isRevealed
                            title: root.model.isRevealing ? "Authenticating…" : "Reveal"
                            iconName: "eye"
                            variant: "secondary"
                            enabled: !root.model.isRevealing
                            onActivated: root.model.reveal()
                        }
                    }
                }
            }

            // Tags
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 8
                HVSectionHeader { Layout.fillWidth: true; title: "Tags" }
                Rectangle {
                    visible: root.model.isEditing
                    Layout.fillWidth: true
                    implicitHeight: tagInputRow.implicitHeight + 20
                    radius: 8
                    color: Theme.alpha(Theme.hvSecondary, 0.08)
                    RowLayout {
                        id: tagInputRow
                        anchors.fill: parent
                        anchors.margins: 10
                        TextField {
                            Layout.fillWidth: true
                            placeholderText: "Add tag, press Return"
                            text: root.model.editTagInput
                            onTextEdited: root.model.editTagInput = text
                            onAccepted: root.model.addTag()
                            font: Theme.hvBody
                            color: Theme.label
                            placeholderTextColor: Theme.tertiaryLabel
                            background: null
                            padding: 0
                        }
                        HVButton {
                            visible: root.model.editTagInput.length > 0
                            title: "Add"
                            variant: "ghost"
                            onActivated: root.model.addTag()
                        }
                    }
                }
                Text {
                    visible: root.model.isEditing ? root.model.editTags.length === 0 : (root.entry.tags || []).length === 0
                    text: root.model.isEditing ? "No tags yet. Type above and press Return to add one." : "No tags."
                    font: Theme.hvCaption
                    color: Theme.secondaryLabel
                }
                Flow {
                    Layout.fillWidth: true
                    spacing: 4
                    Repeater {
                        model: root.model.isEditing ? root.model.editTags : (root.entry.tags || [])
                        Row {
                            required property string modelData
                            spacing: 2
                            TagChipView { tag: modelData; count: 0 }
                            AbstractButton {
                                visible: root.model.isEditing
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

            VaultProjectsSection {
                Layout.fillWidth: true
                model: root.model
                onUnlinkRequested: (link) => { root.linkPendingRemoval = link; unlinkDialog.open() }
            }

            // Audit trail
            ColumnLayout {
                visible: root.model.history.length > 0
                Layout.fillWidth: true
                spacing: 8
                HVSectionHeader { Layout.fillWidth: true; title: "Audit Trail" }
                Repeater {
                    model: root.model.history
                    RowLayout {
                        required property var modelData
                        Layout.fillWidth: true
                        Layout.leftMargin: 12
                        Layout.rightMargin: 12
                        spacing: 8
                        HVIcon { name: modelData.icon; size: 11; color: Tone.color(Theme, modelData.tone); Layout.preferredWidth: 16 }
                        ColumnLayout {
                            spacing: 1
                            RowLayout {
                                spacing: 4
                                Text { text: modelData.label; font: Theme.hvCaption; color: Theme.label }
                                Text { text: modelData.by; textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.secondaryLabel }
                            }
                            Text {
                                visible: modelData.note.length > 0
                                text: modelData.note
                                textFormat: Text.PlainText
                                font.family: Theme.hvCaption.family
                                font.pixelSize: Theme.hvCaption.pixelSize
                                font.italic: true
                                color: Theme.secondaryLabel
                            }
                        }
                        Item { Layout.fillWidth: true }
                        Text { text: modelData.when; font: Theme.hvCaption; color: Theme.tertiaryLabel }
                    }
                }
            }

            HVDivider { Layout.fillWidth: true }
            HVButton {
                title: "Delete Variable"
                iconName: "trash"
                variant: "ghost"
                tint: Theme.hvDanger
                onActivated: deleteDialog.open()
            }
            Item { implicitHeight: 24 }
        }
    }

    EnvVaultRotateSheet {
        id: rotateSheet
        entryId: root.entry.id || ""
        onRotated: root.model.rotated()
        onClosed: root.showRotateSheet = false
    }
    HVConfirmDialog {
        id: deleteDialog
        title: "Delete " + (root.entry.name || "") + "?"
        message: "The value will be permanently removed from the Keychain. This cannot be undone."
        confirmTitle: "Delete"
        onConfirmed: root.model.deleteVariable()
    }
    HVConfirmDialog {
        id: unlinkDialog
        title: "Unlink " + (root.linkPendingRemoval ? root.linkPendingRemoval.name : "project") + "?"
        message: "This variable will no longer be associated with this project. You can re-link it at any time."
        confirmTitle: "Unlink"
        onConfirmed: {
            const link = root.linkPendingRemoval
            root.linkPendingRemoval = null
            if (link)
                root.model.removeLink(link.id)
        }
        onClosed: root.linkPendingRemoval = null
    }
}
