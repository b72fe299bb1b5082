import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Vault

// The one-line summary over the hub's tabs: counts, today's note, top tag,
// folders and "Rescan"; it scrolls sideways when narrow.
Rectangle {
    id: root
    property ObsidianHubViewModel viewModel

    function toneColor(tone) {
        switch (tone) {
        case "primary": return Theme.hvPrimary
        case "success": return Theme.hvSuccess
        case "purple": return Qt.rgba(0.5, 0.3, 0.8, 1)
        case "label": return Theme.label
        default: return Theme.secondaryLabel
        }
    }

    implicitHeight: 50
    color: Theme.alpha(Theme.label, 0.02)

    Flickable {
        anchors.fill: parent
        contentWidth: strip.implicitWidth
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Row {
            id: strip
            height: parent.height
            spacing: 0
            Repeater {
                model: root.viewModel ? root.viewModel.statTiles : []
                delegate: Item {
                    id: cell
                    required property var modelData
                    readonly property string kind: modelData.kind
                    height: strip.height
                    width: kind === "divider" ? 1 : kind === "rescan" ? rescan.implicitWidth : tile.implicitWidth

                    Rectangle {
                        visible: cell.kind === "divider"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 1
                        height: 28
                        color: Theme.alpha(Theme.label, 0.15)
                    }
                    Item {
                        id: tile
                        objectName: "statTile"
                        visible: cell.kind === "tile" || cell.kind === "today"
                        anchors.verticalCenter: parent.verticalCenter
                        implicitWidth: Math.max(cell.modelData.minWidth ?? 90, tileRow.implicitWidth + 24)
                        implicitHeight: tileRow.implicitHeight
                        Row {
                            id: tileRow
                            x: 12
                            spacing: 7
                            HVIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                name: cell.modelData.icon ?? ""
                                size: 11
                                color: Theme.alpha(root.toneColor(cell.modelData.tone), cell.kind === "today" ? 0.8 : 0.7)
                            }
                            Column {
                                spacing: 0
                                Text {
                                    objectName: "tileValue"
                                    text: cell.modelData.value ?? ""
                                    textFormat: Text.PlainText
                                    font: Theme.font(15, Font.DemiBold)
                                    color: Theme.label
                                }
                                Text {
                                    objectName: "tileLabel"
                                    text: cell.modelData.label ?? ""
                                    textFormat: Text.PlainText
                                    font: Theme.font(10)
                                    color: Theme.secondaryLabel
                                }
                            }
                        }
                    }
                    AbstractButton {
                        id: rescan
                        objectName: "rescanButton"
                        visible: cell.kind === "rescan"
                        anchors.verticalCenter: parent.verticalCenter
                        implicitWidth: rescanRow.implicitWidth + 24
                        implicitHeight: 30
                        hoverEnabled: true
                        onClicked: root.viewModel.rescanVault()
                        HVToolTip { visible: rescan.hovered; text: "Re-index the vault in Marrowby" }
                        background: Item {}
                        contentItem: Item {
                            Row {
                                id: rescanRow
                                anchors.centerIn: parent
                                spacing: 5
                                HVIcon {
                                    name: "arrow.clockwise"
                                    size: 11
                                    color: Theme.secondaryLabel
                                    anchors.verticalCenter: parent.verticalCenter
                                }
                                Text {
                                    text: "Rescan"
                                    textFormat: Text.PlainText
                                    font: Theme.font(11)
                                    color: Theme.secondaryLabel
                                    anchors.verticalCenter: parent.verticalCenter
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
