import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Weekly

// The week's agent runs and how many ran in parallel.
WeeklyCardFrame {
    id: root
    property var connectionId: null
    readonly property int runs: root.model.report.runCount ?? 0

    HVSectionHeader { Layout.fillWidth: true; title: "Agent Runs" }
    HVEmptyState {
        objectName: "noRuns"
        Layout.fillWidth: true
        visible: root.model.hasReport && root.runs < 1
        iconName: "bolt"
        title: "No Agent Runs"
        subtitle: "No agent runs recorded this week"
    }
    RowLayout {
        visible: root.model.hasReport && root.runs >= 1
        spacing: 4
        Text { objectName: "runs"; text: root.model.report.runText ?? ""; font: Theme.font(24, Font.Bold); color: Theme.label }
        Text { Layout.alignment: Qt.AlignBaseline; text: "runs this week"; font: Theme.hvBody; color: Theme.secondaryLabel }
    }
    RowLayout {
        visible: root.model.hasReport && root.runs >= 1
        spacing: 8
        HVIcon { name: "arrow.triangle.branch"; size: 11; color: Theme.hvSecondary }
        Text {
            objectName: "parallel"
            text: (root.model.report.parallelText ?? "") + " parallel"
            font: Theme.hvCaption
            color: Theme.hvSecondary
        }
    }
    WeeklyNoReport {
        Layout.fillWidth: true
        visible: !root.model.hasReport
        model: root.model
        emptyIcon: "bolt.fill"
        emptyTitle: "No Insight Data"
        emptySubtitle: "Generate your weekly report to see agent run stats"
    }
}
