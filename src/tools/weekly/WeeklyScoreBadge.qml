import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Weekly

// The productivity score in one line: "25 score", or "–" without a report.
RowLayout {
    id: root
    property var connectionId: null
    property WeeklyInsightModel model: WeeklyInsightModel {}

    spacing: 4
    Component.onCompleted: model.appear()
    Rectangle { width: 6; height: 6; radius: 3; color: Theme.hvPrimary }
    Text { objectName: "scoreBadge"; text: root.model.scoreBadgeText; font: Theme.font(11, Font.Medium); color: Theme.secondaryLabel }
}
