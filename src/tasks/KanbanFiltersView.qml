import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Tasks
import Pellory.State
import Pellory.Agents

// The filter bar above the board and list modes.
ColumnLayout {
    id: root
    property var viewModel: null
    // The bar's own agent list for the assignee menu, loaded when it appears
    // (the screen turns the load off where no engine runs).
    property var agentsVM: AgentsViewModel {}
    property bool loadsAgents: true
    property bool offersProjectButtons: true
    signal newProject()
    signal editProject(var project)
    spacing: 8

    readonly property var filteredProject: {
        const id = root.viewModel.projectFilter
        const found = root.viewModel.projectOptions.filter(p => p.id === id)
        return id !== "" && found.length > 0 ? found[0] : null
    }
    readonly property string assigneeFace: {
        const value = root.viewModel.assigneeFilter
        if (value === "")
            return "Assignee"
        if (value === "self")
            return "Mine"
        const agent = root.agentsVM.choices.filter(a => a.id === value)
        return agent.length > 0 ? agent[0].name : value
    }

    Component.onCompleted: if (root.loadsAgents) root.agentsVM.startLoad()

    component SquareButton: AbstractButton {
        id: square
        property string symbol
        property real symbolSize: 14
        property string tip
        implicitWidth: 32
        implicitHeight: 32
        hoverEnabled: true
        background: Rectangle { radius: 8; color: Theme.alpha(Theme.hvPrimary, 0.1) }
        contentItem: Item { HVIcon { anchors.centerIn: parent; name: square.symbol; size: square.symbolSize; color: Theme.hvPrimary } }
        HVToolTip { visible: square.hovered && square.tip !== ""; text: square.tip }
    }

    component FilterPill: AbstractButton {
        id: pill
        property string label
        property string iconName: ""
        property color tint: Theme.hvPrimary
        property bool isSelected: false
        implicitHeight: 24
        implicitWidth: pillRow.implicitWidth + 24
        background: Rectangle {
            radius: height / 2
            color: pill.isSelected ? pill.tint : Theme.alpha(pill.tint, 0.12)
            border.width: pill.isSelected ? 0 : 0.5
            border.color: Theme.alpha(pill.tint, 0.25)
        }
        contentItem: Item {
            Row {
                id: pillRow
                anchors.centerIn: parent
                spacing: 4
                HVIcon { visible: pill.iconName !== ""; name: pill.iconName; size: 11; color: pill.isSelected ? "white" : pill.tint; anchors.verticalCenter: parent.verticalCenter }
                Text { text: pill.label; font: Theme.font(11, Font.Medium); color: pill.isSelected ? "white" : pill.tint; anchors.verticalCenter: parent.verticalCenter }
            }
        }
    }

    component Dropdown: FilterPill {
        id: dropdown
        property string filter
        property var options: []   // [{label, value}]
        property var moreOptions: [] // listed after a separator when there are any
        property string anyLabel
        property string value
        isSelected: value !== ""
        contentItem: Item {
            Row {
                anchors.centerIn: parent
                spacing: 4
                HVIcon { name: dropdown.iconName; size: 11; color: dropdown.isSelected ? "white" : dropdown.tint; anchors.verticalCenter: parent.verticalCenter }
                Text { text: dropdown.label; font: Theme.font(11, Font.Medium); color: dropdown.isSelected ? "white" : dropdown.tint; anchors.verticalCenter: parent.verticalCenter }
                HVIcon { name: "chevron.down"; size: 9; opacity: 0.7; color: dropdown.isSelected ? "white" : dropdown.tint; anchors.verticalCenter: parent.verticalCenter }
            }
        }
        implicitWidth: label.length * 7 + 48
        onClicked: menu.popup()
        HVMenu {
            id: menu
            HVMenuItem { text: dropdown.anyLabel; checkable: true; checked: dropdown.value === ""; onTriggered: root.viewModel.toggleFilter(dropdown.filter, "") }
            HVMenuSeparator {}
            Repeater {
                model: dropdown.options
                HVMenuItem {
                    required property var modelData
                    text: modelData.label
                    checkable: true
                    checked: dropdown.value === modelData.value
                    onTriggered: root.viewModel.toggleFilter(dropdown.filter, modelData.value)
                }
            }
            HVMenuSeparator { visible: dropdown.moreOptions.length > 0; height: visible ? implicitHeight : 0 }
            Repeater {
                model: dropdown.moreOptions
                HVMenuItem {
                    required property var modelData
                    text: modelData.label
                    checkable: true
                    checked: dropdown.value === modelData.value
                    onTriggered: root.viewModel.toggleFilter(dropdown.filter, modelData.value)
                }
            }
        }
    }

    component Divider: Rectangle { width: 1; height: 20; color: Theme.separator }

    HVSearchBar {
        Layout.fillWidth: true
        Layout.leftMargin: 16
        Layout.rightMargin: 16
        placeholder: "Search issues…"
        text: root.viewModel.searchText
        onTextChanged: root.viewModel.searchText = text
    }

    RowLayout {
    Layout.fillWidth: true
    spacing: 0
    Flickable {
        Layout.fillWidth: true
        Layout.preferredHeight: strip.implicitHeight + 8
        contentWidth: strip.implicitWidth + 32
        flickableDirection: Flickable.HorizontalFlick
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Row {
            id: strip
            x: 16; y: 4
            spacing: 8
            FilterPill { label: "All Sources"; isSelected: root.viewModel.sourceFilter === ""; onClicked: root.viewModel.toggleFilter("source", "") }
            FilterPill { label: "GH"; iconName: "chevron.left.forwardslash.chevron.right"; tint: AppStyle.initHex("#6e5494")
                isSelected: root.viewModel.sourceFilter === "github"; onClicked: root.viewModel.toggleFilter("source", "github") }
            FilterPill { label: "BB"; iconName: "server.rack"; tint: AppStyle.initHex("#0052CC")
                isSelected: root.viewModel.sourceFilter === "bitbucket"; onClicked: root.viewModel.toggleFilter("source", "bitbucket") }
            FilterPill { label: "Local"; iconName: "laptopcomputer"; tint: Theme.hvSecondary
                isSelected: root.viewModel.sourceFilter === "local"; onClicked: root.viewModel.toggleFilter("source", "local") }
            Divider {}
            FilterPill { label: "All Priority"; isSelected: root.viewModel.priorityFilter < 0; onClicked: root.viewModel.toggleFilter("priority", "") }
            Repeater {
                model: [{label: "Low", icon: "arrow.down", tint: Theme.secondaryLabel}, {label: "Medium", icon: "minus", tint: Theme.hvWarning},
                        {label: "High", icon: "arrow.up", tint: "#FF9500"}, {label: "Critical", icon: "exclamationmark.2", tint: Theme.hvDanger}]
                FilterPill {
                    required property var modelData
                    required property int index
                    label: modelData.label; iconName: modelData.icon; tint: modelData.tint
                    isSelected: root.viewModel.priorityFilter === index
                    onClicked: root.viewModel.toggleFilter("priority", String(index))
                }
            }
            Divider { visible: root.viewModel.projectOptions.length > 0 }
            Dropdown {
                visible: root.viewModel.projectOptions.length > 0
                filter: "project"; tint: Theme.hvPrimary; anyLabel: "All Projects"
                value: root.viewModel.projectFilter
                iconName: value !== "" ? "folder.fill" : "folder"
                label: root.viewModel.filterFaceText("project", "Project") + (root.viewModel.projectFilter, "")
                options: root.viewModel.projectOptions.map(p => ({label: p.name, value: p.id}))
            }
            Divider {}
            Dropdown {
                filter: "assignee"; tint: "#FF9500"; anyLabel: "Anyone"
                value: root.viewModel.assigneeFilter
                iconName: value !== "" ? "person.fill" : "person"
                label: root.assigneeFace
                options: [{label: "Mine", value: "self"}]
                moreOptions: root.agentsVM.choices.map(a => ({label: a.name, value: a.id}))
            }
            Divider {}
            Dropdown {
                filter: "effort"; tint: "#007AFF"; anyLabel: "Any Effort"; iconName: "gauge.medium"
                value: root.viewModel.effortFilter
                label: root.viewModel.filterFaceText("effort", "Effort") + (root.viewModel.effortFilter, "")
                options: ["xs", "s", "m", "l", "xl"].map(e => ({label: e.toUpperCase(), value: e}))
            }
            Dropdown {
                filter: "dueDate"; tint: "#AF52DE"; anyLabel: "Any Date"; iconName: "calendar"
                value: root.viewModel.dueDateFilter
                label: root.viewModel.filterFaceText("dueDate", "Due Date") + (root.viewModel.dueDateFilter, "")
                options: [{label: "Overdue", value: "overdue"}, {label: "Today", value: "today"},
                          {label: "This Week", value: "thisWeek"}, {label: "No Due Date", value: "noDueDate"}]
            }
        }
    }
    SquareButton {
        objectName: "editProjectButton"
        Layout.topMargin: 4
        Layout.bottomMargin: 4
        visible: root.offersProjectButtons && root.filteredProject !== null
        symbol: "pencil"
        tip: root.filteredProject ? "Edit \"" + root.filteredProject.name + "\"" : ""
        onClicked: root.editProject(root.filteredProject)
    }
    SquareButton {
        objectName: "newProjectButton"
        Layout.leftMargin: 8
        Layout.rightMargin: 16
        Layout.topMargin: 4
        Layout.bottomMargin: 4
        visible: root.offersProjectButtons
        symbol: "folder.badge.plus"
        symbolSize: 15
        tip: "New Project"
        onClicked: root.newProject()
    }
    }
}
