import QtQuick
import QtQuick.Controls
import Pellory.Design

// The builder's side panel: the catalogue entries that pass the search and
// the size and category filters, grouped by category. A tap appends a card;
// a drag onto the canvas inserts one where it is dropped.
Rectangle {
    id: root
    property var viewModel: null
    readonly property bool ready: viewModel !== null && viewModel !== undefined

    implicitWidth: 280
    color: Theme.ultraThinMaterial

    component Chip: AbstractButton {
        id: chip
        property string label
        property string symbol
        property bool selected: false
        property color idleFill: "transparent"
        implicitWidth: chipRow.implicitWidth + 16
        implicitHeight: chipRow.implicitHeight + 6
        hoverEnabled: true
        Accessible.name: label
        background: Rectangle {
            radius: height / 2
            color: chip.selected ? Theme.alpha(Theme.hvPrimary, 0.15) : chip.idleFill
        }
        contentItem: Item {
            Row {
                id: chipRow
                anchors.centerIn: parent
                spacing: 3
                HVIcon {
                    visible: chip.symbol !== ""
                    anchors.verticalCenter: parent.verticalCenter
                    name: chip.symbol
                    size: 9
                    color: chip.selected ? Theme.hvPrimary : Theme.secondaryLabel
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: chip.label
                    textFormat: Text.PlainText
                    font: Theme.font(chip.symbol !== "" ? 10 : 11, Font.Medium)
                    color: chip.selected ? Theme.hvPrimary : Theme.secondaryLabel
                }
            }
        }
    }

    Column {
        id: header
        width: parent.width
        topPadding: 12
        bottomPadding: 12
        spacing: 8

        Row {
            x: 12
            width: parent.width - 24
            spacing: 6
            HVIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "plus.rectangle.on.rectangle"
                color: Theme.hvPrimary
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 22 - countPill.width - 2 * parent.spacing
                text: "Components"
                font: Theme.hvHeadline
                color: Theme.label
            }
            Rectangle {
                id: countPill
                anchors.verticalCenter: parent.verticalCenter
                width: countText.implicitWidth + 16
                height: countText.implicitHeight + 4
                radius: height / 2
                color: Theme.alpha(Theme.secondaryLabel, 0.1)
                Text {
                    id: countText
                    objectName: "paletteCount"
                    anchors.centerIn: parent
                    text: root.ready ? String(root.viewModel.filteredCount) : "0"
                    font: Theme.font(Theme.hvCaption.pixelSize, Font.DemiBold)
                    color: Theme.secondaryLabel
                }
            }
        }

        Rectangle {
            x: 12
            width: parent.width - 24
            height: searchRow.implicitHeight + 8
            radius: 8
            color: Theme.alpha(Theme.secondaryLabel, 0.08)
            Row {
                id: searchRow
                x: 8
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 16
                spacing: 4
                HVIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "magnifyingglass"
                    size: 12
                    color: Theme.tertiaryLabel
                }
                TextField {
                    id: searchField
                    objectName: "paletteSearch"
                    width: parent.width - 16 - (clearSearch.visible ? 16 : 0) - 2 * parent.spacing
                    anchors.verticalCenter: parent.verticalCenter
                    padding: 0
                    placeholderText: "Search components..."
                    placeholderTextColor: Theme.tertiaryLabel
                    font: Theme.hvBody
                    color: Theme.label
                    background: null
                    text: root.ready ? root.viewModel.searchText : ""
                    onTextEdited: if (root.ready) root.viewModel.searchText = text
                }
                AbstractButton {
                    id: clearSearch
                    objectName: "paletteClearSearch"
                    visible: root.ready && root.viewModel.searchText !== ""
                    width: 16
                    height: 16
                    anchors.verticalCenter: parent.verticalCenter
                    Accessible.name: "Clear search"
                    onClicked: if (root.ready) root.viewModel.searchText = ""
                    background: Item {}
                    contentItem: HVIcon {
                        name: "xmark.circle.fill"
                        size: 12
                        color: Theme.tertiaryLabel
                    }
                }
            }
        }
    }

    HVDivider {
        id: topDivider
        anchors.top: header.bottom
        width: parent.width
        strength: 0.2
    }

    Column {
        id: filters
        anchors.top: topDivider.bottom
        width: parent.width
        topPadding: 8
        bottomPadding: 8
        spacing: 4

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 4
            Repeater {
                model: root.ready ? root.viewModel.sizeChips : []
                delegate: Chip {
                    required property var modelData
                    objectName: "sizeChip_" + modelData.label
                    label: modelData.label
                    selected: modelData.selected
                    onClicked: if (root.ready) root.viewModel.chooseSize(modelData.size)
                }
            }
        }
        Flickable {
            objectName: "categoryChips"
            width: parent.width
            height: categoryRow.height
            contentWidth: categoryRow.width + 24
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            Row {
                id: categoryRow
                x: 12
                spacing: 4
                Repeater {
                    model: root.ready ? root.viewModel.categoryChips : []
                    delegate: Chip {
                        required property var modelData
                        objectName: "categoryChip_" + (modelData.category === "" ? "All" : modelData.category)
                        label: modelData.title
                        symbol: modelData.icon
                        selected: modelData.selected
                        idleFill: Theme.alpha(Theme.secondaryLabel, 0.08)
                        onClicked: if (root.ready) root.viewModel.chooseCategory(modelData.category)
                    }
                }
            }
        }
    }

    HVDivider {
        id: bottomDivider
        anchors.top: filters.bottom
        width: parent.width
        strength: 0.2
    }

    Flickable {
        id: list
        objectName: "paletteList"
        anchors.top: bottomDivider.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentWidth: width
        contentHeight: sections.height + 24
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        Column {
            id: sections
            width: list.width
            spacing: 4
            Repeater {
                model: root.ready ? root.viewModel.paletteSections : []
                delegate: Column {
                    id: section
                    required property var modelData
                    objectName: "paletteSection_" + modelData.category
                    width: sections.width
                    spacing: 4
                    Row {
                        x: 12
                        width: parent.width - 24
                        topPadding: 8
                        spacing: 4
                        HVIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: section.modelData.icon
                            size: 10
                            color: Theme.secondaryLabel
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - 14 - sectionCount.implicitWidth - 2 * parent.spacing
                            text: section.modelData.title
                            textFormat: Text.PlainText
                            font: Theme.font(11, Font.DemiBold)
                            color: Theme.secondaryLabel
                            elide: Text.ElideRight
                        }
                        Text {
                            id: sectionCount
                            anchors.verticalCenter: parent.verticalCenter
                            text: String(section.modelData.count)
                            font: Theme.font(10)
                            color: Theme.tertiaryLabel
                        }
                    }
                    Repeater {
                        model: section.modelData.entries
                        delegate: PaletteComponentRow {
                            required property var modelData
                            objectName: "paletteRow_" + modelData.id
                            width: section.width
                            metadata: modelData
                            onAdd: if (root.ready) root.viewModel.addComponentById(modelData.id)
                        }
                    }
                }
            }
        }
    }
}
