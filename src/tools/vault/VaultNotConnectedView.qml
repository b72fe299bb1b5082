import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Vault

// What the vault section shows while the Obsidian integration is not connected.
ColumnLayout {
    id: root
    property ObsidianHubViewModel viewModel

    spacing: 16
    Item { Layout.fillHeight: true }
    HVIcon {
        name: "book.closed.fill"
        size: 52
        color: Qt.rgba(0.5, 0.3, 0.8, 0.5)
        Layout.alignment: Qt.AlignHCenter
    }
    ColumnLayout {
        spacing: 8
        Layout.alignment: Qt.AlignHCenter
        Text {
            text: "Connect Your Obsidian Vault"
            textFormat: Text.PlainText
            font: Theme.font(22, Font.Bold)
            color: Theme.label
            Layout.alignment: Qt.AlignHCenter
        }
        Text {
            text: "Link your local vault to browse notes, search knowledge,\nvisualize your link graph, and give agents vault access."
            textFormat: Text.PlainText
            font: Theme.hvBody
            color: Theme.secondaryLabel
            horizontalAlignment: Text.AlignHCenter
            Layout.alignment: Qt.AlignHCenter
        }
    }
    HVButton {
        objectName: "goToIntegrationsButton"
        title: "Go to Integrations to Connect"
        iconName: "rectangle.connected.to.line.below"
        variant: "primary"
        Layout.alignment: Qt.AlignHCenter
        onActivated: root.viewModel.goToIntegrations()
    }
    Text {
        text: "In Integrations, find Obsidian and click Connect."
        textFormat: Text.PlainText
        font: Theme.hvCaption
        color: Theme.tertiaryLabel
        Layout.alignment: Qt.AlignHCenter
    }
    Item { Layout.fillHeight: true }
}
