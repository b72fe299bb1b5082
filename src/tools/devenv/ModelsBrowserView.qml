import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.DevEnv
import "DevEnvTone.js" as Tone

// The engine's model catalogue as cards, and a sheet that registers a custom model.
Item {
    id: root
    property ModelsBrowserViewModel viewModel: ModelsBrowserViewModel {}
    property bool showAddCustom: false
    property bool loadOnShow: true

    Component.onCompleted: if (loadOnShow) viewModel.startLoad()

    Rectangle { anchors.fill: parent; color: Theme.hvBackground }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            HVSectionHeader {
                objectName: "header"
                Layout.fillWidth: true
                title: "Models"
                subtitle: root.viewModel.shownCount + " of " + root.viewModel.loadedCount + " models"
            }
            HVButton {
                objectName: "addCustomButton"
                Layout.rightMargin: 16
                title: "+ Custom Model"
                iconName: "plus"
                variant: "secondary"
                onActivated: root.showAddCustom = true
            }
        }
        HVDivider { Layout.fillWidth: true; strength: 0.15 }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: filterRow.implicitHeight + 16
            color: Theme.alpha(Theme.hvPrimary, 0.03)
            RowLayout {
                id: filterRow
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                spacing: 12
                Row {
                    Layout.maximumWidth: 250
                    spacing: 4
                    HVIcon { name: "magnifyingglass"; size: 11; color: Theme.tertiaryLabel; anchors.verticalCenter: parent.verticalCenter }
                    TextField {
                        objectName: "searchField"
                        width: 230
                        padding: 0
                        background: null
                        font: Theme.hvBody
                        color: Theme.label
                        placeholderText: "Search models…"
                        placeholderTextColor: Theme.tertiaryLabel
                        text: root.viewModel.searchText
                        onTextEdited: root.viewModel.searchText = text
                    }
                }
                Item { Layout.fillWidth: true }
                HVPopupChoice {
                    objectName: "providerMenu"
                    Layout.preferredWidth: 160
                    model: root.viewModel.providers
                    currentIndex: Math.max(0, root.viewModel.providers.indexOf(root.viewModel.selectedProvider))
                    onActivated: (index) => root.viewModel.selectedProvider = root.viewModel.providers[index]
                }
                HVPopupChoice {
                    objectName: "tierMenu"
                    Layout.preferredWidth: 140
                    model: root.viewModel.tiers.map(t => t === "All Tiers" ? t : t.toUpperCase())
                    currentIndex: Math.max(0, root.viewModel.tiers.indexOf(root.viewModel.selectedTier))
                    onActivated: (index) => root.viewModel.selectedTier = root.viewModel.tiers[index]
                }
            }
        }
        HVDivider { Layout.fillWidth: true; strength: 0.08 }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            HVLoadingState {
                anchors.centerIn: parent
                width: Math.min(parent.width - 32, 420)
                visible: root.viewModel.isLoading
                rows: 4
            }
            GridView {
                id: grid
                objectName: "modelGrid"
                anchors.fill: parent
                anchors.margins: 16
                visible: !root.viewModel.isLoading && root.viewModel.loadedCount > 0
                clip: true
                cellWidth: Math.max(120, width / 3)
                cellHeight: 150
                model: root.viewModel.cards
                ScrollBar.vertical: ScrollBar {}
                delegate: Item {
                    id: cell
                    required property var modelData
                    width: grid.cellWidth
                    height: grid.cellHeight
                    Rectangle {
                        anchors.fill: parent
                        anchors.rightMargin: 12
                        anchors.bottomMargin: 12
                        radius: 10
                        color: Theme.alpha(Theme.hvPrimary, 0.03)
                        border.width: 1
                        border.color: Theme.alpha(Theme.secondaryLabel, 0.15)
                        ColumnLayout {
                            anchors.fill: parent
                            anchors.margins: 12
                            spacing: 4
                            RowLayout {
                                Layout.fillWidth: true
                                Text { Layout.fillWidth: true; text: cell.modelData.name; textFormat: Text.PlainText; elide: Text.ElideRight; font: Theme.font(Theme.hvSubheadline.pixelSize, Font.DemiBold); color: Theme.label }
                                Rectangle {
                                    objectName: "tierBadge"
                                    implicitWidth: tierText.implicitWidth + 12
                                    implicitHeight: tierText.implicitHeight + 4
                                    radius: height / 2
                                    color: Theme.alpha(Tone.color(Theme, cell.modelData.tierTone), 0.12)
                                    Text { id: tierText; anchors.centerIn: parent; text: cell.modelData.tierText; textFormat: Text.PlainText; font: Theme.font(8, Font.Bold); color: Tone.color(Theme, cell.modelData.tierTone) }
                                }
                            }
                            Text { Layout.fillWidth: true; text: cell.modelData.modelId; textFormat: Text.PlainText; elide: Text.ElideRight; font: Theme.monoFont(9); color: Theme.tertiaryLabel }
                            HVDivider { Layout.fillWidth: true; strength: 0.08 }
                            GridLayout {
                                Layout.fillWidth: true
                                columns: 2
                                columnSpacing: 12
                                rowSpacing: 4
                                Repeater {
                                    model: [ ["Provider", cell.modelData.provider], ["Context", cell.modelData.context],
                                             ["Input", cell.modelData.input], ["Output", cell.modelData.output] ]
                                    ColumnLayout {
                                        required property var modelData
                                        Layout.fillWidth: true
                                        Layout.preferredWidth: 1
                                        spacing: 1
                                        Text { text: parent.modelData[0]; font: Theme.font(9); color: Theme.alpha(Theme.secondaryLabel, 0.6) }
                                        Text { objectName: "value_" + parent.modelData[0]; Layout.fillWidth: true; text: parent.modelData[1]; textFormat: Text.PlainText; elide: Text.ElideRight; font: Theme.monoFont(11); color: Theme.secondaryLabel }
                                    }
                                }
                            }
                            Row {
                                spacing: 4
                                Rectangle {
                                    implicitWidth: availText.implicitWidth + 12
                                    implicitHeight: availText.implicitHeight + 4
                                    radius: height / 2
                                    color: Theme.alpha(Tone.color(Theme, cell.modelData.availabilityTone), 0.12)
                                    Text { id: availText; anchors.centerIn: parent; text: cell.modelData.availability; font: Theme.font(8, Font.Bold); color: Tone.color(Theme, cell.modelData.availabilityTone) }
                                }
                                Repeater {
                                    model: cell.modelData.capabilities
                                    Rectangle {
                                        required property string modelData
                                        required property int index
                                        readonly property color tint: Tone.color(Theme, cell.modelData.capabilityTones[index])
                                        implicitWidth: capText.implicitWidth + 10
                                        implicitHeight: capText.implicitHeight + 2
                                        radius: height / 2
                                        color: Theme.alpha(tint, 0.1)
                                        Text { id: capText; anchors.centerIn: parent; text: parent.modelData; font: Theme.font(7, Font.DemiBold); color: parent.tint }
                                    }
                                }
                            }
                        }
                    }
                }
            }
            ColumnLayout {
                objectName: "emptyState"
                anchors.centerIn: parent
                visible: !root.viewModel.isLoading && root.viewModel.loadedCount === 0
                spacing: 12
                HVEmptyState {
                    Layout.alignment: Qt.AlignHCenter
                    iconName: "cpu"
                    title: "No Models Available"
                    subtitle: "Could not load models. Make sure the Marrowby engine is running."
                }
                HVButton {
                    objectName: "retryButton"
                    Layout.alignment: Qt.AlignHCenter
                    title: "Retry"
                    iconName: "arrow.clockwise"
                    variant: "secondary"
                    onActivated: root.viewModel.startLoad()
                }
            }
        }
    }

    Popup {
        id: sheet
        objectName: "addCustomSheet"
        modal: true
        visible: root.showAddCustom && root.Window.window !== null
        onClosed: root.showAddCustom = false
        closePolicy: Popup.CloseOnEscape
        anchors.centerIn: Overlay.overlay
        width: 420
        padding: 24
        background: Rectangle { radius: 12; color: Theme.sheetBackground; border.width: 0.5; border.color: Theme.hairline }
        contentItem: ColumnLayout {
            spacing: 16
            Text { text: "Add Custom Model"; font: Theme.font(Theme.hvTitle.pixelSize, Font.Bold); color: Theme.label }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 8
                Repeater {
                    model: [
                        { label: "Name", placeholder: "my-local-model", key: "customName", masked: false },
                        { label: "Base URL", placeholder: "http://localhost:1234/v1", key: "customBaseURL", masked: false },
                        { label: "API Key (optional)", placeholder: "sk-…", key: "customApiKey", masked: true },
                        { label: "Context Window", placeholder: "8192", key: "customContext", masked: false }
                    ]
                    ColumnLayout {
                        id: field
                        required property var modelData
                        Layout.fillWidth: true
                        spacing: 2
                        Text { text: field.modelData.label; font: Theme.hvCaption; color: Theme.secondaryLabel }
                        Rectangle {
                            Layout.fillWidth: true
                            implicitHeight: input.implicitHeight + 8
                            radius: 6
                            color: Theme.overlay(0.05)
                            TextField {
                                id: input
                                objectName: "field_" + field.modelData.key
                                anchors.fill: parent
                                anchors.margins: 4
                                padding: 0
                                background: null
                                font: Theme.hvBody
                                color: Theme.label
                                echoMode: field.modelData.masked ? TextInput.Password : TextInput.Normal
                                placeholderText: field.modelData.placeholder
                                placeholderTextColor: Theme.tertiaryLabel
                                text: root.viewModel[field.modelData.key]
                                onTextEdited: root.viewModel[field.modelData.key] = text
                            }
                        }
                    }
                }
            }
            Text {
                objectName: "addResult"
                Layout.fillWidth: true
                visible: root.viewModel.hasAddResult
                text: root.viewModel.addResult
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.hvCaption
                color: root.viewModel.addResultIsError ? Theme.hvDanger : Theme.hvSuccess
            }
            RowLayout {
                Layout.alignment: Qt.AlignRight
                spacing: 8
                HVButton { objectName: "cancelButton"; title: "Cancel"; variant: "ghost"; onActivated: root.showAddCustom = false }
                HVSpinner { visible: root.viewModel.isAddingCustom; width: 14; height: 14 }
                HVButton {
                    objectName: "addModelButton"
                    visible: !root.viewModel.isAddingCustom
                    enabled: root.viewModel.canAdd
                    title: "Add Model"
                    variant: "primary"
                    onActivated: root.viewModel.startAddCustom()
                }
            }
        }
    }
}
