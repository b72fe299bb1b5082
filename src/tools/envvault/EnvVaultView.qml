import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.EnvVault

// The vault: search, environment pills and the variables on the left, the
// selected variable's detail on the right. Values show only in the detail.
Item {
    id: root
    property EnvVaultViewModel vm: EnvVaultViewModel {}
    property EnvVaultEntryDetailModel detail: EnvVaultEntryDetailModel {}
    // Off for tests and pictures that set the model up themselves.
    property bool loadOnShow: true
    readonly property alias addSheet: addSheet
    // Presents the add sheet (once the screen is in a window).
    property bool showAddSheet: false
    readonly property var hostWindow: Window.window
    onShowAddSheetChanged: Qt.callLater(presentAddSheet)
    onHostWindowChanged: Qt.callLater(presentAddSheet)
    function presentAddSheet() {
        if (showAddSheet && hostWindow && !addSheet.opened)
            addSheet.open()
    }

    Component.onCompleted: if (loadOnShow) vm.reload()

    Connections {
        target: root.vm
        function onSelectionChanged() {
            if (root.vm.selectedId.length > 0)
                root.detail.showEntry(root.vm.selectedId)
        }
    }
    Connections {
        target: root.detail
        function onDeleted() { root.vm.entryDeleted() }
    }

    Rectangle { anchors.fill: parent; color: Theme.hvBackground }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        ColumnLayout {
            Layout.fillHeight: true
            Layout.minimumWidth: 260
            Layout.preferredWidth: 300
            Layout.maximumWidth: 360
            spacing: 0

            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.topMargin: 12
                Layout.bottomMargin: 12
                Text {
                    text: "Env Vault"
                    font: Theme.font(22, Font.Bold)
                    color: Theme.label
                }
                Item { Layout.fillWidth: true }
                HVButton {
                    title: "Add Variable"
                    iconName: "plus"
                    variant: "primary"
                    onActivated: root.showAddSheet = true
                }
            }
            HVDivider { Layout.fillWidth: true }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.topMargin: 8
                Layout.bottomMargin: 8
                spacing: 8
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: searchRow.implicitHeight + 16
                    radius: 8
                    color: Theme.alpha(Theme.hvSecondary, 0.08)
                    RowLayout {
                        id: searchRow
                        anchors.fill: parent
                        anchors.margins: 8
                        spacing: 6
                        HVIcon { name: "magnifyingglass"; size: 12; color: Theme.secondaryLabel }
                        TextField {
                            id: search
                            Layout.fillWidth: true
                            placeholderText: "Search variables…"
                            text: root.vm.searchText
                            onTextEdited: root.vm.searchText = text
                            font: Theme.hvBody
                            color: Theme.label
                            placeholderTextColor: Theme.tertiaryLabel
                            background: null
                            padding: 0
                        }
                    }
                }
                Flickable {
                    Layout.fillWidth: true
                    implicitHeight: pillRow.implicitHeight
                    contentWidth: pillRow.implicitWidth + 4
                    flickableDirection: Flickable.HorizontalFlick
                    clip: true
                    Row {
                        id: pillRow
                        x: 2
                        spacing: 4
                        Repeater {
                            model: root.vm.pills
                            EnvironmentPill {
                                required property var modelData
                                label: modelData.label
                                count: modelData.count
                                isSelected: modelData.selected
                                onClicked: root.vm.choosePill(modelData.environment)
                            }
                        }
                    }
                }
            }
            HVDivider { Layout.fillWidth: true }

            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true

                HVLoadingState {
                    visible: root.vm.isLoading
                    rows: 4
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: 12
                }
                ColumnLayout {
                    visible: !root.vm.isLoading && root.vm.filteredEntries.length === 0
                    anchors.fill: parent
                    spacing: 8
                    HVEmptyState {
                        Layout.fillWidth: true
                        iconName: "lock.doc"
                        title: "No variables yet"
                        subtitle: "Add environment variables to store them securely in the Keychain."
                    }
                    HVButton {
                        Layout.alignment: Qt.AlignHCenter
                        title: "Add Your First Variable"
                        iconName: "plus"
                        variant: "primary"
                        onActivated: root.showAddSheet = true
                    }
                    Item { Layout.fillHeight: true }
                }
                ListView {
                    id: list
                    visible: !root.vm.isLoading && root.vm.filteredEntries.length > 0
                    anchors.fill: parent
                    anchors.leftMargin: 12
                    anchors.rightMargin: 12
                    anchors.topMargin: 8
                    anchors.bottomMargin: 8
                    spacing: 2
                    clip: true
                    model: root.vm.filteredEntries
                    ScrollBar.vertical: ScrollBar {}
                    delegate: EnvVaultRowView {
                        required property var modelData
                        width: ListView.view.width
                        entry: modelData
                        isSelected: root.vm.selectedId === modelData.id
                        onClicked: root.vm.select(modelData.id)
                    }
                }
            }
        }

        HVDivider { vertical: true; Layout.fillHeight: true }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            EnvVaultEntryDetailView {
                objectName: "detailView"
                anchors.fill: parent
                visible: root.vm.selectedId.length > 0
                model: root.detail
            }
            ColumnLayout {
                anchors.centerIn: parent
                visible: root.vm.selectedId.length === 0
                spacing: 8
                HVIcon {
                    Layout.alignment: Qt.AlignHCenter
                    name: "lock.doc.fill"
                    size: 48
                    color: Theme.alpha(Theme.hvPrimary, 0.3)
                }
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: "Select a variable to view details"
                    font: Theme.font(13, Font.Medium)
                    color: Theme.secondaryLabel
                }
            }
        }
    }

    VaultPasswordDialog {}

    EnvVaultAddSheet {
        id: addSheet
        onSaved: root.vm.reload()
        onClosed: root.showAddSheet = false
    }
}
