import QtQuick
import QtQuick.Controls
import Pellory.Design
import Pellory.State
import Pellory.Dashboard

// The editing surface of the builder: the edited layout on the same grid as
// the read-only dashboard, each card with its header; an append area and the
// row shortcuts below; the empty state when there are no cards. Every change
// goes through the view model.
Rectangle {
    id: root
    property var viewModel: null
    property int totalColumns: 12
    property real columnSpacing: 8
    readonly property var items: viewModel ? viewModel.items : []
    readonly property var rows: {
        LayoutGrid.catalogueRevision
        return LayoutGrid.rows(items, totalColumns)
    }
    readonly property bool isEmpty: items.length === 0
    // Cards glide to their new places when cards come, go or move, but not
    // when the canvas is resized.
    readonly property string itemIds: items.map(item => item.id).join(",")
    property bool animateMoves: false
    property string shownIds: ""
    onItemIdsChanged: {
        // Not when a layout first appears: the canvas is still finding its size then.
        if (shownIds !== "" && itemIds !== "") {
            animateMoves = true
            settle.restart()
        }
        shownIds = itemIds
    }
    Timer {
        id: settle
        interval: AppStyle.springStandardResponse * 1000 + 50
        onTriggered: root.animateMoves = false
    }
    Transition {
        id: glide
        NumberAnimation {
            properties: "x"
            duration: AppStyle.springStandardResponse * 1000
            easing.type: Easing.OutBack
            easing.overshoot: 1 - AppStyle.springStandardDamping
        }
    }

    color: Theme.alpha(Theme.secondaryLabel, 0.03)
    clip: true

    Flickable {
        id: scroller
        anchors.fill: parent
        contentWidth: width
        contentHeight: root.isEmpty ? height : grid.height + 48
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        BuilderEmptyState {
            objectName: "builderEmptyState"
            visible: root.isEmpty
            width: scroller.width
            height: scroller.height
            viewModel: root.viewModel
        }

        Column {
            id: grid
            objectName: "canvasGrid"
            visible: !root.isEmpty
            x: 24
            y: 24
            width: Math.max(0, scroller.width - 48)
            spacing: root.columnSpacing

            Repeater {
                model: root.isEmpty ? [] : root.rows
                delegate: Row {
                    id: canvasRow
                    required property var modelData
                    spacing: root.columnSpacing
                    // The cards of a row share the height of the tallest.
                    readonly property real rowHeight: {
                        let tallest = 0
                        for (let i = 0; i < children.length; ++i) {
                            const natural = children[i].naturalHeight
                            if (natural !== undefined)
                                tallest = Math.max(tallest, natural)
                        }
                        return tallest
                    }
                    move: root.animateMoves ? glide : null
                    Repeater {
                        model: canvasRow.modelData
                        delegate: BuilderCanvasCard {
                            required property var modelData
                            objectName: "canvasCard_" + modelData.flatIndex
                            viewModel: root.viewModel
                            item: modelData
                            cardWidth: LayoutGrid.cardWidth(scroller.width, root.totalColumns, root.columnSpacing, modelData.span)
                            rowHeight: canvasRow.rowHeight
                        }
                    }
                }
            }

            Rectangle {
                id: appendZone
                objectName: "appendDropZone"
                readonly property bool targeted: root.viewModel !== null && root.viewModel.dropTargetIndex === root.items.length
                width: parent.width
                height: 56
                radius: 12
                color: targeted ? Theme.alpha(Theme.hvPrimary, 0.08) : Theme.alpha(Theme.secondaryLabel, 0.03)
                Behavior on color {
                    ColorAnimation { duration: AppStyle.springSnappyResponse * 1000 }
                }
                // Dashed until something hovers, then solid.
                Canvas {
                    id: outline
                    anchors.fill: parent
                    readonly property bool targeted: appendZone.targeted
                    readonly property color stroke: targeted ? Theme.alpha(Theme.hvPrimary, 0.5) : Qt.rgba(1, 1, 1, 0.06)
                    onTargetedChanged: requestPaint()
                    onStrokeChanged: requestPaint()
                    onWidthChanged: requestPaint()
                    onPaint: {
                        const ctx = getContext("2d")
                        ctx.reset()
                        ctx.lineWidth = 1.5
                        ctx.strokeStyle = stroke
                        ctx.setLineDash(targeted ? [] : [4, 4])
                        const inset = 0.75
                        ctx.beginPath()
                        ctx.roundedRect(inset, inset, width - 2 * inset, height - 2 * inset, 12, 12)
                        ctx.stroke()
                    }
                }
                Row {
                    anchors.centerIn: parent
                    spacing: 4
                    readonly property color tint: appendZone.targeted ? Theme.hvPrimary : Theme.alpha(Theme.secondaryLabel, 0.4)
                    HVIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "arrow.down.circle"
                        size: 12
                        color: parent.tint
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Drop here to append"
                        font: Theme.font(11, Font.Medium)
                        color: parent.tint
                    }
                }
                BuilderDropZone {
                    anchors.fill: parent
                    viewModel: root.viewModel
                    insertIndex: root.items.length
                }
            }

            AddRowSection {
                objectName: "addRowSection"
                width: parent.width
                topPadding: 16
                viewModel: root.viewModel
            }
        }
    }
}
