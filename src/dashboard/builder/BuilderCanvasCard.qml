import QtQuick
import QtQuick.Controls
import Pellory.Design
import Pellory.State
import Pellory.Dashboard

// One card on the builder canvas: a header with the drag handle, size badge,
// name and remove button over the live card. A click on the card selects it;
// the whole card drags as "canvas:<id>" and takes drops before itself.
Item {
    id: root
    property var viewModel: null
    property var item: ({})
    property real cardWidth: 100
    readonly property string dragPayload: "canvas:" + item.id
    readonly property bool selected: viewModel !== null && viewModel.selectedItemId === item.id
    readonly property bool isDropTarget: viewModel !== null && viewModel.dropTargetIndex === item.flatIndex

    // The card's own height, and the height its row gives it.
    readonly property real naturalHeight: header.height + Math.max(item.minHeight, host.contentImplicitHeight)
    property real rowHeight: naturalHeight

    width: cardWidth
    height: Math.max(naturalHeight, rowHeight)

    Drag.active: dragHandler.active
    Drag.dragType: Drag.Automatic
    Drag.supportedActions: Qt.CopyAction | Qt.MoveAction
    Drag.keys: ["text/plain"]
    Drag.mimeData: ({"text/plain": root.dragPayload})
    DragHandler {
        id: dragHandler
        target: null
    }

    HVGlassCard {
        anchors.fill: parent
        cornerRadius: 12
        shadowRadius: 8
    }

    Column {
        anchors.fill: parent
        spacing: 0

        Item {
            id: header
            objectName: "cardHeader"
            width: parent.width
            height: headerRow.implicitHeight + 8
            clip: true
            // Only the card's top corners are round: the fill runs on below the clip.
            Rectangle {
                width: parent.width
                height: parent.height + 12
                radius: 12
                color: Theme.alpha(Theme.secondaryLabel, 0.05)
            }
            Row {
                id: headerRow
                x: 8
                y: 4
                width: parent.width - 16
                spacing: 4
                HVIcon {
                    width: 14
                    height: 14
                    anchors.verticalCenter: parent.verticalCenter
                    name: "line.3.horizontal"
                    size: 10
                    color: Theme.secondaryLabel
                }
                Rectangle {
                    objectName: "sizeBadge"
                    visible: root.item.hasMetadata === true
                    width: 14
                    height: 14
                    radius: 7
                    anchors.verticalCenter: parent.verticalCenter
                    readonly property color tint: root.item.sizeColor ? Theme[root.item.sizeColor] : Theme.hvPrimary
                    color: Theme.alpha(tint, 0.15)
                    Text {
                        anchors.centerIn: parent
                        text: root.item.sizeLetter ? root.item.sizeLetter : ""
                        font: Theme.monoFont(8, Font.Bold)
                        color: parent.tint
                    }
                }
                Text {
                    objectName: "cardName"
                    visible: root.item.hasMetadata === true
                    width: Math.max(0, headerRow.width - 14 - 14 - 16 - 3 * headerRow.spacing)
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.item.displayName ? root.item.displayName : ""
                    textFormat: Text.PlainText
                    font: Theme.font(10, Font.Medium)
                    color: Theme.secondaryLabel
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }
            AbstractButton {
                id: removeButton
                objectName: "removeButton"
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                width: 16
                height: 16
                hoverEnabled: true
                Accessible.name: "Remove"
                onClicked: if (root.viewModel) root.viewModel.removeItem(root.item.id)
                background: Item {}
                contentItem: HVIcon {
                    name: "xmark.circle.fill"
                    size: 12
                    color: removeButton.hovered ? Theme.secondaryLabel : Theme.tertiaryLabel
                }
            }
        }

        Item {
            id: preview
            objectName: "cardPreview"
            width: parent.width
            // An unknown component has no size: its placeholder gets the grid's 72.
            height: root.height - header.height
            clip: true
            CardHost {
                id: host
                anchors.fill: parent
                componentId: root.item.componentId
                connectionId: root.item.connectionId
                config: root.item.config
            }
            TapHandler {
                onTapped: if (root.viewModel) root.viewModel.toggleSelection(root.item.id)
            }
        }
    }

    Rectangle {
        objectName: "cardBorder"
        anchors.fill: parent
        radius: 12
        color: "transparent"
        border.width: 1.5
        border.color: root.isDropTarget ? Theme.hvPrimary
                      : root.selected ? Theme.alpha(Theme.hvPrimary, 0.55) : "transparent"
        Behavior on border.color {
            ColorAnimation { duration: AppStyle.springSnappyResponse * 1000; easing.type: Easing.OutCubic }
        }
    }
    Rectangle {
        objectName: "insertionMarker"
        visible: root.isDropTarget
        x: 0
        y: 6
        width: 3
        height: Math.max(0, root.height - 12)
        radius: 2
        color: Theme.hvPrimary
    }

    BuilderDropZone {
        anchors.fill: parent
        viewModel: root.viewModel
        insertIndex: root.item.flatIndex
    }
}
