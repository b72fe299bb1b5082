import QtQuick
import QtQuick.Controls
import Pellory.Design
import Pellory.Dashboard

// What the canvas shows while the edited layout has no cards: every preset
// as a chip, the row shortcuts, and a drop target that inserts at 0.
Item {
    id: root
    property var viewModel: null

    Column {
        id: column
        anchors.centerIn: parent
        width: Math.max(0, root.width - 96)
        spacing: 16

        HVIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "square.dashed"
            size: 40
            color: Theme.alpha(Theme.label, 0.18)
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "All components removed"
            font: Theme.hvHeadline
            color: Theme.secondaryLabel
        }
        Text {
            width: parent.width
            text: "Drag from the palette, add a row below, or load a preset."
            font: Theme.hvBody
            color: Theme.tertiaryLabel
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
        }
        // All sixteen chips stay on one line; the line scrolls when the canvas is narrower.
        Flickable {
            objectName: "presetChips"
            width: parent.width
            height: chipRow.height + 8
            contentWidth: chipRow.width
            contentHeight: height
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            Row {
                id: chipRow
                x: Math.max(0, (parent.parent.width - width) / 2)
                y: 8
                spacing: 12
                Repeater {
                    model: root.viewModel ? root.viewModel.presetChips : []
                    delegate: AbstractButton {
                        id: chip
                        required property var modelData
                        objectName: "presetChip_" + modelData.id
                        width: 100
                        height: 70
                        hoverEnabled: true
                        Accessible.name: modelData.name
                        onClicked: if (root.viewModel) root.viewModel.loadPreset(modelData.id)
                        background: HVGlassCard {
                            cornerRadius: 12
                            shadowRadius: 8
                        }
                        contentItem: Item {
                            Column {
                                anchors.centerIn: parent
                                width: parent.width - 8
                                spacing: 4
                                HVIcon {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    name: chip.modelData.symbol
                                    size: 20
                                    color: Theme.hvPrimary
                                }
                                Text {
                                    width: parent.width
                                    horizontalAlignment: Text.AlignHCenter
                                    text: chip.modelData.name
                                    textFormat: Text.PlainText
                                    font: Theme.font(11, Font.Medium)
                                    color: Theme.label
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                }
                            }
                        }
                    }
                }
            }
        }
        AddRowSection {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(500, parent.width - 32)
            topPadding: 28
            viewModel: root.viewModel
        }
    }

    BuilderDropZone {
        objectName: "emptyDropZone"
        anchors.fill: parent
        z: -1
        viewModel: root.viewModel
        insertIndex: 0
    }
}
