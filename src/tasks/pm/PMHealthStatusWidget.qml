import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design

// The "Project Health" card: the overall status it is given, and the
// schedule, quality and budget levels it works out itself from the figures.
// It does not reconcile the two.
HVGlassCard {
    id: root
    property string status: "green"                 // green, amber, red
    property var taskStats: ({ total: 0, blocked: 0 })
    property var milestones: []                     // { dueDate, isCompleted }
    property var budgetOverview: ({ agentSpentUSD: 0, agentBudgetUSD: 0 })
    // Stands in for the current time in tests and screenshots.
    property date now: new Date()

    readonly property var levels: ({
        green: { text: "On Track", symbol: "checkmark.circle.fill", line: "All systems healthy", color: Theme.hvSuccess },
        amber: { text: "At Risk", symbol: "exclamationmark.triangle.fill", line: "Some risks need attention", color: Theme.hvWarning },
        red: { text: "Critical", symbol: "xmark.octagon.fill", line: "Immediate action required", color: Theme.hvDanger }
    })
    readonly property string scheduleLevel: {
        let overdue = 0
        for (const m of milestones) {
            if (!m.isCompleted && new Date(m.dueDate).getTime() < now.getTime())
                ++overdue
        }
        return overdue === 0 ? "green" : overdue === 1 ? "amber" : "red"
    }
    readonly property string qualityLevel: {
        const total = taskStats.total ?? 0
        if (total < 1)
            return "green"
        const r = (taskStats.blocked ?? 0) / total
        return r > 0.25 ? "red" : r > 0.1 ? "amber" : "green"
    }
    readonly property string budgetLevel: {
        const budget = budgetOverview.agentBudgetUSD ?? 0
        if (!(budget > 0))
            return "green"
        const r = (budgetOverview.agentSpentUSD ?? 0) / budget
        return r > 1.1 ? "red" : r > 0.9 ? "amber" : "green"
    }
    readonly property var shown: levels[status] ?? levels.green

    cornerRadius: 12
    shadowRadius: 8
    implicitWidth: 300
    implicitHeight: column.implicitHeight + 24

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 12
        spacing: 12

        HVSectionHeader {
            Layout.fillWidth: true
            title: "Project Health"
            subtitle: "Overall RAG status"
        }
        RowLayout {
            Layout.topMargin: 8
            Layout.bottomMargin: 8
            spacing: 12
            HVIcon { name: root.shown.symbol; size: 36; color: root.shown.color }
            ColumnLayout {
                spacing: 2
                Text {
                    objectName: "statusText"
                    text: root.shown.text
                    font: Theme.font(22, Font.Bold)
                    color: root.shown.color
                }
                Text { objectName: "statusLine"; text: root.shown.line; font: Theme.hvCaption; color: Theme.secondaryLabel }
            }
        }
        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.alpha(Theme.label, 0.1) }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 8
            Repeater {
                model: [
                    { key: "schedule", label: "Schedule", symbol: "calendar", level: root.scheduleLevel },
                    { key: "quality", label: "Quality", symbol: "checkmark.shield", level: root.qualityLevel },
                    { key: "budget", label: "Budget", symbol: "dollarsign.circle", level: root.budgetLevel }
                ]
                delegate: RowLayout {
                    required property var modelData
                    Layout.fillWidth: true
                    spacing: 8
                    Item {
                        implicitWidth: 16
                        implicitHeight: 16
                        HVIcon { anchors.centerIn: parent; name: modelData.symbol; size: 12; color: Theme.secondaryLabel }
                    }
                    Text { text: modelData.label; font: Theme.hvCaption; color: Theme.secondaryLabel }
                    Item { Layout.fillWidth: true }
                    Rectangle { width: 10; height: 10; radius: 5; color: root.levels[modelData.level].color }
                    Text {
                        objectName: "level_" + modelData.key
                        text: root.levels[modelData.level].text
                        font: Theme.hvCaption
                        color: root.levels[modelData.level].color
                    }
                }
            }
        }
    }
}
