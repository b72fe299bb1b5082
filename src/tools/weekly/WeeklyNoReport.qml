import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Weekly

// What a weekly card or widget shows without a current report: four loading
// rows while one is generated, else an optional empty state and the
// "Generate Report" button.
ColumnLayout {
    id: root
    property WeeklyInsightModel model
    property string emptyIcon
    property string emptyTitle
    property string emptySubtitle

    spacing: 8

    HVLoadingState {
        objectName: "loadingRows"
        Layout.fillWidth: true
        visible: root.model && root.model.isGenerating
        rows: 4
    }
    HVEmptyState {
        objectName: "noReportState"
        Layout.fillWidth: true
        visible: root.model && !root.model.isGenerating && root.emptyTitle !== ""
        iconName: root.emptyIcon
        title: root.emptyTitle
        subtitle: root.emptySubtitle
    }
    HVButton {
        objectName: "generateButton"
        Layout.alignment: root.emptyTitle !== "" ? Qt.AlignHCenter : Qt.AlignLeft
        visible: root.model && !root.model.isGenerating
        title: "Generate Report"
        iconName: "sparkles"
        variant: "primary"
        onActivated: root.model.generate()
    }
}
