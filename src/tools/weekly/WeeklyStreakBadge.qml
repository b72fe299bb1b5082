import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Weekly

// How many reports the history holds: "3 week streak", or "–" when none.
RowLayout {
    id: root
    property var connectionId: null
    property WeeklyInsightModel model: WeeklyInsightModel {}

    spacing: 4
    Component.onCompleted: model.appear()
    HVIcon { name: "flame"; size: 10; color: Theme.hvWarning }
    Text { objectName: "streak"; text: root.model.streakText; font: Theme.font(11, Font.Medium); color: Theme.secondaryLabel }
}
