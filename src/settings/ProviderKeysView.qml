import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Settings

// The engine's model providers as cards: a key to save or remove, a test,
// and the base URL of a local server.
Item {
    id: root
    property ProviderKeysViewModel vm: ProviderKeysViewModel {}
    property string pendingRemovalId
    Component.onCompleted: vm.startLoad()

    // Asks in the confirm dialog before the key of `id` is removed.
    function askRemoval(id, displayName) {
        pendingRemovalId = id
        removeDialog.message = "Remove the API key for " + displayName
            + "? Agents can no longer use this provider until a new key is saved."
        removeDialog.open()
    }

    function toneColor(tone) {
        return tone === "success" ? Theme.hvSuccess : tone === "danger" ? Theme.hvDanger : Theme.secondaryLabel
    }

    component SaveButton: AbstractButton {
        id: save
        padding: 0
        leftPadding: 12; rightPadding: 12; topPadding: 7; bottomPadding: 7
        opacity: enabled ? 1 : 0.4
        contentItem: Text { text: "Save"; font: Theme.font(11, Font.DemiBold); color: "white" }
        background: Rectangle { radius: 6; color: Theme.hvSuccess }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            objectName: "headerCard"
            Layout.fillWidth: true
            Layout.leftMargin: 16; Layout.rightMargin: 16; Layout.topMargin: 16
            implicitHeight: header.implicitHeight + 32
            radius: 10
            color: Theme.alpha(Theme.hvPrimary, 0.06)
            border.width: 1
            border.color: Theme.alpha(Theme.hvPrimary, 0.2)
            ColumnLayout {
                id: header
                anchors.fill: parent
                anchors.margins: 16
                spacing: 4
                Text { text: "LLM Providers"; font: Theme.font(15, Font.DemiBold); color: Theme.label }
                Text {
                    objectName: "headerText"
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    text: "MarrowBy supports " + root.vm.providerCount + " LLM providers out of the box. Configure API keys to unlock models from each provider. Set environment variables and restart, or use the form below to save keys directly."
                    font: Theme.hvCaption
                    color: Theme.secondaryLabel
                }
            }
        }

        HVLoadingState {
            objectName: "loadingState"
            visible: root.vm.isLoading
            Layout.fillWidth: true
            Layout.fillHeight: true
            rows: 4
        }

        ColumnLayout {
            objectName: "emptyState"
            visible: !root.vm.isLoading && root.vm.providerCount === 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 12
            HVEmptyState {
                Layout.fillWidth: true
                Layout.fillHeight: true
                iconName: "key.fill"
                title: "No Providers"
                subtitle: "Could not load providers. Make sure the Marrowby engine is running."
            }
            HVButton {
                objectName: "retryButton"
                Layout.alignment: Qt.AlignHCenter
                Layout.bottomMargin: 24
                title: "Retry"
                iconName: "arrow.clockwise"
                variant: "secondary"
                onClicked: root.vm.startLoad()
            }
        }

        ScrollView {
            id: scroll
            visible: !root.vm.isLoading && root.vm.providerCount > 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            Item {
                implicitWidth: scroll.availableWidth
                implicitHeight: grid.height + 32
            Grid {
                id: grid
                x: 16
                y: 16
                width: scroll.availableWidth - 32
                columns: 3
                columnSpacing: 12
                rowSpacing: 12
                Repeater {
                    model: root.vm.providers
                    Rectangle {
                        id: card
                        required property var modelData
                        objectName: "card_" + modelData.id
                        // Three equal columns, however many cards there are.
                        width: Math.max(10, (grid.width - 2 * grid.columnSpacing) / 3)
                        height: cardColumn.implicitHeight + 24
                        radius: 10
                        color: Theme.overlay(0.03)
                        border.width: modelData.configured ? 1.5 : 1
                        border.color: modelData.configured ? Theme.alpha(Theme.hvSuccess, 0.4) : Theme.overlay(0.15)

                        ColumnLayout {
                            id: cardColumn
                            anchors.fill: parent
                            anchors.margins: 12
                            spacing: 8
                            RowLayout {
                                Layout.fillWidth: true
                                Text { text: card.modelData.displayName; textFormat: Text.PlainText; font: Theme.font(13, Font.DemiBold); color: Theme.label }
                                Item { Layout.fillWidth: true }
                                Rectangle {
                                    radius: 4
                                    color: Theme.alpha(root.toneColor(card.modelData.badgeTone), 0.15)
                                    implicitWidth: badge.implicitWidth + 16
                                    implicitHeight: badge.implicitHeight + 6
                                    Text {
                                        id: badge
                                        objectName: "badge"
                                        anchors.centerIn: parent
                                        text: card.modelData.badge
                                        font: Theme.font(9, Font.Bold)
                                        color: root.toneColor(card.modelData.badgeTone)
                                    }
                                }
                            }
                            Text {
                                text: card.modelData.modelCount + " model(s) available"
                                font.pixelSize: 11
                                color: Theme.secondaryLabel
                            }
                            Text {
                                visible: card.modelData.apiKeyEnv !== ""
                                text: "Env: " + card.modelData.apiKeyEnv
                                textFormat: Text.PlainText
                                font.pixelSize: 11
                                color: Theme.tertiaryLabel
                            }
                            // Configured: test and remove.
                            RowLayout {
                                visible: card.modelData.area === "configured"
                                spacing: 8
                                AbstractButton {
                                    objectName: "testButton"
                                    leftPadding: 10; rightPadding: 10; topPadding: 5; bottomPadding: 5
                                    onClicked: root.vm.startTest(card.modelData.id)
                                    contentItem: RowLayout {
                                        spacing: 4
                                        HVIcon { name: "bolt.fill"; size: 9; color: "white" }
                                        Text { text: "Test"; font: Theme.font(11, Font.DemiBold); color: "white" }
                                    }
                                    background: Rectangle { radius: 6; color: Theme.hvPrimary }
                                }
                                AbstractButton {
                                    objectName: "removeButton"
                                    enabled: !card.modelData.removing
                                    opacity: enabled ? 1 : 0.4
                                    onClicked: root.askRemoval(card.modelData.id, card.modelData.displayName)
                                    contentItem: Text { text: "Remove Key"; font: Theme.font(11, Font.Medium); color: Theme.hvDanger }
                                    background: Item {}
                                }
                            }
                            // A local server that needs no key: reachability and base URL.
                            ColumnLayout {
                                visible: card.modelData.area === "local"
                                Layout.fillWidth: true
                                spacing: 4
                                RowLayout {
                                    visible: card.modelData.hasReachable
                                    spacing: 4
                                    Rectangle {
                                        implicitWidth: 6; implicitHeight: 6; radius: 3
                                        color: card.modelData.reachable ? Theme.hvSuccess : Theme.hvDanger
                                    }
                                    Text {
                                        objectName: "reachability"
                                        text: card.modelData.reachable ? "Reachable" : "Unreachable"
                                        font.pixelSize: 10
                                        color: Theme.secondaryLabel
                                    }
                                    Text {
                                        visible: card.modelData.latencyText !== ""
                                        text: card.modelData.latencyText
                                        font.pixelSize: 10
                                        color: Theme.tertiaryLabel
                                    }
                                }
                                Text { text: "Base URL"; font.pixelSize: 10; color: Theme.tertiaryLabel }
                                RowLayout {
                                    Layout.fillWidth: true
                                    spacing: 4
                                    TextField {
                                        objectName: "urlField"
                                        Layout.fillWidth: true
                                        padding: 8
                                        font: Theme.hvMonoCaption
                                        color: Theme.label
                                        placeholderText: card.modelData.urlPlaceholder
                                        text: card.modelData.urlText
                                        onTextEdited: root.vm.setURLInput(card.modelData.id, text)
                                        background: Rectangle { radius: 6; color: Theme.overlay(0.06) }
                                    }
                                    HVSpinner { visible: card.modelData.savingURL }
                                    SaveButton {
                                        objectName: "saveURLButton"
                                        visible: !card.modelData.savingURL
                                        onClicked: root.vm.startSaveURL(card.modelData.id)
                                    }
                                }
                            }
                            // A key to type and save.
                            RowLayout {
                                visible: card.modelData.area === "key"
                                Layout.fillWidth: true
                                spacing: 4
                                TextField {
                                    objectName: "keyField"
                                    Layout.fillWidth: true
                                    padding: 8
                                    echoMode: TextInput.Password
                                    font: Theme.hvMonoCaption
                                    color: Theme.label
                                    placeholderText: card.modelData.keyPlaceholder
                                    text: card.modelData.keyText
                                    onTextEdited: root.vm.setKeyInput(card.modelData.id, text)
                                    background: Rectangle { radius: 6; color: Theme.overlay(0.06) }
                                }
                                HVSpinner { visible: card.modelData.savingKey }
                                SaveButton {
                                    objectName: "saveKeyButton"
                                    visible: !card.modelData.savingKey
                                    enabled: root.vm.inputRevision >= 0 && root.vm.keyInput(card.modelData.id) !== ""
                                    onClicked: root.vm.startSaveKey(card.modelData.id)
                                }
                            }
                            Text {
                                objectName: "statusLine"
                                visible: card.modelData.hasStatus
                                text: card.modelData.status
                                textFormat: Text.PlainText
                                font.pixelSize: 10
                                font.weight: Font.Medium
                                color: root.toneColor(root.vm.statusTone(card.modelData.status))
                            }
                        }
                    }
                }
            }
            }
        }
    }

    HVConfirmDialog {
        id: removeDialog
        objectName: "removeDialog"
        title: "Remove Key"
        confirmTitle: "Remove"
        onConfirmed: root.vm.startRemoveKey(root.pendingRemovalId)
    }
}
