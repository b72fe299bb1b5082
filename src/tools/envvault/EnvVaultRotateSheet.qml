import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.EnvVault

// A new value for one variable and the reason, recorded in its audit trail.
// The old value is never read or shown here.
Popup {
    id: root
    property string entryId
    property EnvVaultRotateSheetModel model: null
    property EnvVaultRotateSheetModel presetModel: null
    property bool revealed: false
    signal rotated()

    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    anchors.centerIn: Overlay.overlay
    width: 460
    height: Math.max(400, implicitHeight)
    padding: 0

    Component { id: fresh; EnvVaultRotateSheetModel {} }
    onAboutToShow: {
        revealed = false
        model = presetModel ? presetModel : fresh.createObject(root)
        if (!presetModel)
            model.showEntry(entryId)
    }
    Connections {
        target: root.model
        function onRotated() { root.rotated(); root.close() }
    }

    background: Rectangle { radius: 12; color: Theme.sheetBackground; border.color: Theme.hairline }

    contentItem: ColumnLayout {
        spacing: 0
        VaultSheetHeader {
            Layout.fillWidth: true
            Layout.leftMargin: 16; Layout.rightMargin: 16; Layout.topMargin: 12; Layout.bottomMargin: 12
            title: "Rotate Value"
            subtitle: root.model ? root.model.entryName : ""
            onCancelled: root.close()
        }
        HVDivider { Layout.fillWidth: true }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            spacing: 16
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: notice.implicitHeight + 24
                radius: 10
                color: Theme.alpha(Theme.hvSecondary, 0.08)
                RowLayout {
                    id: notice
                    anchors.fill: parent
                    anchors.margins: 12
                    spacing: 8
                    HVIcon { name: "info.circle.fill"; size: 14; color: Theme.hvSecondary; Layout.alignment: Qt.AlignTop }
                    Text {
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        text: "Rotating creates an audit trail entry. The previous value is NOT stored anywhere — it is immediately overwritten in the Keychain."
                        font: Theme.hvCaption
                        color: Theme.secondaryLabel
                    }
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 8
                HVSectionHeader { Layout.fillWidth: true; title: "New Value" }
                VaultValueField {
                    Layout.fillWidth: true
                    placeholder: "Enter new value…"
                    revealed: root.revealed
                    onRevealedChanged: root.revealed = revealed
                    text: root.model ? root.model.newValue : ""
                    onEdited: (text) => root.model.newValue = text
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 8
                HVSectionHeader { Layout.fillWidth: true; title: "Reason for Rotation"; subtitle: "Optional" }
                VaultFieldBox {
                    Layout.fillWidth: true
                    placeholder: "e.g. Quarterly key rotation, compromised credential…"
                    text: root.model ? root.model.note : ""
                    onEdited: (text) => root.model.note = text
                }
            }
            RowLayout {
                spacing: 6
                Text { text: "Environment:"; font: Theme.hvCaption; color: Theme.secondaryLabel }
                Rectangle {
                    radius: height / 2
                    color: Theme.alpha(Theme.hvSecondary, 0.12)
                    implicitWidth: envLabel.implicitWidth + 16
                    implicitHeight: envLabel.implicitHeight + 6
                    Text {
                        id: envLabel
                        anchors.centerIn: parent
                        text: root.model ? root.model.environmentLabel : ""
                        font: Theme.hvCaption
                        color: Theme.label
                    }
                }
            }
            RowLayout {
                visible: root.model && root.model.errorMessage.length > 0
                Layout.fillWidth: true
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
        }
        Item { Layout.fillHeight: true }
        HVDivider { Layout.fillWidth: true }
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            Item { Layout.fillWidth: true }
            HVButton {
                readonly property bool saving: root.model && root.model.isSaving
                title: saving ? "Rotating…" : "Rotate Value"
                iconName: saving ? "" : "arrow.clockwise"
                variant: "primary"
                enabled: root.model && root.model.canRotate
                onActivated: root.model.rotate()
            }
        }
    }
}
