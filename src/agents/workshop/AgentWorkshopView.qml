import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Agents

// The agent workshop: "My Agents" (the engine's agents as cards with search,
// a per-card menu, "Kill All" and one agent's detail) and "Gallery".
Item {
    id: root
    property AgentWorkshopViewModel viewModel: AgentWorkshopViewModel {}
    property bool isKillingAll: false
    property bool showKillAllConfirm: false
    onShowKillAllConfirmChanged: if (showKillAllConfirm) killAllDialog.open()
    // Load on show; pellory-shot and tests turn it off to show a prepared state.
    property bool loadOnShow: true
    // The app-wide status stream starts with the first workshop shown.
    property bool startsStatusStream: true

    Component.onCompleted: {
        if (loadOnShow)
            viewModel.startLoadAll()
        if (startsStatusStream)
            viewModel.startStatusStream()
    }

    Connections {
        target: root.viewModel
        function onStopAllFinished() { root.isKillingAll = false }
        function onActiveFormVMChanged() {
            if (root.viewModel.activeFormVM)
                formSheet.open()
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: tabRow.implicitHeight + 16
            color: Theme.alpha(Theme.ultraThinMaterial, Theme.ultraThinMaterial.a * 0.5)
            RowLayout {
                id: tabRow
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                anchors.topMargin: 8
                anchors.bottomMargin: 8
                HVSegmentedPicker {
                    objectName: "workshopTabs"
                    Layout.preferredWidth: 240
                    options: [{label: "My Agents", value: "myAgents"}, {label: "Gallery", value: "gallery"}]
                    value: root.viewModel.selectedTab
                    onPicked: (value) => root.viewModel.selectedTab = value
                }
                Item { Layout.fillWidth: true }
            }
        }
        HVDivider { Layout.fillWidth: true; strength: 0.08 }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            TemplateGalleryView {
                objectName: "galleryTab"
                anchors.fill: parent
                viewModel: root.viewModel
                visible: opacity > 0
                opacity: root.viewModel.selectedTab === "gallery" ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: Theme.selectionSpringDuration } }
            }
            Item {
                id: agentsTab
                objectName: "agentsTab"
                anchors.fill: parent
                visible: opacity > 0
                opacity: root.viewModel.selectedTab === "myAgents" ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: Theme.selectionSpringDuration } }

                Loader {
                    id: detailLoader
                    anchors.fill: parent
                    active: root.viewModel.selectedAgentJson !== undefined
                    sourceComponent: AgentDetailView {
                        objectName: "workshopDetail"
                        agent: root.viewModel.selectedAgentJson
                        onBack: root.viewModel.clearSelectedAgent()
                    }
                }

                ColumnLayout {
                    anchors.fill: parent
                    spacing: 0
                    visible: !detailLoader.active

                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 12
                        HVSectionHeader {
                            objectName: "agentsHeader"
                            Layout.fillWidth: true
                            title: "My Agents"
                            subtitle: root.viewModel.agentCount + " agents"
                        }
                        HVSpinner {
                            objectName: "killAllSpinner"
                            visible: root.viewModel.agentCount > 0 && root.isKillingAll
                        }
                        HVButton {
                            objectName: "killAllButton"
                            visible: root.viewModel.agentCount > 0 && !root.isKillingAll
                            title: "Kill All"
                            iconName: "stop.circle"
                            variant: "ghost"
                            onActivated: root.showKillAllConfirm = true
                        }
                        HVButton {
                            objectName: "newAgentButton"
                            Layout.rightMargin: 16
                            title: "New Agent"
                            iconName: "plus"
                            variant: "primary"
                            onActivated: root.viewModel.newAgent()
                        }
                    }
                    HVDivider { Layout.fillWidth: true; strength: 0.15 }

                    Rectangle {
                        objectName: "agentSearchRow"
                        Layout.fillWidth: true
                        visible: root.viewModel.agentCount > 0
                        implicitHeight: agentSearch.implicitHeight + 16
                        color: Theme.alpha(Theme.hvPrimary, 0.03)
                        RowLayout {
                            anchors.fill: parent
                            anchors.leftMargin: 16
                            anchors.rightMargin: 16
                            spacing: 8
                            HVIcon { name: "magnifyingglass"; size: 13; color: Theme.tertiaryLabel }
                            TextField {
                                id: agentSearch
                                objectName: "agentSearch"
                                Layout.fillWidth: true
                                placeholderText: "Search agents..."
                                font: Theme.hvBody
                                color: Theme.label
                                background: null
                                padding: 0
                                text: root.viewModel.agentSearchText
                                onTextEdited: root.viewModel.agentSearchText = text
                            }
                        }
                    }
                    HVDivider { Layout.fillWidth: true; strength: 0.08; visible: root.viewModel.agentCount > 0 }

                    Item {
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        readonly property string mode: root.viewModel.isLoadingAgents ? "loading"
                            : root.viewModel.hasAgentError ? "error"
                            : root.viewModel.agentCount === 0 ? "empty"
                            : root.viewModel.filteredAgentList.length === 0 ? "noMatch" : "grid"
                        id: agentContent

                        HVLoadingState {
                            objectName: "agentsLoading"
                            anchors.centerIn: parent
                            width: Math.min(parent.width, 480)
                            visible: agentContent.mode === "loading"
                            rows: 4
                        }
                        HVEmptyState {
                            objectName: "agentsError"
                            anchors.fill: parent
                            visible: agentContent.mode === "error"
                            iconName: "exclamationmark.triangle"
                            title: "Could not load agents"
                            subtitle: root.viewModel.agentErrorMessage
                        }
                        ColumnLayout {
                            anchors.centerIn: parent
                            visible: agentContent.mode === "empty"
                            spacing: 12
                            HVEmptyState {
                                objectName: "agentsEmpty"
                                Layout.preferredWidth: 420
                                Layout.preferredHeight: implicitHeight
                                iconName: "person.badge.clock"
                                title: "No agents yet"
                                subtitle: "Create an agent or deploy one from the Gallery."
                            }
                            RowLayout {
                                Layout.alignment: Qt.AlignHCenter
                                spacing: 12
                                HVButton {
                                    objectName: "emptyNewAgent"
                                    title: "New Agent"
                                    iconName: "plus"
                                    variant: "primary"
                                    onActivated: root.viewModel.newAgent()
                                }
                                HVButton {
                                    objectName: "browseGallery"
                                    title: "Browse Gallery"
                                    iconName: "square.grid.2x2"
                                    variant: "secondary"
                                    onActivated: root.viewModel.selectedTab = "gallery"
                                }
                            }
                        }
                        HVEmptyState {
                            objectName: "agentsNoMatch"
                            anchors.fill: parent
                            visible: agentContent.mode === "noMatch"
                            iconName: "magnifyingglass"
                            title: "No matches"
                            subtitle: "No agents match \"" + root.viewModel.agentSearchText + "\""
                        }
                        ScrollView {
                            id: agentScroller
                            objectName: "agentGrid"
                            anchors.fill: parent
                            visible: agentContent.mode === "grid"
                            contentWidth: availableWidth
                            GridLayout {
                                id: agentGrid
                                x: 16
                                y: 16
                                width: agentScroller.availableWidth - 32
                                columns: Math.max(1, Math.floor((width + 12) / (160 + 12)))
                                columnSpacing: 12
                                rowSpacing: 12
                                Repeater {
                                    model: root.viewModel.filteredAgentList
                                    AgentCardView {
                                        id: card
                                        required property var modelData
                                        objectName: "agentCard-" + modelData.id
                                        Layout.fillWidth: true
                                        Layout.maximumWidth: 200
                                        agent: modelData
                                        isDefault: modelData.id === root.viewModel.defaultAgentId
                                        liveState: root.viewModel.liveStates[modelData.id]
                                        onTapped: root.viewModel.selectAgentWithId(modelData.id)
                                        TapHandler {
                                            acceptedButtons: Qt.RightButton
                                            onTapped: cardMenu.popup()
                                        }
                                        HVMenu {
                                            id: cardMenu
                                            objectName: "cardMenu"
                                            Action {
                                                text: "Stop"
                                                onTriggered: root.viewModel.startStopAgent(card.modelData.id)
                                            }
                                            Action {
                                                text: "Clone"
                                                onTriggered: root.viewModel.startCloneAgent(card.modelData.id)
                                            }
                                            MenuSeparator {}
                                            Action {
                                                text: "Delete"
                                                onTriggered: root.confirmDelete(card.modelData)
                                            }
                                        }
                                    }
                                }
                            }
                            Item { y: agentGrid.y + agentGrid.height; width: 1; height: 16 }
                        }
                    }
                }
            }
        }
    }

    property var pendingDelete: null
    function confirmDelete(agent) {
        pendingDelete = agent
        deleteDialog.open()
    }

    HVConfirmDialog {
        id: deleteDialog
        objectName: "cardDeleteDialog"
        title: "Delete Agent"
        message: Design.deleteConfirmation(root.pendingDelete ? (root.pendingDelete.name || root.pendingDelete.id) : "")
        confirmTitle: "Delete"
        onConfirmed: {
            if (root.pendingDelete)
                root.viewModel.startDeleteAgent(root.pendingDelete.id)
            root.pendingDelete = null
        }
    }

    HVConfirmDialog {
        id: killAllDialog
        objectName: "killAllDialog"
        title: "Kill All Agents"
        message: root.viewModel.killAllMessage
        confirmTitle: "Kill All"
        cancelTitle: "Cancel"
        onClosed: root.showKillAllConfirm = false
        onConfirmed: {
            root.isKillingAll = true
            root.viewModel.startStopAll()
        }
    }

    AgentFormSheet {
        id: formSheet
        objectName: "agentFormSheet"
        form: root.viewModel.activeFormVM
        onClosed: root.viewModel.dismissForm()
    }
}
