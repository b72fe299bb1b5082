import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design

// The "Budget Overview" card: story points done against planned, and the
// agents' spend against their budgets. A press drills down.
AbstractButton {
    id: root
    property var overview: ({ plannedPoints: 0, completedPoints: 0, agentSpentUSD: 0, agentBudgetUSD: 0 })
    property var onDrillDown: null

    readonly property int planned: overview.plannedPoints ?? 0
    readonly property int completed: overview.completedPoints ?? 0
    readonly property real spent: overview.agentSpentUSD ?? 0
    readonly property real budget: overview.agentBudgetUSD ?? 0
    readonly property bool hasBudget: budget > 0
    readonly property real pointsRatio: planned >= 1 ? completed / planned : 0
    readonly property real spendRatio: hasBudget ? spent / budget : 0

    function thresholdColor(r) {
        return r > 1 ? Theme.hvDanger : r > 0.9 ? Theme.hvWarning : Theme.hvSuccess
    }
    function percentText(r) {
        return Math.trunc(Math.min(r, 9.99) * 100) + "%"
    }
    // printf's "%.2f": a point and no grouping, whatever the locale.
    function dollars(amount) {
        return "$" + amount.toFixed(2)
    }

    padding: 0
    implicitWidth: 300
    implicitHeight: column.implicitHeight + 24
    onClicked: if (typeof onDrillDown === "function") onDrillDown()

    background: HVGlassCard { cornerRadius: 12; shadowRadius: 8 }
    contentItem: Item {
        ColumnLayout {
            id: column
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 12
            spacing: 12

            HVSectionHeader {
                Layout.fillWidth: true
                title: "Budget Overview"
                subtitle: "Story points + agent spend"
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4
                RowLayout {
                    Layout.fillWidth: true
                    HVIcon { name: "chart.bar.fill"; size: 11; color: Theme.secondaryLabel }
                    Text { text: "Story Points"; font: Theme.hvCaption; color: Theme.secondaryLabel }
                    Item { Layout.fillWidth: true }
                    Text {
                        objectName: "pointsText"
                        text: root.completed + " / " + root.planned + " pts"
                        font: Theme.monoFont(Theme.hvCaption.pixelSize)
                        color: Theme.label
                    }
                }
                PMLinearBar {
                    objectName: "pointsBar"
                    Layout.fillWidth: true
                    value: root.pointsRatio
                    tint: root.thresholdColor(root.pointsRatio)
                }
            }
            Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.alpha(Theme.label, 0.1) }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4
                RowLayout {
                    Layout.fillWidth: true
                    HVIcon { name: "cpu.fill"; size: 11; color: Theme.secondaryLabel }
                    Text { text: "Agent Token Spend"; font: Theme.hvCaption; color: Theme.secondaryLabel }
                    Item { Layout.fillWidth: true }
                    Text {
                        objectName: "amountText"
                        text: root.hasBudget ? root.dollars(root.spent) + " / " + root.dollars(root.budget)
                                             : root.dollars(root.spent)
                        font: Theme.monoFont(Theme.hvCaption.pixelSize)
                        color: Theme.label
                    }
                }
                PMLinearBar {
                    objectName: "spendBar"
                    visible: root.hasBudget
                    Layout.fillWidth: true
                    value: Math.min(root.spendRatio, 1)
                    tint: root.thresholdColor(root.spendRatio)
                }
            }
            Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.alpha(Theme.label, 0.1) }
            RowLayout {
                Layout.fillWidth: true
                ColumnLayout {
                    spacing: 2
                    Text { text: "Completion"; font: Theme.font(10); color: Theme.secondaryLabel }
                    Text {
                        objectName: "completionPercent"
                        text: root.percentText(root.pointsRatio)
                        font: Theme.hvHeadline
                        color: root.thresholdColor(root.pointsRatio)
                    }
                }
                Item { Layout.fillWidth: true }
                ColumnLayout {
                    objectName: "budgetColumn"
                    visible: root.hasBudget
                    spacing: 2
                    Text { text: "Agent budget"; font: Theme.font(10); color: Theme.secondaryLabel }
                    Text {
                        objectName: "budgetPercent"
                        text: root.percentText(root.spendRatio)
                        font: Theme.hvHeadline
                        color: root.thresholdColor(root.spendRatio)
                    }
                }
            }
        }
    }
}
