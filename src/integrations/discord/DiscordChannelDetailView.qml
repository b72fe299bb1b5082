import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Discord

// The Discord configuration screen: header, the three tabs and the chosen tab.
Rectangle {
    id: root
    property DiscordChannelDetailModel viewModel: DiscordChannelDetailModel {}
    signal dismissRequested()

    implicitWidth: 680
    implicitHeight: 520
    color: Theme.sheetBackground
    radius: 12
    Component.onCompleted: { viewModel.appear(); loadTab() }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            spacing: 8
            Rectangle {
                implicitWidth: 36
                implicitHeight: 36
                radius: 8
                color: Theme.alpha(Theme.hvPrimary, 0.15)
                Text {
                    anchors.centerIn: parent
                    text: root.viewModel.badgeText
                    textFormat: Text.PlainText
                    font: Theme.monoFont(14, Font.Bold)
                    color: Theme.hvPrimary
                }
            }
            ColumnLayout {
                spacing: 2
                Layout.fillWidth: true
                Text { text: "Discord Configuration"; font: Theme.font(Theme.hvHeadline.pixelSize, Font.DemiBold); color: Theme.label }
                Text {
                    Layout.fillWidth: true
                    text: root.viewModel.description
                    textFormat: Text.PlainText
                    font: Theme.hvCaption
                    color: Theme.secondaryLabel
                    elide: Text.ElideRight
                }
            }
            HVButton {
                objectName: "rerunWizard"
                title: "Re-run Wizard"
                iconName: "wand.and.stars"
                variant: "ghost"
                onActivated: root.viewModel.showWizard = true
            }
            AbstractButton {
                objectName: "closeButton"
                implicitWidth: 24
                implicitHeight: 24
                onClicked: root.dismissRequested()
                background: Item {}
                contentItem: Item {
                    HVIcon { name: "xmark"; size: 12; color: Theme.secondaryLabel; anchors.centerIn: parent }
                }
            }
        }
        HVDivider { Layout.fillWidth: true; strength: 0.1 }
        HVSegmentedPicker {
            objectName: "tabPicker"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 12
            Layout.bottomMargin: 12
            options: [{ label: "General", value: 0 }, { label: "Channel Routing", value: 1 }, { label: "Bindings", value: 2 }]
            value: root.viewModel.selectedTab
            onPicked: (value) => root.viewModel.selectedTab = value
        }
        HVDivider { Layout.fillWidth: true; strength: 0.1 }
        Loader {
            id: tabLoader
            objectName: "tabContent"
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }

    // Each tab is made with its own fresh model and never sees another's.
    function loadTab() {
        const names = ["DiscordGeneralTab", "DiscordChannelRoutingTab", "DiscordBindingsTab"]
        const name = names[Math.min(Math.max(root.viewModel.selectedTab, 0), 2)]
        tabLoader.setSource(Qt.resolvedUrl(name + ".qml"), { viewModel: root.viewModel.currentTab })
    }
    Connections {
        target: root.viewModel
        function onSelectedTabChanged() { root.loadTab() }
    }

    // Switched by hand so that the sheet is gone before its model is dropped.
    Loader {
        id: wizardLoader
        property DiscordSetupWizardModel held: null
        active: false
        sourceComponent: DiscordSetupWizardView {
            viewModel: wizardLoader.held
            channel: root.viewModel.channel
            onClosed: root.viewModel.showWizard = false
            Component.onCompleted: open()
        }
    }
    Connections {
        target: root.viewModel
        function onShowWizardChanged() {
            const wizard = root.viewModel.wizard
            if (wizard) {
                wizardLoader.held = wizard
                wizardLoader.active = true
            } else {
                wizardLoader.active = false
            }
        }
    }
}
