import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Shell

// The icon chooser: a search field, a grid of the built-in symbols and a
// footer with the choice and the count. The caller owns the selection and
// updates it on `picked`.
ColumnLayout {
    id: root
    property string selectedSymbol
    signal picked(string name)

    spacing: 0
    // A choice set from outside (the editor loading its item) comes into view.
    onSelectedSymbolChanged: Qt.callLater(grid.revealSelection, false)

    SymbolPickerModel {
        id: symbols
    }

    // Search field.
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: searchRow.implicitHeight + 12
        radius: 8
        color: Theme.ultraThinMaterial
        border.width: 0.5
        border.color: Theme.alpha(Theme.label, 0.08)
        RowLayout {
            id: searchRow
            anchors.fill: parent
            anchors.leftMargin: 8
            anchors.rightMargin: 8
            anchors.topMargin: 6
            anchors.bottomMargin: 6
            spacing: 4
            HVIcon {
                name: "magnifyingglass"
                size: 12
                color: Theme.tertiaryLabel
            }
            TextInput {
                id: search
                objectName: "symbolSearch"
                Layout.fillWidth: true
                text: symbols.searchText
                onTextEdited: symbols.searchText = text
                font: Theme.hvBody
                color: Theme.label
                selectByMouse: true
                clip: true
                Text {
                    anchors.fill: parent
                    visible: search.text === ""
                    text: "Search symbols..."
                    font: search.font
                    color: Theme.tertiaryLabel
                }
            }
            HVIconButton {
                objectName: "clearSearch"
                visible: symbols.searchText !== ""
                symbol: "xmark.circle.fill"
                symbolSize: 11
                symbolColor: Theme.tertiaryLabel
                implicitWidth: 16
                implicitHeight: 16
                onActivated: symbols.searchText = ""
            }
        }
    }

    // Grid.
    GridView {
        id: grid
        objectName: "symbolGrid"
        Layout.fillWidth: true
        Layout.preferredHeight: 180
        Layout.topMargin: 0
        clip: true
        model: symbols
        leftMargin: 8
        rightMargin: 8
        topMargin: 8
        readonly property int columns: Math.max(1, Math.floor((width - 16 + 4) / (36 + 4)))
        cellWidth: (width - 16) / columns
        cellHeight: 38
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        // One tooltip for the grid, moved to the cell under the pointer.
        property Item hoveredCell: null
        HVToolTip {
            objectName: "symbolToolTip"
            parent: grid.hoveredCell ?? grid
            visible: grid.hoveredCell !== null
            delay: 600
            text: grid.hoveredCell ? grid.hoveredCell.symbolName : ""
        }
        // Opens with the current choice in view, scrolled by whole rows so no
        // row is cut under the search field. The width (and so the columns)
        // may arrive after completion: the choice is placed again then.
        readonly property int rowCount: Math.ceil(count / columns)
        // Room after the last row so that the end, too, lies on a whole row.
        bottomMargin: {
            const overflow = rowCount * cellHeight + 16 - height
            return overflow > 0 ? 8 + (cellHeight - overflow % cellHeight) % cellHeight : 8
        }
        // `fromTop`: place it as a fresh grid would (on opening, after a new
        // layout); otherwise scroll no more than needed.
        function revealSelection(fromTop) {
            const index = symbols.indexOf(root.selectedSymbol)
            if (index < 0 || width <= 0 || height <= 0)
                return
            // Lay the cells out for the current width before scrolling them.
            forceLayout()
            const wholeRows = Math.max(1, Math.floor((height - 16 + 4) / cellHeight))
            const row = Math.floor(index / columns)
            // Positions count from originY, which moves when the cells are laid out anew.
            let firstRow = fromTop ? 0 : Math.round((contentY - originY + topMargin) / cellHeight)
            if (row < firstRow)
                firstRow = row
            else if (row > firstRow + wholeRows - 1)
                firstRow = row - wholeRows + 1
            firstRow = Math.max(0, Math.min(rowCount - wholeRows, firstRow))
            contentY = originY + firstRow * cellHeight - topMargin
        }
        Component.onCompleted: Qt.callLater(revealSelection, true)
        onColumnsChanged: Qt.callLater(revealSelection, true)

        delegate: Item {
            id: cell
            required property string name
            required property var aliases
            // A stored name that another name's glyph stands for still shows as chosen.
            readonly property bool selected: aliases.indexOf(root.selectedSymbol) >= 0
            width: grid.cellWidth
            height: grid.cellHeight
            AbstractButton {
                readonly property string symbolName: cell.name
                anchors.centerIn: parent
                width: 34
                height: 34
                hoverEnabled: true
                onClicked: root.picked(cell.name)
                onHoveredChanged: {
                    if (hovered)
                        grid.hoveredCell = this
                    else if (grid.hoveredCell === this)
                        grid.hoveredCell = null
                }
                background: Rectangle {
                    radius: 6
                    color: cell.selected ? Theme.alpha(Theme.hvPrimary, 0.15)
                         : parent.hovered ? Theme.overlay(0.06) : "transparent"
                    border.width: 1
                    border.color: cell.selected ? Theme.alpha(Theme.hvPrimary, 0.3) : "transparent"
                }
                contentItem: HVIcon {
                    name: cell.name
                    size: 14
                    color: cell.selected ? Theme.hvPrimary : Theme.label
                }
            }
        }
    }

    // Footer.
    RowLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 8
        Layout.rightMargin: 8
        Layout.topMargin: 4
        Layout.bottomMargin: 4
        spacing: 4
        HVIcon {
            name: symbols.footerSymbol(root.selectedSymbol)
            size: 14
            color: Theme.hvPrimary
        }
        Text {
            objectName: "footerName"
            text: symbols.footerSymbol(root.selectedSymbol)
            textFormat: Text.PlainText
            font: Theme.hvCaption
            color: Theme.secondaryLabel
        }
        Item { Layout.fillWidth: true }
        Text {
            objectName: "symbolCount"
            text: symbols.countText
            font: Theme.hvCaption
            color: Theme.tertiaryLabel
        }
    }
}
