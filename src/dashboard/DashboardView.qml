import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Dashboard

// The Dashboard section: the active layout as a grid of cards with the
// header row and the quick-action button, or the builder in edit mode.
Rectangle {
    id: root
    property DashboardScreenModel screenModel: DashboardScreenModel {}
    readonly property bool editing: screenModel.isEditing
    readonly property var builder: screenModel.builder
    readonly property bool paletteShown: editing && builder !== null && builder.showPalette

    color: Theme.hvBackground
    implicitWidth: 1100
    implicitHeight: 760

    Component.onCompleted: screenModel.loadOnAppear()
    Component.onDestruction: screenModel.handleDisappear()

    Shortcut {
        sequences: [StandardKey.Refresh, "Ctrl+R"]
        enabled: !root.editing
        onActivated: root.screenModel.refresh()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            objectName: "editToolbarBar"
            visible: root.editing
            Layout.fillWidth: true
            implicitHeight: toolbar.implicitHeight + 16
            color: Theme.ultraThinMaterial
            // Built the first time the dashboard is edited, then kept.
            // By address: nothing of it is compiled before that.
            Loader {
                id: toolbar
                objectName: "editToolbar"
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                anchors.topMargin: 8
                anchors.bottomMargin: 8
                readonly property bool wanted: root.editing
                onWantedChanged: if (wanted && !item) load()
                Component.onCompleted: if (wanted) load()
                function load() {
                    setSource(Qt.resolvedUrl("EditToolbar.qml"), { screenModel: root.screenModel, builder: root.builder })
                }
                onLoaded: item.builder = Qt.binding(function() { return root.builder })
            }
        }
        HVDivider {
            visible: root.editing
            Layout.fillWidth: true
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0

            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true

                // The builder is built the first time the dashboard is edited
                // (most starts never edit it), then kept. By address: nothing
                // of it is compiled before that.
                Loader {
                    objectName: "builderCanvas"
                    readonly property bool wanted: root.editing
                    anchors.fill: parent
                    visible: wanted
                    onWantedChanged: if (wanted && !item) load()
                    Component.onCompleted: if (wanted) load()
                    function load() {
                        setSource(Qt.resolvedUrl("builder/DashboardBuilderCanvasView.qml"),
                                  { viewModel: root.builder, totalColumns: 12, columnSpacing: 8 })
                    }
                    onLoaded: item.viewModel = Qt.binding(function() { return root.builder })
                }

                ColumnLayout {
                    objectName: "normalContent"
                    anchors.fill: parent
                    visible: !root.editing
                    spacing: 0

                    DashboardHeader {
                        id: header
                        objectName: "dashboardHeader"
                        Layout.fillWidth: true
                        Layout.topMargin: 16
                        Layout.leftMargin: 24
                        Layout.rightMargin: 24
                        screenModel: root.screenModel
                    }

                    Flickable {
                        id: scroller
                        objectName: "cardScroller"
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        clip: true
                        contentWidth: width
                        // Below the last row: room for the floating button and its
                        // margin, so scrolling to the end uncovers every card.
                        contentHeight: grid.y + grid.implicitHeight + fab.buttonHeight + fab.anchors.bottomMargin + 24
                        boundsBehavior: Flickable.DragOverBounds
                        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
                        // Pull-to-refresh: drag the grid down past the threshold and let go.
                        readonly property bool pulledFarEnough: contentY < -64
                        onDragEnded: if (pulledFarEnough) root.screenModel.refresh()

                        Row {
                            objectName: "pullIndicator"
                            anchors.horizontalCenter: parent.horizontalCenter
                            y: Math.min(-24, scroller.contentY / 2 - 12)
                            spacing: 6
                            visible: scroller.contentY < -8 || root.screenModel.isRefreshing
                            HVSpinner {
                                width: 12
                                height: 12
                                visible: root.screenModel.isRefreshing
                                anchors.verticalCenter: parent.verticalCenter
                            }
                            Text {
                                text: root.screenModel.isRefreshing ? "Refreshing…"
                                      : scroller.pulledFarEnough ? "Release to refresh" : "Pull to refresh"
                                font: Theme.hvCaption
                                color: Theme.secondaryLabel
                            }
                        }

                        CustomDashboardView {
                            id: grid
                            objectName: "cardGrid"
                            y: 24
                            availableWidth: scroller.width
                            totalColumns: 12
                            columnSpacing: 8
                            items: root.screenModel.displayedItems
                        }
                    }
                }

                FABButton {
                    id: fab
                    objectName: "fab"
                    visible: !root.editing
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.rightMargin: 24
                    anchors.bottomMargin: 24
                    screenModel: root.screenModel
                    // Starts collapsed each time it comes back.
                    onVisibleChanged: if (!visible) isExpanded = false
                }
            }

            HVDivider {
                vertical: true
                visible: root.paletteShown
                Layout.fillHeight: true
            }
            Loader {
                objectName: "builderPalette"
                readonly property bool wanted: root.paletteShown
                visible: wanted
                Layout.preferredWidth: 280
                Layout.fillHeight: true
                onWantedChanged: if (wanted && !item) load()
                Component.onCompleted: if (wanted) load()
                function load() {
                    setSource(Qt.resolvedUrl("builder/DashboardBuilderPaletteView.qml"), { viewModel: root.builder })
                }
                onLoaded: item.viewModel = Qt.binding(function() { return root.builder })
            }
        }
    }

    // ---- dialogs and sheets ----------------------------------------------
    component PromptFrame: Popup {
        id: frame
        property string title
        property string message
        default property alias content: body.data
        modal: true
        anchors.centerIn: parent
        width: 340
        padding: 20
        background: Rectangle {
            radius: 12
            color: Theme.sheetBackground
            border.width: 0.5
            border.color: Theme.hairline
        }
        contentItem: Column {
            spacing: 12
            Text {
                width: parent.width
                text: frame.title
                font: Theme.hvHeadline
                color: Theme.label
                horizontalAlignment: Text.AlignHCenter
            }
            Text {
                width: parent.width
                text: frame.message
                font: Theme.hvCallout
                color: Theme.secondaryLabel
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
            }
            Column {
                id: body
                width: parent.width
                spacing: 12
            }
        }
    }

    PromptFrame {
        id: namePrompt
        objectName: "namePrompt"
        title: "New Dashboard"
        message: "Enter a name for your new dashboard."
        readonly property bool wanted: root.screenModel.showNamePrompt
        onWantedChanged: wanted ? open() : close()
        onOpened: nameField.forceActiveFocus()
        onClosed: root.screenModel.showNamePrompt = false

        HVTextField {
            id: nameField
            objectName: "dashboardNameField"
            width: parent.width
            placeholderText: "Dashboard name"
            text: root.screenModel.newDashboardName
            onTextEdited: root.screenModel.newDashboardName = text
            onSubmitted: {
                root.screenModel.createFromNamePrompt()
                namePrompt.close()
            }
        }
        Row {
            anchors.right: parent.right
            spacing: 8
            HVButton {
                title: "Cancel"
                variant: "ghost"
                onActivated: {
                    root.screenModel.cancelNamePrompt()
                    namePrompt.close()
                }
            }
            HVButton {
                objectName: "createDashboard"
                title: "Create"
                onActivated: {
                    root.screenModel.createFromNamePrompt()
                    namePrompt.close()
                }
            }
        }
    }

    PromptFrame {
        id: clearConfirm
        objectName: "clearConfirm"
        title: "Clear All Components?"
        message: "This will remove all components from the current layout."
        readonly property bool wanted: root.screenModel.showClearConfirm
        onWantedChanged: wanted ? open() : close()
        onClosed: root.screenModel.showClearConfirm = false

        Row {
            anchors.right: parent.right
            spacing: 8
            HVButton {
                title: "Cancel"
                variant: "ghost"
                onActivated: clearConfirm.close()
            }
            HVButton {
                title: "Clear"
                variant: "destructive"
                onActivated: {
                    root.screenModel.clearAllComponents()
                    clearConfirm.close()
                }
            }
        }
    }

    // The sheets are built the first time they are asked for, then kept.
    // By address: nothing of them is compiled before that.
    Loader {
        readonly property bool wanted: root.screenModel.showPresetPicker && root.builder !== null
        anchors.fill: parent
        onWantedChanged: {
            if (item)
                wanted ? item.open() : item.close()
            else if (wanted)
                setSource(Qt.resolvedUrl("builder/PresetPickerSheet.qml"), { objectName: "presetPicker", viewModel: root.builder })
        }
        onLoaded: {
            item.viewModel = Qt.binding(function() { return root.builder })
            item.closed.connect(function() { if (root && root.screenModel) root.screenModel.showPresetPicker = false })
            if (wanted)
                item.open()
        }
    }
    Loader {
        readonly property bool wanted: root.screenModel.showSavedLayouts && root.builder !== null
        anchors.fill: parent
        onWantedChanged: {
            if (item)
                wanted ? item.open() : item.close()
            else if (wanted)
                setSource(Qt.resolvedUrl("builder/SavedLayoutsSheet.qml"), { objectName: "savedLayoutsSheet", viewModel: root.builder })
        }
        onLoaded: {
            item.viewModel = Qt.binding(function() { return root.builder })
            item.closed.connect(function() { if (root && root.screenModel) root.screenModel.showSavedLayouts = false })
            if (wanted)
                item.open()
        }
    }
    Loader {
        readonly property bool wanted: root.screenModel.showItemConfig && root.builder !== null
        anchors.fill: parent
        onWantedChanged: {
            if (item)
                wanted ? item.open() : item.close()
            else if (wanted)
                setSource(Qt.resolvedUrl("builder/ItemConfigSheet.qml"), { objectName: "itemConfigSheet", config: root.screenModel.itemConfig })
        }
        onLoaded: {
            item.config = Qt.binding(function() { return root.screenModel.itemConfig })
            item.closed.connect(function() { if (root && root.screenModel) root.screenModel.showItemConfig = false })
            if (wanted)
                item.open()
        }
    }
}
