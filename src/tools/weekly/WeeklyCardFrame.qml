import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Weekly

// The frame of the weekly medium cards: the glass card (unless `plain`),
// 12 points of padding, a column of content from the top-leading corner, and
// the appear task that generates when there is no current report.
Item {
    id: root
    default property alias content: column.data
    property WeeklyInsightModel model: WeeklyInsightModel {}
    property bool plain: false
    readonly property real inset: plain ? 0 : 12

    implicitWidth: 260
    implicitHeight: column.implicitHeight + 2 * inset
    Component.onCompleted: model.appear()

    HVGlassCard { anchors.fill: parent; visible: !root.plain; cornerRadius: 12; shadowRadius: 8 }
    ColumnLayout {
        id: column
        x: root.inset
        y: root.inset
        width: root.width - 2 * root.inset
        spacing: 8
    }
}
