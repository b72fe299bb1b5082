import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Weekly

// This week's pull requests: the total, then open, merged and closed.
WeeklyCardFrame {
    id: root
    property var connectionId: null
    plain: true

    component Count: RowLayout {
        property string icon
        property string count
        property color tint
        spacing: 2
        HVIcon { name: parent.icon; size: 11; color: parent.tint }
        Text { text: parent.count; font: Theme.hvCaption; color: parent.tint }
    }

    RowLayout {
        spacing: 4
        HVIcon { name: "arrow.triangle.pull"; color: Theme.hvPrimary }
        Text { text: "Weekly PRs"; font: Theme.font(13, Font.DemiBold); color: Theme.label }
    }
    Text {
        objectName: "total"
        visible: root.model.hasReport
        text: root.model.report.prTotalText ?? ""
        font: Theme.font(24, Font.Bold)
        color: Theme.label
    }
    RowLayout {
        visible: root.model.hasReport
        spacing: 8
        Count { icon: "circle"; count: root.model.report.openText ?? ""; tint: Theme.hvWarning }
        Count { icon: "checkmark.circle.fill"; count: root.model.report.mergedText ?? ""; tint: Theme.hvSuccess }
        Count { icon: "xmark.circle"; count: root.model.report.closedText ?? ""; tint: Theme.hvDanger }
    }
    WeeklyNoReport { Layout.fillWidth: true; visible: !root.model.hasReport; model: root.model }
}
