import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Focus

// The focus timer's ambient sound card: a tile per sound and, while one is
// chosen, its volume.
HVGlassCard {
    id: root
    required property FocusModeViewModel viewModel
    readonly property bool hasSound: viewModel.selectedSound !== "off"

    cornerRadius: 12
    shadowRadius: 8
    implicitWidth: column.implicitWidth + 32
    implicitHeight: column.implicitHeight + 32

    AmbientSoundPicker {
        id: picker
        viewModel: root.viewModel
    }

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12

        Text {
            text: "Ambient Sound"
            font: Theme.font(13, Font.Medium)
            color: Theme.label
        }
        RowLayout {
            spacing: 8
            Repeater {
                model: picker.sounds
                delegate: AbstractButton {
                    id: tile
                    required property var modelData
                    readonly property bool selected: modelData.sound === root.viewModel.selectedSound
                    objectName: "tile_" + modelData.sound
                    padding: 0
                    implicitWidth: tileRow.implicitWidth + 24
                    implicitHeight: tileRow.implicitHeight + 16
                    onClicked: picker.select(modelData.sound)
                    background: Rectangle {
                        radius: 8
                        color: tile.selected ? Theme.alpha(Theme.hvPrimary, 0.8) : Theme.alpha("white", 0.06)
                        border.width: 1
                        border.color: tile.selected ? Theme.hvPrimary : Theme.alpha("white", 0.1)
                        Behavior on color { ColorAnimation { duration: 250 } }
                    }
                    contentItem: Item {
                        implicitWidth: tileRow.implicitWidth
                        implicitHeight: tileRow.implicitHeight
                        RowLayout {
                            id: tileRow
                            anchors.centerIn: parent
                            spacing: 6
                            HVIcon {
                                name: tile.modelData.symbol
                                size: 12
                                color: tile.selected ? "white" : Theme.secondaryLabel
                            }
                            Text {
                                text: tile.modelData.label
                                font: Theme.hvCaption
                                color: tile.selected ? "white" : Theme.secondaryLabel
                            }
                        }
                    }
                }
            }
        }
        RowLayout {
            objectName: "volumeRow"
            Layout.fillWidth: true
            visible: root.hasSound
            spacing: 12
            HVIcon { name: "speaker.fill"; size: 11; color: Theme.secondaryLabel }
            Slider {
                id: slider
                objectName: "volumeSlider"
                Layout.fillWidth: true
                from: 0
                to: 1
                value: root.viewModel.ambientVolume
                onMoved: root.viewModel.ambientVolume = value
                background: Rectangle {
                    x: slider.leftPadding
                    y: slider.topPadding + slider.availableHeight / 2 - height / 2
                    width: slider.availableWidth
                    height: 4
                    radius: 2
                    color: Theme.overlay(0.12)
                    Rectangle {
                        width: slider.visualPosition * parent.width
                        height: parent.height
                        radius: 2
                        color: Theme.hvPrimary
                    }
                }
                handle: Rectangle {
                    x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
                    y: slider.topPadding + slider.availableHeight / 2 - height / 2
                    width: 16
                    height: 16
                    radius: 8
                    color: "white"
                    border.width: 0.5
                    border.color: Theme.alpha("black", 0.2)
                }
            }
            HVIcon { name: "speaker.wave.3.fill"; size: 11; color: Theme.secondaryLabel }
        }
    }
}
