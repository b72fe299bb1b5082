import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Tasks
import Pellory.Projects
import Pellory.Projects.Edit as Edit

// The task area: top tabs, and on the board tab the view modes, the filter
// bar and the tasks.
Rectangle {
    id: root
    required property var viewModel
    property string topTab: "board"
    // The board tab loads on first display and on every return to it.
    property bool loadOnShow: true
    readonly property var tabs: ({
        "board": {title: "Projects", subtitle: "Unified task board"},
        "sprint": {title: "Sprint Planner", subtitle: "AI-powered sprint management"},
        "projectManager": {title: "Project Manager", subtitle: "Health, progress, and insights"}
    })

    color: Theme.hvBackground

    Rectangle { anchors.fill: parent; color: Theme.ultraThinMaterial }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            HVSectionHeader { Layout.fillWidth: true; title: root.tabs[root.topTab].title; subtitle: root.tabs[root.topTab].subtitle }
            HVSegmentedPicker {
                Layout.preferredWidth: 320
                Layout.rightMargin: 16
                options: [{label: "Board", value: "board"}, {label: "Sprint Planner", value: "sprint"}, {label: "Projects", value: "projectManager"}]
                value: root.topTab
                onPicked: v => root.topTab = v
            }
        }
        Rectangle { Layout.fillWidth: true; height: 1; color: Theme.alpha(Theme.separator, 0.15) }

        Loader {
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: root.topTab !== "projectManager"
            active: visible
            sourceComponent: root.topTab === "board" ? boardArea : emptyTab
        }
        // The project-management dashboard, made anew each time the tab is shown.
        Loader {
            objectName: "projectManagerTab"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: active
            active: root.topTab === "projectManager"
            source: "qrc:/Pellory/Tasks/Pm/ProjectManagerDashboardView.qml"
            onLoaded: item.onNavigate = function(tab) { root.topTab = tab }
        }
    }

    Component {
        id: emptyTab
        Item {}
    }

    Component {
        id: boardArea
        RowLayout {
        spacing: 0
        Component.onCompleted: if (root.loadOnShow) root.viewModel.startLoad()
        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0

            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: 4
                Layout.bottomMargin: 4
                Item { Layout.fillWidth: true }
                HVSegmentedPicker {
                    Layout.preferredWidth: 200
                    Layout.rightMargin: 16
                    options: [{label: "Board", value: "board"}, {label: "List", value: "list"}, {label: "Pipeline", value: "pipeline"}]
                    value: root.viewModel.viewMode
                    onPicked: v => root.viewModel.viewMode = v
                }
            }
            KanbanFiltersView {
                Layout.fillWidth: true
                Layout.topMargin: 8
                Layout.bottomMargin: 8
                visible: root.viewModel.viewMode !== "pipeline"
                viewModel: root.viewModel
                loadsAgents: root.loadOnShow
                onNewProject: newProjectSheet.open()
                onEditProject: project => {
                    projectEditSheet.project = project
                    projectEditSheet.open()
                }
            }
            Rectangle { Layout.fillWidth: true; height: 1; color: Theme.separator }

            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Column {
                    anchors.centerIn: parent
                    visible: root.viewModel.isLoading
                    spacing: 8
                    HVSpinner { anchors.horizontalCenter: parent.horizontalCenter }
                    Text { text: "Loading issues…"; font: Theme.hvBody; color: Theme.secondaryLabel }
                }
                Loader {
                    anchors.fill: parent
                    active: !root.viewModel.isLoading
                    sourceComponent: root.viewModel.viewMode === "list" ? listMode
                                   : root.viewModel.viewMode === "pipeline" ? pipelineMode : boardMode
                }
            }
        }
        Loader {
            Layout.fillHeight: true
            Layout.preferredWidth: 360
            active: root.viewModel.detailModel !== null && root.viewModel.viewMode !== "pipeline"
            visible: active
            sourceComponent: KanbanCardDetailView {
                model: root.viewModel.detailModel
                viewModel: root.viewModel
                onDismissed: root.viewModel.clearSelection()
            }
        }
        }
    }

    NewProjectSheet { id: newProjectSheet; objectName: "newProjectSheet" }
    // The project editor for the project the filter bar shows; a new sheet
    // each time it opens, so it starts from the stored record.
    Popup {
        id: projectEditSheet
        objectName: "projectEditSheet"
        // {id, name, description}
        property var project: ({id: "", name: "", description: ""})
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        padding: 0
        closePolicy: Popup.CloseOnEscape
        contentItem: Loader {
            active: projectEditSheet.visible
            sourceComponent: Component {
                Item {
                    id: editHolder
                    readonly property var sheetModel: root.viewModel.makeEditSheet(projectEditSheet.project.id, editHolder)
                    implicitWidth: 520
                    implicitHeight: 640
                    Loader {
                        anchors.fill: parent
                        active: editHolder.sheetModel !== null
                        sourceComponent: Edit.ProjectEditSheet {
                            model: editHolder.sheetModel
                            onCloseRequested: projectEditSheet.close()
                        }
                    }
                }
            }
        }
    }

    Component { id: boardMode; KanbanBoardView { viewModel: root.viewModel } }
    Component { id: listMode; KanbanListView { viewModel: root.viewModel } }
    Component { id: pipelineMode; IssuePipelineView { viewModel: root.viewModel } }
}
