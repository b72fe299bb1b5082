import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design

// The row shortcuts: "Add Row" and four tiles that append a whole row of
// badges, stats, cards or widgets.
Column {
    id: root
    property var viewModel: null
    spacing: 8

    Row {
        spacing: 4
        HVIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "plus.rectangle.on.rectangle"
            size: 10
            color: Theme.tertiaryLabel
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: "Add Row"
            font: Theme.font(11, Font.DemiBold)
            color: Theme.tertiaryLabel
        }
    }

    RowLayout {
        width: root.width
        spacing: 8
        Repeater {
            model: root.viewModel ? root.viewModel.rowTiles : []
            delegate: AbstractButton {
                id: tile
                required property var modelData
                objectName: "addRow_" + modelData.label
                readonly property color tint: Theme[modelData.colorName]
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                implicitHeight: tileColumn.implicitHeight + 24
                hoverEnabled: true
                Accessible.name: modelData.help
                readonly property string help: modelData.help
                HVToolTip {
                    text: tile.help
                    visible: tile.hovered
                    delay: 600
                }
                onClicked: if (root.viewModel) root.viewModel.addRowOfType(modelData.type)
                background: Rectangle {
                    radius: 8
                    color: Theme.alpha(tile.tint, 0.07)
                    border.width: 0.5
                    border.color: Theme.alpha(tile.tint, 0.15)
                }
                contentItem: Item {
                    Column {
                        id: tileColumn
                        anchors.centerIn: parent
                        spacing: 4
                        HVIcon {
                            anchors.horizontalCenter: parent.horizontalCenter
                            name: tile.modelData.symbol
                            size: 13
                            color: tile.tint
                        }
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: tile.modelData.label
                            font: Theme.font(10, Font.Medium)
                            color: Theme.secondaryLabel
                        }
                    }
                }
            }
        }
    }
}
