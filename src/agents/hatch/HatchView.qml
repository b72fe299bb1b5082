import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Agents

// "The Nest": the engine's specialists. Deployed instances above, offered
// packages below with search and category filter, and the sheets they open.
Rectangle {
    id: root
    color: Theme.hvBackground
    property HatchViewModel viewModel: HatchViewModel {}
    // The four sheets, each open while its state is set; closing one resets it.
    property var showDetail: null
    property var showDeploySheet: null
    property bool showInstallSheet: false
    // {instance, package}: the hatchling card and its package, when known.
    property var showDashboard: null
    readonly property bool anySheet: showDetail !== null || showDeploySheet !== null || showInstallSheet || showDashboard !== null
    onAnySheetChanged: anySheet ? sheetPopup.open() : sheetPopup.close()

    Component.onCompleted: viewModel.startLoad()

    function closeSheets() {
        showDetail = null
        showDeploySheet = null
        showInstallSheet = false
        showDashboard = null
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            HVSectionHeader {
                objectName: "nestHeader"
                title: "The Nest"
                subtitle: root.viewModel.subtitle
            }
            Item { Layout.fillWidth: true }
            HVButton {
                objectName: "buildYourOwn"
                title: "Build Your Own"
                iconName: "doc.badge.plus"
                variant: "secondary"
                onActivated: root.showInstallSheet = true
            }
            HVButton {
                objectName: "nestRefresh"
                Layout.rightMargin: 16
                title: "Refresh"
                iconName: "arrow.clockwise"
                variant: "ghost"
                onActivated: root.viewModel.startLoad()
            }
        }
        HVDivider { Layout.fillWidth: true; strength: 0.15 }

        Rectangle {
            objectName: "filterBar"
            visible: root.viewModel.packageCount > 0
            Layout.fillWidth: true
            implicitHeight: filterRow.implicitHeight + 16
            color: Theme.alpha(Theme.label, 0.03)
            RowLayout {
                id: filterRow
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                spacing: 12
                RowLayout {
                    Layout.maximumWidth: 250
                    spacing: 4
                    HVIcon { name: "magnifyingglass"; size: 11; color: Theme.tertiaryLabel }
                    TextField {
                        objectName: "hatchSearch"
                        Layout.fillWidth: true
                        placeholderText: "Search hatches…"
                        placeholderTextColor: Theme.tertiaryLabel
                        font: Theme.hvBody
                        color: Theme.label
                        background: null
                        text: root.viewModel.searchText
                        onTextEdited: root.viewModel.searchText = text
                    }
                }
                Item { Layout.fillWidth: true }
                Text { text: "Category"; font: Theme.hvCaption; color: Theme.secondaryLabel }
                HVPopupChoice {
                    objectName: "categoryPicker"
                    Layout.preferredWidth: 160
                    Layout.maximumWidth: 160
                    model: root.viewModel.categories
                    currentIndex: Math.max(0, root.viewModel.categories.indexOf(root.viewModel.categoryFilter))
                    // Written only on a pick, never from a model reset.
                    onActivated: index => root.viewModel.categoryFilter = root.viewModel.categories[index]
                }
            }
        }
        HVDivider { visible: root.viewModel.packageCount > 0; Layout.fillWidth: true; strength: 0.08 }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            HVLoadingState {
                objectName: "nestLoading"
                visible: root.viewModel.isLoading
                anchors.centerIn: parent
                width: parent.width
                rows: 4
            }
            ColumnLayout {
                objectName: "nestError"
                visible: !root.viewModel.isLoading && root.viewModel.hasError
                anchors.centerIn: parent
                width: parent.width
                spacing: 12
                HVEmptyState {
                    Layout.fillWidth: true
                    iconName: "exclamationmark.triangle"
                    title: "Could not load The Nest"
                    subtitle: root.viewModel.errorMessage
                }
                HVButton {
                    objectName: "nestRetry"
                    Layout.alignment: Qt.AlignHCenter
                    title: "Retry"
                    iconName: "arrow.clockwise"
                    variant: "secondary"
                    onActivated: root.viewModel.startLoad()
                }
            }
            ScrollView {
                objectName: "nestLists"
                visible: !root.viewModel.isLoading && !root.viewModel.hasError
                anchors.fill: parent
                ScrollBar.vertical.policy: ScrollBar.AsNeeded
                contentWidth: availableWidth
                ColumnLayout {
                    x: 16
                    width: parent.width - 32
                    spacing: 16
                    Item { implicitHeight: 0 }

                    ColumnLayout {
                        objectName: "hatchlingsSection"
                        visible: root.viewModel.instanceCount > 0
                        Layout.fillWidth: true
                        spacing: 12
                        RowLayout {
                            spacing: 4
                            HVIcon { name: "bird"; size: 15; color: Theme.hvSuccess }
                            Text { text: "Your Hatchlings"; font: Theme.font(Theme.hvHeadline.pixelSize, Font.DemiBold); color: Theme.label }
                            Text { text: "— Where your Hatches come to life."; font: Theme.hvCaption; color: Theme.tertiaryLabel }
                        }
                        Repeater {
                            model: root.viewModel.instanceCards
                            delegate: HatchInstanceCard {
                                required property var modelData
                                Layout.fillWidth: true
                                card: modelData
                                viewModel: root.viewModel
                                onDashboard: root.showDashboard = { instance: modelData, package: root.viewModel.packageCard(modelData.hatchId) }
                            }
                        }
                    }

                    ColumnLayout {
                        objectName: "marketplaceSection"
                        Layout.fillWidth: true
                        spacing: 12
                        RowLayout {
                            spacing: 4
                            HVIcon { name: "egg"; size: 15; color: Theme.hvPrimary }
                            Text { text: "Hatch Marketplace"; font: Theme.font(Theme.hvHeadline.pixelSize, Font.DemiBold); color: Theme.label }
                            Text { text: "— deploy autonomous specialists"; font: Theme.hvCaption; color: Theme.tertiaryLabel }
                        }
                        GridLayout {
                            id: marketGrid
                            visible: root.viewModel.marketplaceCards.length > 0
                            Layout.fillWidth: true
                            // Adaptive: as many columns of at least 300 points as the page holds.
                            columns: Math.max(1, Math.floor((root.width - 32 + 12) / (300 + 12)))
                            columnSpacing: 12
                            rowSpacing: 12
                            Repeater {
                                model: root.viewModel.marketplaceCards
                                delegate: HatchMarketplaceCard {
                                    required property var modelData
                                    Layout.fillWidth: true
                                    Layout.maximumWidth: 420
                                    Layout.alignment: Qt.AlignTop
                                    card: modelData
                                    onInfo: root.showDetail = modelData
                                    onDeploy: root.showDeploySheet = modelData
                                }
                            }
                        }
                        HVEmptyState {
                            objectName: "noMatches"
                            visible: root.viewModel.marketplaceCards.length === 0
                            Layout.fillWidth: true
                            iconName: "magnifyingglass"
                            title: "No matches"
                            subtitle: "No hatches match your search."
                        }
                    }
                    Item { implicitHeight: 0 }
                }
            }
        }

        Item {
            objectName: "toastRow"
            Layout.fillWidth: true
            implicitHeight: toast.visible ? toast.height + 12 : 0
            Rectangle {
                id: toast
                objectName: "nestToast"
                visible: root.viewModel.toastMessage !== ""
                anchors.horizontalCenter: parent.horizontalCenter
                width: toastText.implicitWidth + 24
                height: toastText.implicitHeight + 16
                radius: height / 2
                color: Theme.alpha("black", 0.75)
                opacity: visible ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.InOutQuad } }
                Text {
                    id: toastText
                    anchors.centerIn: parent
                    text: root.viewModel.toastMessage
                    textFormat: Text.PlainText
                    font: Theme.hvCaption
                    color: "white"
                }
            }
        }
    }

    Popup {
        id: sheetPopup
        objectName: "hatchSheetPopup"
        modal: true
        focus: true
        padding: 0
        anchors.centerIn: Overlay.overlay
        closePolicy: Popup.CloseOnEscape
        background: Item {}
        onClosed: root.closeSheets()
        contentItem: Loader {
            active: sheetPopup.opened || sheetPopup.visible
            sourceComponent: root.showDeploySheet ? deploySheet : root.showDetail ? detailSheet
                           : root.showInstallSheet ? installSheet : root.showDashboard ? dashboardSheet : null
        }
    }
    Component {
        id: detailSheet
        HatchDetailSheet {
            hatch: root.showDetail
            viewModel: root.viewModel
            onDismiss: sheetPopup.close()
        }
    }
    Component {
        id: installSheet
        HatchInstallSheet {
            viewModel: root.viewModel
            onDismiss: sheetPopup.close()
        }
    }
    Component {
        id: dashboardSheet
        HatchDashboardSheet {
            instance: root.showDashboard ? root.showDashboard.instance : null
            hatchPackage: root.showDashboard ? root.showDashboard.package : null
            viewModel: root.viewModel
            onDismiss: sheetPopup.close()
        }
    }
    Component {
        id: deploySheet
        HatchDeploySheet {
            viewModel: root.viewModel
            hatchId: root.showDeploySheet ? root.showDeploySheet.id : ""
            onDismiss: sheetPopup.close()
        }
    }
}
