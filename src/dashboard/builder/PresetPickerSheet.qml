import QtQuick
import QtQuick.Controls
import Pellory.Design
import Pellory.Dashboard

// "Start from a Preset": one card per preset with its symbol, name and what
// it holds; picking one loads a copy into the editor and closes the sheet.
BuilderSheet {
    id: root
    property var viewModel: null

    title: "Start from a Preset"
    minimumWidth: 600
    minimumHeight: 300
    width: Math.min(920, parent ? parent.width - 32 : 920)
    contentHeightHint: intro.height + 16 + cards.height

    Text {
        id: intro
        width: parent.width
        text: "Choose a pre-built layout as a starting point. You can customize it after."
        font: Theme.hvBody
        color: Theme.secondaryLabel
        wrapMode: Text.WordWrap
    }

    Flickable {
        anchors.top: intro.bottom
        anchors.topMargin: 16
        anchors.bottom: parent.bottom
        width: parent.width
        contentWidth: width
        contentHeight: cards.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        Grid {
            id: cards
            readonly property int columnCount: Math.max(1, Math.floor((parent.width + 12) / (200 + 12)))
            readonly property real cellWidth: Math.min(280, (parent.width - (columnCount - 1) * 12) / columnCount)
            anchors.horizontalCenter: parent.horizontalCenter
            columns: columnCount
            columnSpacing: 12
            rowSpacing: 12

            Repeater {
                model: root.viewModel ? root.viewModel.presetCards : []
                delegate: AbstractButton {
                    id: card
                    required property var modelData
                    objectName: "presetCard_" + modelData.id
                    width: cards.cellWidth
                    implicitHeight: cardColumn.implicitHeight + 24
                    hoverEnabled: true
                    Accessible.name: modelData.name
                    onClicked: {
                        if (root.viewModel)
                            root.viewModel.loadPreset(modelData.id)
                        root.close()
                    }
                    background: HVGlassCard {
                        cornerRadius: 12
                        shadowRadius: 8
                    }
                    contentItem: Item {
                        Column {
                            id: cardColumn
                            x: 12
                            y: 12
                            width: parent.width - 24
                            spacing: 8
                            Item {
                                width: parent.width
                                height: Math.max(symbol.implicitHeight, defaultChip.height)
                                HVIcon {
                                    id: symbol
                                    anchors.verticalCenter: parent.verticalCenter
                                    name: card.modelData.symbol
                                    size: 24
                                    color: Theme.hvPrimary
                                }
                                BuilderChip {
                                    id: defaultChip
                                    objectName: "defaultChip"
                                    visible: card.modelData.isDefault
                                    anchors.right: parent.right
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: "Default"
                                    tint: Theme.hvPrimary
                                    horizontalPadding: 8
                                    fillOpacity: 0.1
                                }
                            }
                            Text {
                                width: parent.width
                                text: card.modelData.name
                                textFormat: Text.PlainText
                                font: Theme.font(Theme.hvSubheadline.pixelSize, Font.DemiBold)
                                color: Theme.label
                                elide: Text.ElideRight
                            }
                            Row {
                                spacing: 8
                                Repeater {
                                    model: card.modelData.chips
                                    delegate: BuilderChip {
                                        required property var modelData
                                        objectName: "compositionChip"
                                        text: modelData.text
                                        tint: Theme[modelData.colorName]
                                        horizontalPadding: 4
                                        fillOpacity: 0.1
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
