import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.EnvVault

// Asks for the account's password before a value shows, with the reason
// ("Reveal the value of API_KEY"). Opens while the vault's prompt asks.
Popup {
    id: root
    readonly property bool asking: OwnerPasswordPrompt.isAsking

    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    anchors.centerIn: Overlay.overlay
    width: 380
    padding: 20

    onAskingChanged: {
        if (asking) {
            password.text = ""
            open()
        } else {
            close()
        }
    }
    onOpened: password.forceActiveFocus()
    onClosed: {
        password.text = ""
        if (OwnerPasswordPrompt.isAsking)
            OwnerPasswordPrompt.cancel()
    }

    background: Rectangle { radius: 12; color: Theme.sheetBackground; border.width: 0.5; border.color: Theme.hairline }

    contentItem: ColumnLayout {
        spacing: 14
        RowLayout {
            spacing: 8
            HVIcon { name: "lock.fill"; size: 16; color: Theme.hvWarning }
            Text { text: "Authentication Required"; font: Theme.hvHeadline; color: Theme.label }
        }
        Text {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: OwnerPasswordPrompt.reason
            textFormat: Text.PlainText
            font: Theme.hvBody
            color: Theme.secondaryLabel
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: password.implicitHeight + 20
            radius: 8
            color: Theme.alpha(Theme.hvSecondary, 0.08)
            TextField {
                id: password
                anchors.fill: parent
                anchors.margins: 10
                echoMode: TextInput.Password
                placeholderText: "Password"
                font: Theme.hvBody
                color: Theme.label
                placeholderTextColor: Theme.tertiaryLabel
                background: null
                padding: 0
                onAccepted: if (text.length > 0) OwnerPasswordPrompt.submit(text)
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Item { Layout.fillWidth: true }
            HVButton { title: "Cancel"; variant: "ghost"; onActivated: OwnerPasswordPrompt.cancel() }
            HVButton {
                title: "OK"
                variant: "primary"
                enabled: password.text.length > 0
                onActivated: OwnerPasswordPrompt.submit(password.text)
            }
        }
    }
}
