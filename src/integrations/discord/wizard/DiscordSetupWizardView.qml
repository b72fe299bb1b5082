import QtQuick
import QtQuick.Controls
import Pellory.Design
import Pellory.Integrations.Discord

// The Discord setup wizard as a modal sheet. The presenter gives the model
// (with its completion action) and the engine's channel record; "Done" awaits
// the completion before closing, the close button only closes.
Popup {
    id: root
    required property DiscordSetupWizardModel viewModel
    property var channel: ({})
    modal: true
    anchors.centerIn: Overlay.overlay
    padding: 0
    closePolicy: Popup.CloseOnEscape
    background: Rectangle { radius: 12; color: Theme.sheetBackground; border.width: 0.5; border.color: Theme.hairline }
    Overlay.modal: Rectangle { color: Theme.alpha("black", 0.35) }
    onOpened: root.viewModel.loadAgents()
    onClosed: root.viewModel.close()

    Connections {
        target: root.viewModel
        function onFinished() { root.close() }
    }

    contentItem: DiscordWizardFrame {
        objectName: "discordSetupWizard"
        implicitWidth: 640
        implicitHeight: 540
        radius: 12
        viewModel: root.viewModel
        channel: root.channel
        onCloseRequested: root.close()
        onDoneRequested: root.viewModel.finish()
    }
}
