import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design

// The built-in catalogue: search, category chips, sort, and the selected entry.
Item {
    id: root
    required property var manager
    required property var screenModel
    property string itemToInstall: ""

    readonly property var selectedItem: root.screenModel.registryItem(root.screenModel.selectedItemId)
    function openDetails() { detailPopup.open() }
    function installed(id) { root.manager.servers; return root.manager.isInstalled(id) }
    function beginInstall(id) {
        root.itemToInstall = id
        installPopup.present(root.screenModel.installSheet(id))
    }

    component Chip: AbstractButton {
        id: chip
        property string label
        property string symbol
        property color tint
        property bool selected
        implicitWidth: chipRow.implicitWidth + 16
        implicitHeight: chipRow.implicitHeight + 8
        background: Rectangle {
            radius: height / 2
            color: chip.selected ? Theme.alpha(chip.tint, 0.2) : Theme.overlay(0.06)
            border.width: 1
            border.color: chip.selected ? Theme.alpha(chip.tint, 0.4) : "transparent"
        }
        contentItem: Item {
            Row {
                id: chipRow
                anchors.centerIn: parent
                spacing: 4
                HVIcon { name: chip.symbol; size: 10; color: chip.selected ? chip.tint : Theme.secondaryLabel; anchors.verticalCenter: parent.verticalCenter }
                Text { text: chip.label; font: Theme.font(11, Font.Medium); color: chip.selected ? chip.tint : Theme.secondaryLabel }
            }
        }
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0
        Rectangle {
            Layout.preferredWidth: 300
            Layout.minimumWidth: 220
            Layout.maximumWidth: 320
            Layout.fillHeight: true
            color: Theme.ultraThinMaterial
            ColumnLayout {
                anchors.fill: parent
                spacing: 0
                RowLayout {
                    Layout.fillWidth: true
                    Layout.margins: 8
                    spacing: 6
                    HVIcon { name: "magnifyingglass"; size: 12; color: Theme.secondaryLabel }
                    TextField {
                        objectName: "searchField"
                        Layout.fillWidth: true
                        background: Item {}
                        font: Theme.hvBody
                        color: Theme.label
                        placeholderTextColor: Theme.tertiaryLabel
                        placeholderText: "Search " + root.screenModel.catalogueCount + " servers..."
                        text: root.screenModel.searchText
                        onTextEdited: root.screenModel.searchText = text
                    }
                    HVPopupChoice {
                        objectName: "sortChoice"
                        Layout.preferredWidth: 86
                        model: root.screenModel.sortModes.map(mode => mode.label)
                        currentIndex: root.screenModel.sortIndex
                        onActivated: index => root.screenModel.sortIndex = index
                    }
                }
                HVDivider { Layout.fillWidth: true }
                Flickable {
                    Layout.fillWidth: true
                    Layout.preferredHeight: chips.implicitHeight + 12
                    contentWidth: chips.implicitWidth + 16
                    flickableDirection: Flickable.HorizontalFlick
                    clip: true
                    Row {
                        id: chips
                        x: 8
                        y: 6
                        spacing: 6
                        Chip {
                            objectName: "chipAll"
                            label: "All"
                            symbol: "square.grid.2x2"
                            tint: Theme.secondaryLabel
                            selected: root.screenModel.selectedCategory === ""
                            onClicked: root.screenModel.toggleCategory("")
                        }
                        Repeater {
                            model: root.screenModel.categories
                            Chip {
                                required property var modelData
                                objectName: "chip" + modelData.label
                                label: modelData.label
                                symbol: modelData.icon
                                tint: modelData.color.startsWith("hv") ? Theme[modelData.color] : modelData.color
                                selected: root.screenModel.selectedCategory === modelData.label
                                onClicked: root.screenModel.toggleCategory(modelData.label)
                            }
                        }
                    }
                }
                HVDivider { Layout.fillWidth: true }
                ListView {
                    objectName: "registryList"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    model: root.screenModel.registryItems
                    ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
                    delegate: Column {
                        id: entry
                        required property var modelData
                        width: ListView.view.width
                        Rectangle {
                            width: parent.width
                            height: 46
                            color: root.screenModel.selectedItemId === entry.modelData.id ? Theme.alpha(Theme.hvPrimary, 0.12) : "transparent"
                            MouseArea { anchors.fill: parent; onClicked: root.screenModel.selectedItemId = entry.modelData.id }
                            RowLayout {
                                anchors.fill: parent
                                anchors.leftMargin: 10
                                anchors.rightMargin: 10
                                spacing: 8
                                CategoryTile { icon: entry.modelData.categoryIcon; colorName: entry.modelData.categoryColor }
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 1
                                    Row {
                                        spacing: 4
                                        Text { text: entry.modelData.name; textFormat: Text.PlainText; font: Theme.hvBody; color: Theme.label }
                                        HVIcon { visible: entry.modelData.verified; name: "checkmark.seal.fill"; size: 10; color: Theme.hvPrimary; anchors.verticalCenter: parent.verticalCenter }
                                        HVIcon { visible: root.installed(entry.modelData.id); name: "checkmark.circle.fill"; size: 9; color: Theme.hvSuccess; anchors.verticalCenter: parent.verticalCenter }
                                    }
                                    Text {
                                        Layout.fillWidth: true
                                        elide: Text.ElideRight
                                        text: entry.modelData.publisher + " \u00b7 " + entry.modelData.category
                                        font: Theme.hvCaption
                                        color: Theme.tertiaryLabel
                                    }
                                }
                            }
                        }
                        HVDivider { width: parent.width; strength: 0.04 }
                    }
                }
            }
        }
        HVDivider { vertical: true; Layout.fillHeight: true }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            ColumnLayout {
                anchors.centerIn: parent
                visible: root.selectedItem.id === undefined
                spacing: 8
                HVIcon { Layout.alignment: Qt.AlignHCenter; name: "magnifyingglass"; size: 36; color: Theme.tertiaryLabel }
                Text { Layout.alignment: Qt.AlignHCenter; text: "Select a server to see details"; font: Theme.hvBody; color: Theme.secondaryLabel }
                Text { Layout.alignment: Qt.AlignHCenter; text: root.screenModel.catalogueCount + " servers available"; font: Theme.hvCaption; color: Theme.tertiaryLabel }
            }
            Loader {
                anchors.fill: parent
                active: root.selectedItem.id !== undefined
                sourceComponent: RegistryDetailView {
                    item: root.selectedItem
                    isInstalled: root.installed(root.selectedItem.id)
                    onInstall: root.beginInstall(root.selectedItem.id)
                    onViewDetails: detailPopup.open()
                }
            }
        }
    }

    SheetPopup {
        id: installPopup
        objectName: "installSheet"
        screenModel: root.screenModel
        sheet: MCPInstallSheet { sheet: installPopup.sheetModel; onDismissed: installPopup.close() }
    }

    Popup {
        id: detailPopup
        objectName: "detailSheet"
        modal: true
        padding: 0
        anchors.centerIn: Overlay.overlay
        background: Item {}
        contentItem: Loader {
            active: detailPopup.visible && root.selectedItem.id !== undefined
            sourceComponent: MCPRegistryItemDetailView {
                item: root.selectedItem
                isInstalled: root.installed(root.selectedItem.id)
                screenModel: root.screenModel
                onDismissed: detailPopup.close()
                onInstallRequested: {
                    const id = root.selectedItem.id
                    detailPopup.close()
                    root.beginInstall(id)
                }
            }
        }
    }
}
