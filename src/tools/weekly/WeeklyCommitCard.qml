import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Weekly

// This week's commit count, with the change against the report before or the week label.
WeeklyCardFrame {
    id: root
    property var connectionId: null

    RowLayout {
        spacing: 4
        HVIcon { name: "point.3.filled.connected.trianglepath.dotted"; color: Theme.hvPrimary }
        Text { text: "Weekly Commits"; font: Theme.font(13, Font.DemiBold); color: Theme.label }
    }
    Text {
        objectName: "commits"
        visible: root.model.hasReport
        text: root.model.report.commitsText ?? ""
        font: Theme.font(24, Font.Bold)
        color: Theme.label
    }
    WeeklyDeltaRow { visible: root.model.hasReport && root.model.commitDelta !== undefined; delta: root.model.commitDelta }
    Text {
        objectName: "weekLabel"
        visible: root.model.hasReport && root.model.commitDelta === undefined
        text: root.model.report.weekLabel ?? ""
        font: Theme.hvCaption
        color: Theme.secondaryLabel
    }
    WeeklyNoReport { Layout.fillWidth: true; visible: !root.model.hasReport; model: root.model }
}
