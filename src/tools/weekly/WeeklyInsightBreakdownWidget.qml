import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Weekly

// The current report in three rows of figures: pull requests, commits and agent usage.
WeeklyWidgetFrame {
    id: root
    property var connectionId: null
    readonly property var report: model.report

    emptyIcon: "chart.pie"
    emptyTitle: "No Breakdown Available"
    emptySubtitle: "Generate a report to see your activity breakdown."

    component Figure: ColumnLayout {
        property string value
        property string label
        property color tint
        spacing: 2
        Text { Layout.alignment: Qt.AlignHCenter; text: parent.value; font: Theme.font(16, Font.Bold); color: parent.tint }
        Text { Layout.alignment: Qt.AlignHCenter; text: parent.label; font: Theme.hvCaption; color: Theme.secondaryLabel }
    }
    component Section: ColumnLayout {
        default property alias figures: row.data
        property string title
        spacing: 4
        Text { text: parent.title; font: Theme.font(13, Font.DemiBold); color: Theme.label }
        RowLayout { id: row; spacing: 12 }
    }

    header: [
        HVIcon { name: "chart.pie"; color: Theme.hvPrimary },
        Text { text: "Category Breakdown"; font: Theme.font(15, Font.DemiBold); color: Theme.label }
    ]

    Section {
        title: "Pull Requests"
        Figure { value: root.report.openText ?? ""; label: "Open"; tint: Theme.hvWarning }
        Figure { value: root.report.mergedText ?? ""; label: "Merged"; tint: Theme.hvSuccess }
        Figure { value: root.report.closedText ?? ""; label: "Closed"; tint: Theme.hvDanger }
        Figure { value: root.report.cycleFigureText ?? ""; label: "Avg Cycle"; tint: Theme.hvSecondary }
    }
    HVDivider { Layout.fillWidth: true }
    ColumnLayout {
        spacing: 4
        Section {
            title: "Commits"
            Figure { value: root.report.commitsText ?? ""; label: "Total"; tint: Theme.hvPrimary }
            Figure {
                objectName: "ciPass"
                value: root.report.ciPassText ?? ""
                label: "CI Pass"
                tint: !(root.report.ciMeasured ?? false) ? Theme.secondaryLabel : (root.report.ciGood ?? false) ? Theme.hvSuccess : Theme.hvWarning
            }
        }
        RowLayout {
            visible: (root.report.contributors ?? []).length > 0
            spacing: 8
            Repeater {
                model: (root.report.contributors ?? []).slice(0, 3)
                RowLayout {
                    required property var modelData
                    spacing: 2
                    HVIcon { name: "person.fill"; size: 8; color: Theme.secondaryLabel }
                    Text { text: modelData.login + " (" + modelData.commits + ")"; textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.secondaryLabel }
                }
            }
        }
    }
    HVDivider { Layout.fillWidth: true }
    Section {
        title: "Agent Usage"
        Figure { value: root.report.runText ?? ""; label: "Runs"; tint: Theme.hvPrimary }
        Figure {
            objectName: "costFigure"
            value: root.report.costText ?? ""
            label: "Cost"
            tint: (root.report.costHigh ?? false) ? Theme.hvDanger : Theme.hvSuccess
        }
        Figure { value: root.report.parallelText ?? ""; label: "Parallel"; tint: Theme.hvSecondary }
    }
}
