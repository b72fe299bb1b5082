import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design

// The Drive screen's toolbar: the section title (the folder path in My
// Drive), search, list or grid, sort and type menus, and the section's own
// buttons (new folder and upload in My Drive, Empty Bin in the Bin).
Rectangle {
    id: root
    required property var vm
    signal emptyBinRequested()
    signal uploadRequested()
    readonly property bool inMyDrive: vm.selectedSection === "My Drive"
    readonly property bool filtered: vm.typeFilter !== "All types"

    implicitHeight: 44
    color: Theme.ultraThinMaterial

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 14
        anchors.rightMargin: 12
        spacing: 8

        Text {
            objectName: "sectionTitle"
            visible: !root.inMyDrive
            text: root.vm.selectedSection
            font: Theme.font(Theme.hvSubheadline.pixelSize, Font.DemiBold)
            color: Theme.label
        }
        Flickable {
            visible: root.inMyDrive
            Layout.fillWidth: true
            implicitHeight: crumbs.implicitHeight
            contentWidth: crumbs.implicitWidth
            clip: true
            DriveBreadcrumbBar {
                id: crumbs
                names: root.vm.breadcrumbs
                onRootChosen: root.vm.goToRoot()
                onFolderChosen: index => root.vm.goToBreadcrumb(index)
            }
        }
        Item { Layout.fillWidth: true; visible: !root.inMyDrive }

        Rectangle {
            implicitWidth: searchRow.implicitWidth + 16
            implicitHeight: 26
            radius: 6
            color: Theme.alpha(Theme.secondaryLabel, 0.10)
            RowLayout {
                id: searchRow
                anchors.fill: parent
                anchors.leftMargin: 8
                anchors.rightMargin: 8
                spacing: 6
                HVIcon { name: "magnifyingglass"; size: 11; color: Theme.tertiaryLabel }
                TextField {
                    objectName: "searchField"
                    Layout.preferredWidth: 150
                    placeholderText: "Search Drive…"
                    text: root.vm.searchText
                    font: Theme.font(12)
                    color: Theme.label
                    placeholderTextColor: Theme.tertiaryLabel
                    background: null
                    padding: 0
                    onTextEdited: root.vm.searchText = text
                }
                HVIconButton {
                    objectName: "clearSearch"
                    visible: root.vm.searchText !== ""
                    symbol: "xmark.circle.fill"
                    symbolColor: Theme.secondaryLabel
                    onActivated: root.vm.clearSearch()
                }
            }
        }
        HVDivider { vertical: true; implicitHeight: 16; strength: 0.30 }

        Repeater {
            model: [["list", "list.bullet"], ["grid", "square.grid.2x2"]]
            delegate: Rectangle {
                required property var modelData
                readonly property bool current: root.vm.viewMode === modelData[0]
                objectName: "mode_" + modelData[0]
                implicitWidth: 24
                implicitHeight: 22
                radius: 5
                color: current ? Theme.alpha(Theme.hvPrimary, 0.10) : "transparent"
                HVIcon { anchors.centerIn: parent; name: modelData[1]; size: 12; color: parent.current ? Theme.hvPrimary : Theme.secondaryLabel }
                TapHandler { onTapped: root.vm.viewMode = modelData[0] }
            }
        }

        DriveMenuButton {
            objectName: "sortMenu"
            symbol: "arrow.up.arrow.down"
            label: root.vm.sortKey
            options: root.vm.sortKeys
            current: root.vm.sortKey
            onChosen: value => root.vm.sortKey = value
        }
        DriveMenuButton {
            objectName: "filterMenu"
            symbol: "line.3.horizontal.decrease"
            label: root.vm.filterLabel
            highlighted: root.filtered
            options: root.vm.typeFilters
            current: root.vm.typeFilter
            onChosen: value => root.vm.typeFilter = value
        }

        HVDivider { vertical: true; implicitHeight: 16; strength: 0.30; visible: root.inMyDrive }
        HVIconButton {
            id: newFolderButton
            objectName: "newFolderButton"
            visible: root.inMyDrive
            symbol: "folder.badge.plus"
            symbolColor: Theme.secondaryLabel
            toolTip: "New folder"
            onActivated: root.vm.showNewFolderField = true

            Popup {
                objectName: "newFolderPopover"
                y: parent.height + 6
                x: parent.width - width
                visible: root.vm.showNewFolderField
                padding: 12
                onClosed: root.vm.showNewFolderField = false
                background: Rectangle { radius: 8; color: Theme.sheetBackground; border.color: Theme.hairline }
                contentItem: RowLayout {
                    spacing: 8
                    TextField {
                        objectName: "newFolderField"
                        Layout.preferredWidth: 180
                        placeholderText: "Folder name"
                        text: root.vm.newFolderName
                        font: Theme.hvBody
                        onTextEdited: root.vm.newFolderName = text
                        onAccepted: root.vm.submitNewFolder()
                        onVisibleChanged: if (visible) forceActiveFocus()
                    }
                    HVButton {
                        objectName: "createFolder"
                        title: "Create"
                        variant: "primary"
                        enabled: root.vm.canCreateFolder
                        onActivated: root.vm.submitNewFolder()
                    }
                }
            }
        }
        HVIconButton {
            objectName: "uploadButton"
            visible: root.inMyDrive
            symbol: "arrow.up.to.line"
            symbolColor: Theme.secondaryLabel
            toolTip: "Upload files"
            onActivated: root.uploadRequested()
        }

        HVDivider { vertical: true; implicitHeight: 16; strength: 0.30; visible: root.vm.showEmptyBin }
        Text {
            objectName: "emptyBinButton"
            visible: root.vm.showEmptyBin
            text: "Empty Bin"
            font: Theme.font(12, Font.Medium)
            color: Theme.hvDanger
            TapHandler { onTapped: root.emptyBinRequested() }
        }
    }
}
