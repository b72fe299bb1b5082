import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.State
import Pellory.Tasks
import Pellory.Tasks.Pm
import Pellory.Projects.Edit as Edit

// The "Projects" tab of the task board: seven cards for all projects or one,
// the project picker, a reload, and the edit-project and milestone sheets.
Rectangle {
    id: root
    // A ProjectManagerDashboardModel, or an object with its properties and actions.
    property QtObject model: ProjectManagerDashboardModel {}
    // Switches the board screen's top tab ("board", "sprint"); none: dropped.
    property var onNavigate: null
    property bool loadOnShow: true
    property bool showEditProject: false
    property bool showMilestoneSheet: false

    color: "transparent"
    Component.onCompleted: if (root.loadOnShow) root.model.load()

    Connections {
        target: root.model
        function onNavigate(tab) { if (typeof root.onNavigate === "function") root.onNavigate(tab) }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 12
            Layout.bottomMargin: 12
            spacing: 12
            HVIconButton {
                objectName: "editProjectButton"
                visible: root.model.canEditProject
                symbol: "pencil"
                toolTip: root.model.editToolTip
                Accessible.name: "Edit Project"
                implicitWidth: 28
                implicitHeight: 24
                onClicked: root.showEditProject = true
            }
            Item { Layout.fillWidth: true }
            HVSpinner {
                objectName: "loadingIndicator"
                visible: root.model.isLoading
                implicitWidth: 14
                implicitHeight: 14
            }
            HVPopupChoice {
                id: picker
                objectName: "projectPicker"
                Layout.maximumWidth: 240
                Layout.preferredWidth: 200
                textRole: "name"
                valueRole: "id"
                model: [{id: "", name: "All Projects", colorHex: ""}].concat(root.model.projects)
                currentIndex: count > 0 ? indexOfValue(root.model.selectedProjectId) : -1
                onActivated: (index) => root.model.selectedProjectId = valueAt(index)
                delegate: ItemDelegate {
                    required property var modelData
                    required property int index
                    width: picker.width
                    highlighted: picker.highlightedIndex === index
                    contentItem: RowLayout {
                        spacing: 6
                        Rectangle {
                            visible: modelData.colorHex !== ""
                            width: 8; height: 8; radius: 4
                            color: AppStyle.initHex(modelData.colorHex)
                        }
                        Text { text: modelData.name; textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.label }
                    }
                }
            }
            HVIconButton {
                objectName: "refreshButton"
                symbol: "arrow.clockwise"
                toolTip: "Refresh"
                Accessible.name: "Refresh"
                enabled: !root.model.isLoading
                implicitWidth: 28
                implicitHeight: 24
                onClicked: root.model.load()
            }
        }
        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.overlay(0.1) }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            HVLoadingState {
                objectName: "placeholder"
                visible: root.model.showPlaceholder
                anchors.centerIn: parent
                width: Math.min(parent.width - 32, 480)
                rows: 4
            }

            ScrollView {
                id: scroller
                objectName: "cards"
                visible: !root.model.showPlaceholder
                anchors.fill: parent
                clip: true
                contentWidth: availableWidth

                ColumnLayout {
                    x: 16
                    y: 16
                    width: scroller.availableWidth - 32
                    spacing: 12

                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 12
                        PMHealthStatusWidget {
                            objectName: "healthWidget"
                            Layout.fillWidth: true
                            Layout.alignment: Qt.AlignTop
                            status: root.model.healthStatus
                            taskStats: root.model.taskStats
                            milestones: root.model.milestones
                            budgetOverview: root.model.budgetOverview
                        }
                        PMTaskProgressWidget {
                            objectName: "progressWidget"
                            Layout.fillWidth: true
                            Layout.alignment: Qt.AlignTop
                            stats: root.model.taskStats
                            onDrillDown: function() { root.model.showBoardForSelectedProject() }
                        }
                        PMMilestoneWidget {
                            objectName: "milestoneWidget"
                            Layout.fillWidth: true
                            Layout.alignment: Qt.AlignTop
                            milestones: root.model.milestones
                            activeSprint: root.model.activeSprint === undefined ? null : root.model.activeSprint
                            onAddMilestone: function() { root.showMilestoneSheet = true }
                            onDrillDown: function() { root.model.showSprintPlanner() }
                            onToggleMilestone: function(id) { root.model.toggleMilestone(id) }
                            onDeleteMilestone: function(id) { root.model.deleteMilestone(id) }
                        }
                        PMResourceWidget {
                            objectName: "resourceWidget"
                            Layout.fillWidth: true
                            Layout.alignment: Qt.AlignTop
                            resourceWorkload: root.model.resourceWorkload
                        }
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 12
                        PMBudgetWidget {
                            objectName: "budgetWidget"
                            Layout.fillWidth: true
                            Layout.alignment: Qt.AlignTop
                            overview: root.model.budgetOverview
                            onDrillDown: function() { root.model.openAgentHub() }
                        }
                        PMRiskRegisterWidget {
                            objectName: "riskWidget"
                            Layout.fillWidth: true
                            Layout.alignment: Qt.AlignTop
                            risks: root.model.risks
                            onSelectRisk: function(risk) { root.model.selectRisk(risk) }
                        }
                        PMActionItemsWidget {
                            objectName: "actionItemsWidget"
                            Layout.fillWidth: true
                            Layout.alignment: Qt.AlignTop
                            actionItems: root.model.actionItems
                            onSelectItem: function(item) { root.model.selectActionItem(item) }
                            onViewApprovals: function() { root.model.openAgentHub() }
                        }
                    }
                }
            }
        }
    }

    Popup {
        id: editPopup
        objectName: "editProjectPopup"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        padding: 0
        visible: root.showEditProject
        onClosed: root.showEditProject = false
        contentItem: Loader {
            active: root.showEditProject
            sourceComponent: Component {
                Item {
                    id: holder
                    readonly property var sheetModel: root.model.makeEditSheet(holder)
                    implicitWidth: 520
                    implicitHeight: 640
                    Loader {
                        anchors.fill: parent
                        active: holder.sheetModel !== null
                        sourceComponent: Edit.ProjectEditSheet {
                            model: holder.sheetModel
                            onCloseRequested: root.showEditProject = false
                        }
                    }
                }
            }
        }
    }

    Popup {
        objectName: "milestonePopup"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        padding: 0
        visible: root.showMilestoneSheet
        onClosed: root.showMilestoneSheet = false
        contentItem: Loader {
            active: root.showMilestoneSheet
            sourceComponent: Component {
                Item {
                    id: milestoneHolder
                    readonly property var sheetModel: root.model.makeMilestoneSheet(milestoneHolder)
                    implicitWidth: 480
                    implicitHeight: 520
                    MilestoneSheet {
                        anchors.fill: parent
                        model: milestoneHolder.sheetModel
                        onDismissed: root.showMilestoneSheet = false
                    }
                }
            }
        }
    }
}
