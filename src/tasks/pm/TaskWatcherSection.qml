import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design

// The engine's task watcher as last read, its four settings and "Apply".
// A pure view: the settings page owns the values and talks to the engine.
ColumnLayout {
    id: root
    // {paused, pausedReason, lastCheckAt, tasksDispatchedTotal, tasksDispatchedLastCycle, cyclesCompleted} or null
    property var status: null
    property bool watcherOn: false
    property int interval: 60
    property bool budgetPause: true
    property int maxDispatch: 2
    property bool isLoading: false
    property string error: ""
    signal enabledEdited(bool value)
    signal intervalStepped(int direction)
    signal budgetPauseEdited(bool value)
    signal maxDispatchStepped(int direction)
    signal configure()

    readonly property bool hasStatus: status !== null && status !== undefined

    spacing: 12

    component SettingRow: Rectangle {
        id: settingRow
        property string title
        property string description
        default property alias control: holder.data
        Layout.fillWidth: true
        implicitHeight: rowLayout.implicitHeight + 24
        radius: 8
        color: Theme.ultraThinMaterial
        RowLayout {
            id: rowLayout
            anchors.fill: parent
            anchors.margins: 12
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text { text: settingRow.title; font: Theme.hvBody; color: Theme.label }
                Text {
                    Layout.fillWidth: true
                    text: settingRow.description
                    font: Theme.hvCaption
                    color: Theme.secondaryLabel
                    wrapMode: Text.Wrap
                }
            }
            Item { id: holder; implicitWidth: childrenRect.width; implicitHeight: childrenRect.height }
        }
    }
    component Stepper: RowLayout {
        id: stepper
        property string text
        property int controlWidth: 110
        signal stepped(int direction)
        Layout.preferredWidth: controlWidth
        spacing: 4
        Text { Layout.fillWidth: true; text: stepper.text; font: Theme.hvBody; color: Theme.label }
        HVIconButton { objectName: "minus"; symbol: "minus"; implicitWidth: 22; implicitHeight: 22; onClicked: stepper.stepped(-1) }
        HVIconButton { objectName: "plus"; symbol: "plus"; implicitWidth: 22; implicitHeight: 22; onClicked: stepper.stepped(1) }
    }
    component Cell: Rectangle {
        id: cell
        property string label
        property string value
        property color valueColor: Theme.label
        implicitWidth: cellColumn.implicitWidth + 16
        implicitHeight: cellColumn.implicitHeight + 8
        radius: 6
        color: Theme.ultraThinMaterial
        ColumnLayout {
            id: cellColumn
            anchors.centerIn: parent
            spacing: 2
            Text { text: cell.label; font: Theme.font(10); color: Theme.secondaryLabel }
            Text {
                objectName: "value"
                text: cell.value
                textFormat: Text.PlainText
                font.family: Theme.monoFamily
                font.pixelSize: Theme.hvCaption.pixelSize
                color: cell.valueColor
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        Text { text: "Task Watcher"; font: Theme.hvHeadline; color: Theme.label }
        Item { Layout.fillWidth: true }
        HVSpinner { objectName: "watcherSpinner"; visible: root.isLoading; implicitWidth: 12; implicitHeight: 12 }
        HVButton {
            objectName: "applyButton"
            visible: root.hasStatus
            title: "Apply"
            variant: "primary"
            onActivated: root.configure()
        }
    }
    Text {
        Layout.fillWidth: true
        text: "Automatically claim and dispatch pending tasks to assigned agents on a timed interval."
        font: Theme.hvCaption
        color: Theme.secondaryLabel
        wrapMode: Text.Wrap
    }
    Text {
        objectName: "watcherError"
        visible: root.error !== ""
        Layout.fillWidth: true
        text: root.error
        textFormat: Text.PlainText
        font: Theme.hvCaption
        color: Theme.hvDanger
        wrapMode: Text.Wrap
    }
    Text {
        objectName: "unreachable"
        visible: !root.hasStatus && !root.isLoading
        text: "Engine not reachable \u2014 task watcher status unavailable."
        font: Theme.hvCaption
        color: Theme.tertiaryLabel
    }
    ColumnLayout {
        objectName: "settingsRows"
        visible: root.hasStatus || root.isLoading
        Layout.fillWidth: true
        spacing: 8
        SettingRow {
            title: "Enabled"
            description: "When enabled, the engine polls for pending tasks and dispatches them to agents."
            HVSwitch { objectName: "enabledSwitch"; checked: root.watcherOn; onToggled: root.enabledEdited(checked) }
        }
        SettingRow {
            title: "Check Interval"
            description: "How often (in seconds) the watcher scans for pending tasks."
            Stepper {
                objectName: "intervalStepper"
                controlWidth: 130
                text: root.interval + "s"
                onStepped: (direction) => root.intervalStepped(direction)
            }
        }
        SettingRow {
            title: "Pause on Budget Exceeded"
            description: "Automatically pause dispatching when the engine budget limit is reached."
            HVSwitch { objectName: "budgetSwitch"; checked: root.budgetPause; onToggled: root.budgetPauseEdited(checked) }
        }
        SettingRow {
            title: "Max Dispatches per Cycle"
            description: "Maximum number of tasks the watcher can start in a single check cycle."
            Stepper {
                objectName: "dispatchStepper"
                controlWidth: 110
                text: String(root.maxDispatch)
                onStepped: (direction) => root.maxDispatchStepped(direction)
            }
        }
    }
    ColumnLayout {
        objectName: "statusBlock"
        visible: root.hasStatus
        Layout.topMargin: 4
        spacing: 4
        Text { text: "Status"; font: Theme.hvCaption; color: Theme.secondaryLabel }
        RowLayout {
            spacing: 12
            Cell { objectName: "cyclesCell"; label: "Cycles"; value: root.hasStatus ? root.status.cyclesCompleted : "" }
            Cell { objectName: "dispatchedCell"; label: "Dispatched"; value: root.hasStatus ? root.status.tasksDispatchedTotal : "" }
            Cell { objectName: "lastCycleCell"; label: "Last cycle"; value: root.hasStatus ? root.status.tasksDispatchedLastCycle : "" }
            Cell {
                objectName: "pausedCell"
                visible: root.hasStatus && root.status.paused === true
                label: "Paused"
                value: root.hasStatus && root.status.pausedReason !== undefined ? root.status.pausedReason : "yes"
                valueColor: Theme.hvDanger
            }
            Cell {
                objectName: "lastCheckCell"
                visible: root.hasStatus && root.status.lastCheckAt !== undefined
                label: "Last check"
                value: root.hasStatus && root.status.lastCheckAt !== undefined ? root.status.lastCheckAt : ""
            }
        }
    }
}
