import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Agents
import Pellory.Integrations.Discord

// The engine's messaging channels: counts, category chips, search and a card
// per channel whose button opens its setup.
Item {
    id: root
    property ChannelsViewModel viewModel: ChannelsViewModel {}
    property bool loadOnShow: true
    Component.onCompleted: if (loadOnShow) viewModel.reload()

    function tone(name) {
        return name === "hvSuccess" ? Theme.hvSuccess : name === "hvWarning" ? Theme.hvWarning : Theme.hvDanger
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 12
            Layout.bottomMargin: 12
            spacing: 8
            Text {
                text: "Channels"
                font: Theme.font(Theme.hvTitle.pixelSize, Font.Bold)
                color: Theme.label
            }
            Rectangle {
                implicitWidth: badgeText.implicitWidth + 16
                implicitHeight: badgeText.implicitHeight + 6
                radius: height / 2
                color: Theme.alpha(Theme.secondaryLabel, 0.12)
                Text {
                    id: badgeText
                    objectName: "configuredBadge"
                    anchors.centerIn: parent
                    text: root.viewModel.configuredBadge
                    font: Theme.font(10, Font.DemiBold)
                    color: Theme.secondaryLabel
                }
            }
            Item { Layout.fillWidth: true }
            HVButton {
                objectName: "reloadButton"
                title: "Reload"
                iconName: "arrow.clockwise"
                variant: "ghost"
                onActivated: root.viewModel.reload()
            }
        }

        Flickable {
            Layout.fillWidth: true
            implicitHeight: chipRow.implicitHeight
            contentWidth: chipRow.implicitWidth + 32
            flickableDirection: Flickable.HorizontalFlick
            clip: true
            Row {
                id: chipRow
                x: 16
                spacing: 6
                Repeater {
                    model: root.viewModel.categoryChips
                    AbstractButton {
                        id: chip
                        required property var modelData
                        objectName: "categoryChip-" + modelData.category
                        readonly property bool selected: root.viewModel.selectedCategory === modelData.category
                        padding: 0
                        implicitWidth: chipLabel.implicitWidth + 20
                        implicitHeight: chipLabel.implicitHeight + 10
                        onClicked: root.viewModel.selectedCategory = modelData.category
                        background: Rectangle {
                            radius: 6
                            color: chip.selected ? Theme.alpha(Theme.hvPrimary, 0.08) : "transparent"
                            border.width: 1
                            border.color: chip.selected ? Theme.hvPrimary : Theme.alpha(Theme.secondaryLabel, 0.3)
                        }
                        contentItem: Text {
                            id: chipLabel
                            text: chip.modelData.label
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            font: Theme.font(11, chip.selected ? Font.DemiBold : Font.Normal)
                            color: chip.selected ? Theme.hvPrimary : Theme.secondaryLabel
                        }
                    }
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 8
            Layout.bottomMargin: 8
            spacing: 8
            HVIcon { name: "magnifyingglass"; size: 13; color: Theme.tertiaryLabel }
            TextField {
                objectName: "channelSearch"
                Layout.fillWidth: true
                placeholderText: "Search channels\u2026"
                font: Theme.hvBody
                color: Theme.label
                background: null
                padding: 0
                text: root.viewModel.searchText
                onTextEdited: root.viewModel.searchText = text
            }
        }
        HVDivider { Layout.fillWidth: true; strength: 0.08 }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            HVLoadingState {
                anchors.centerIn: parent
                width: Math.min(parent.width, 480)
                visible: root.viewModel.isLoading
                rows: 4
            }
            HVEmptyState {
                objectName: "channelsEmpty"
                anchors.fill: parent
                visible: !root.viewModel.isLoading && root.viewModel.channelCount === 0
                iconName: "antenna.radiowaves.left.and.right"
                title: "No channels available"
                subtitle: "Start the Marrowby engine to load channel adapters."
            }
            ScrollView {
                id: scroller
                objectName: "channelGrid"
                anchors.fill: parent
                visible: !root.viewModel.isLoading && root.viewModel.channelCount > 0
                contentWidth: availableWidth
                GridLayout {
                    id: grid
                    x: 16
                    y: 16
                    width: scroller.availableWidth - 32
                    columns: 3
                    columnSpacing: 12
                    rowSpacing: 12
                    Repeater {
                        model: root.viewModel.filteredChannelList
                        Rectangle {
                            id: card
                            required property var modelData
                            objectName: "channelCard-" + modelData.name
                            Layout.fillWidth: true
                            Layout.preferredWidth: 10
                            implicitHeight: cardColumn.implicitHeight + 24
                            radius: 10
                            color: Theme.alpha(Theme.label, 0.03)
                            border.width: 1
                            border.color: modelData.configured ? Theme.alpha(Theme.hvSuccess, 0.3) : Theme.alpha(Theme.secondaryLabel, 0.1)
                            ColumnLayout {
                                id: cardColumn
                                anchors.fill: parent
                                anchors.margins: 12
                                spacing: 8
                                RowLayout {
                                    Layout.fillWidth: true
                                    spacing: 8
                                    Rectangle {
                                        implicitWidth: 28
                                        implicitHeight: 28
                                        radius: 6
                                        color: card.modelData.configured ? Theme.alpha(Theme.hvPrimary, 0.15) : Theme.alpha(Theme.secondaryLabel, 0.08)
                                        Text {
                                            anchors.centerIn: parent
                                            text: card.modelData.badge
                                            textFormat: Text.PlainText
                                            font: Theme.monoFont(10, Font.Bold)
                                            color: card.modelData.configured ? Theme.hvPrimary : Theme.secondaryLabel
                                        }
                                    }
                                    Text {
                                        Layout.fillWidth: true
                                        text: card.modelData.displayName
                                        textFormat: Text.PlainText
                                        elide: Text.ElideRight
                                        maximumLineCount: 1
                                        font: Theme.font(Theme.hvSubheadline.pixelSize, Font.DemiBold)
                                        color: Theme.label
                                    }
                                    Rectangle {
                                        implicitWidth: statusText.implicitWidth + 12
                                        implicitHeight: statusText.implicitHeight + 4
                                        radius: height / 2
                                        color: card.modelData.configured ? Theme.alpha(Theme.hvSuccess, 0.12) : Theme.alpha(Theme.secondaryLabel, 0.1)
                                        Text {
                                            id: statusText
                                            anchors.centerIn: parent
                                            text: card.modelData.configured ? "CONFIGURED" : "NOT CONFIGURED"
                                            font: Theme.font(8, Font.DemiBold)
                                            color: card.modelData.configured ? Theme.hvSuccess : Theme.secondaryLabel
                                        }
                                    }
                                }
                                Text {
                                    Layout.fillWidth: true
                                    text: card.modelData.description
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                    font: Theme.hvCaption
                                    color: Theme.secondaryLabel
                                }
                                RowLayout {
                                    Layout.fillWidth: true
                                    Row {
                                        spacing: 3
                                        Text {
                                            visible: card.modelData.difficulty !== ""
                                            text: card.modelData.difficulty
                                            textFormat: Text.PlainText
                                            font: Theme.font(10, Font.Medium)
                                            color: root.tone(card.modelData.difficultyTone)
                                        }
                                        Text {
                                            visible: card.modelData.hasSetupTime
                                            text: "\u00B7"
                                            font: Theme.font(10)
                                            color: Theme.tertiaryLabel
                                        }
                                        Text {
                                            visible: card.modelData.hasSetupTime
                                            text: card.modelData.setupTime
                                            textFormat: Text.PlainText
                                            font: Theme.font(10)
                                            color: Theme.secondaryLabel
                                        }
                                    }
                                    Row {
                                        visible: card.modelData.configured
                                        spacing: 3
                                        Rectangle {
                                            anchors.verticalCenter: parent.verticalCenter
                                            width: 5
                                            height: 5
                                            radius: 2.5
                                            color: card.modelData.hasToken ? Theme.hvSuccess : Theme.hvWarning
                                        }
                                        Text {
                                            text: card.modelData.hasToken ? "Token set" : "No token"
                                            font: Theme.font(9)
                                            color: Theme.secondaryLabel
                                        }
                                    }
                                    Item { Layout.fillWidth: true }
                                    AbstractButton {
                                        id: openButton
                                        objectName: "openChannel-" + card.modelData.name
                                        padding: 0
                                        implicitWidth: openText.implicitWidth + 20
                                        implicitHeight: openText.implicitHeight + 8
                                        onClicked: root.viewModel.openChannel(card.modelData.name)
                                        background: Rectangle { radius: 6; color: Theme.alpha(Theme.label, 0.08) }
                                        contentItem: Text {
                                            id: openText
                                            text: card.modelData.configured ? "Edit" : "Set up"
                                            horizontalAlignment: Text.AlignHCenter
                                            verticalAlignment: Text.AlignVCenter
                                            font: Theme.font(11, Font.Medium)
                                            color: Theme.label
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
                Item { y: grid.y + grid.height; width: 1; height: 16 }
            }
        }
    }

    Loader {
        id: wizardLoader
        active: root.viewModel.setupWizard !== null
        sourceComponent: ChannelSetupWizard {
            wizard: root.viewModel.setupWizard
            onClosed: root.viewModel.closeSheets()
            Component.onCompleted: open()
        }
    }
    Loader {
        active: root.viewModel.discordDetailChannel !== undefined
        sourceComponent: Popup {
            id: discordSheet
            objectName: "discordConfigurationSheet"
            modal: true
            anchors.centerIn: Overlay.overlay
            padding: 0
            closePolicy: Popup.CloseOnEscape
            background: Item {}
            Overlay.modal: Rectangle { color: Theme.alpha("black", 0.35) }
            onClosed: root.viewModel.closeSheets()
            Component.onCompleted: open()
            contentItem: DiscordChannelDetailView {
                implicitWidth: 720
                implicitHeight: 600
                viewModel: DiscordChannelDetailModel {
                    channel: root.viewModel.discordDetailRecord
                    onUpdateRequested: root.viewModel.runSheetAction()
                }
                onDismissRequested: discordSheet.close()
            }
        }
    }
    // Switched by hand so that the sheet is gone before its model is dropped.
    Loader {
        id: discordWizardLoader
        property DiscordSetupWizardModel held: null
        active: false
        sourceComponent: DiscordSetupWizardView {
            viewModel: discordWizardLoader.held
            channel: root.viewModel.discordWizardChannel || ({})
            onClosed: root.viewModel.closeSheets()
            Component.onCompleted: open()
        }
    }
    Connections {
        target: root.viewModel
        function onDiscordSheetsChanged() {
            const wizard = root.viewModel.discordWizard
            if (wizard) {
                discordWizardLoader.held = wizard
                discordWizardLoader.active = true
            } else {
                discordWizardLoader.active = false
            }
        }
    }
}
