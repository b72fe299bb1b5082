import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Agents

// The workshop's gallery tab: the template count, search, tier chips and the
// card grid; a chosen card or "Create from Scratch" opens the agent form.
Item {
    id: root
    TierColors { id: tierColors }
    required property AgentWorkshopViewModel viewModel

    readonly property var chips: [
        {title: "All", tier: "", color: "primary"},
        {title: "Bundled", tier: "bundled", color: "orange"},
        {title: "Frontier", tier: "frontier", color: "purple"},
        {title: "Smart", tier: "smart", color: "blue"},
        {title: "Balanced", tier: "balanced", color: "green"},
        {title: "Fast", tier: "fast", color: "gray"}
    ]

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            HVSectionHeader {
                objectName: "galleryHeader"
                Layout.fillWidth: true
                title: "Template Gallery"
                subtitle: root.viewModel.galleryCount + " templates"
            }
            HVButton {
                objectName: "createFromScratch"
                Layout.rightMargin: 16
                title: "Create from Scratch"
                iconName: "plus"
                variant: "primary"
                onActivated: root.viewModel.deployTemplateWithId("")
            }
        }
        HVDivider { Layout.fillWidth: true; strength: 0.15 }

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 8
            Layout.bottomMargin: 8
            spacing: 8
            Rectangle {
                Layout.preferredWidth: 250
                implicitHeight: searchRow.implicitHeight + 8
                radius: 8
                color: Theme.alpha(Theme.label, 0.05)
                RowLayout {
                    id: searchRow
                    anchors.fill: parent
                    anchors.leftMargin: 8
                    anchors.rightMargin: 8
                    spacing: 4
                    HVIcon { name: "magnifyingglass"; size: 12; color: Theme.tertiaryLabel }
                    TextField {
                        objectName: "gallerySearch"
                        Layout.fillWidth: true
                        placeholderText: "Search templates..."
                        font: Theme.hvBody
                        color: Theme.label
                        background: null
                        padding: 0
                        text: root.viewModel.gallerySearchText
                        onTextEdited: root.viewModel.gallerySearchText = text
                    }
                }
            }
            Repeater {
                model: root.chips
                AbstractButton {
                    id: chip
                    required property var modelData
                    objectName: "tierChip-" + modelData.title
                    readonly property bool isSelected: root.viewModel.tierFilter === modelData.tier
                    readonly property color chipColor: tierColors.color(modelData.color)
                    padding: 0
                    implicitWidth: chipText.implicitWidth + 16
                    implicitHeight: chipText.implicitHeight + 8
                    onClicked: root.viewModel.tierFilter = modelData.tier
                    background: Rectangle {
                        radius: 6
                        color: chip.isSelected ? Theme.alpha(chip.chipColor, 0.15) : Theme.alpha(Theme.label, 0.04)
                        border.width: 1
                        border.color: chip.isSelected ? Theme.alpha(chip.chipColor, 0.5) : "transparent"
                    }
                    contentItem: Text {
                        id: chipText
                        text: chip.modelData.title
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font: Theme.font(10, chip.isSelected ? Font.DemiBold : Font.Normal)
                        color: chip.isSelected ? chip.chipColor : Theme.secondaryLabel
                    }
                }
            }
            Item { Layout.fillWidth: true }
        }
        HVDivider { Layout.fillWidth: true; strength: 0.08 }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            HVLoadingState {
                objectName: "galleryLoading"
                anchors.centerIn: parent
                width: Math.min(parent.width, 480)
                visible: root.viewModel.isLoadingTemplates
                rows: 4
            }
            ScrollView {
                id: scroller
                objectName: "galleryGrid"
                anchors.fill: parent
                visible: !root.viewModel.isLoadingTemplates && root.viewModel.filteredGalleryList.length > 0
                ScrollBar.vertical.policy: ScrollBar.AsNeeded
                contentWidth: availableWidth
                GridLayout {
                    id: grid
                    readonly property int columnsFit: Math.max(1, Math.floor((scroller.availableWidth - 32 + 12) / (200 + 12)))
                    x: 16
                    y: 16
                    width: scroller.availableWidth - 32
                    columns: columnsFit
                    columnSpacing: 12
                    rowSpacing: 12
                    Repeater {
                        model: root.viewModel.filteredGalleryList
                        TemplateCardView {
                            required property var modelData
                            objectName: "templateCard-" + modelData.id
                            Layout.fillWidth: true
                            Layout.maximumWidth: 260
                            Layout.preferredWidth: 200
                            entry: modelData
                            onSelected: root.viewModel.deployTemplateWithId(modelData.id)
                        }
                    }
                }
                // Room for the bottom inset of the grid.
                Item { y: grid.y + grid.height; width: 1; height: 16 }
            }
            ColumnLayout {
                anchors.centerIn: parent
                width: Math.min(parent.width, 420)
                visible: !root.viewModel.isLoadingTemplates && root.viewModel.filteredGalleryList.length === 0
                spacing: 8
                HVEmptyState {
                    objectName: "galleryEmpty"
                    Layout.fillWidth: true
                    Layout.preferredHeight: implicitHeight
                    iconName: root.viewModel.galleryCount === 0 ? "doc.badge.plus" : "magnifyingglass"
                    title: root.viewModel.galleryCount === 0 ? "No Templates Available" : "No Matches"
                    subtitle: root.viewModel.galleryCount === 0 ? "Templates will appear here when the engine is running."
                                                                : "Try a different search term or filter."
                }
                HVButton {
                    objectName: "clearFilters"
                    Layout.alignment: Qt.AlignHCenter
                    visible: root.viewModel.galleryCount > 0
                    title: "Clear Filters"
                    iconName: "xmark.circle"
                    variant: "ghost"
                    onActivated: root.viewModel.clearFilters()
                }
            }
        }
    }
}
