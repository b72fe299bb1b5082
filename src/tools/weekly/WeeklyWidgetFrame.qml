import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Weekly

// The frame the three weekly widgets share: a column from the top-leading
// corner with 12 points of spacing, the header given by each widget, and the
// loading rows or the empty state with its "Generate Report" button while
// there is no current report.
Item {
    id: root
    default property alias content: column.data
    property WeeklyInsightModel model: WeeklyInsightModel {}
    property alias header: headerSlot.data
    // Whether the widget's own content shows instead of the no-report states.
    property bool showsContent: model.hasReport
    property string emptyIcon
    property string emptyTitle
    property string emptySubtitle
    // The widget's appear task; generating when there is no report by default.
    property var appearTask: function() { root.model.appear() }

    implicitWidth: 420
    implicitHeight: outer.implicitHeight
    Component.onCompleted: appearTask()

    ColumnLayout {
        id: outer
        width: root.width
        spacing: 12
        RowLayout { id: headerSlot; Layout.fillWidth: true }
        ColumnLayout {
            id: column
            Layout.fillWidth: true
            visible: root.showsContent
            spacing: 12
        }
        HVLoadingState {
            objectName: "loadingRows"
            Layout.fillWidth: true
            visible: !root.showsContent && root.model.isGenerating
            rows: 4
        }
        ColumnLayout {
            objectName: "emptyState"
            Layout.fillWidth: true
            visible: !root.showsContent && !root.model.isGenerating
            spacing: 8
            HVEmptyState {
                Layout.fillWidth: true
                iconName: root.emptyIcon
                title: root.emptyTitle
                subtitle: root.emptySubtitle
            }
            HVButton {
                objectName: "generateButton"
                Layout.alignment: Qt.AlignHCenter
                title: "Generate Report"
                iconName: "sparkles"
                variant: "primary"
                onActivated: root.model.generate()
            }
        }
    }
}
