import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Weekly

// What a weekly card or widget shows without a current report: four loading
// rows while one is generated, else an optional empty state and the
// "Generate Report" button. Each part is built the first time it shows (a
// card that has its report never builds them), then kept.
ColumnLayout {
    id: root
    property WeeklyInsightModel model
    property string emptyIcon
    property string emptyTitle
    property string emptySubtitle

    spacing: 8

    Loader {
        readonly property bool wanted: root.model !== null && root.model.isGenerating
        Layout.fillWidth: true
        visible: wanted
        active: (wanted && root.visible) || item !== null
        sourceComponent: HVLoadingState {
            objectName: "loadingRows"
            rows: 4
        }
    }
    Loader {
        readonly property bool wanted: root.model !== null && !root.model.isGenerating && root.emptyTitle !== ""
        Layout.fillWidth: true
        visible: wanted
        active: (wanted && root.visible) || item !== null
        sourceComponent: HVEmptyState {
            objectName: "noReportState"
            iconName: root.emptyIcon
            title: root.emptyTitle
            subtitle: root.emptySubtitle
        }
    }
    Loader {
        readonly property bool wanted: root.model !== null && !root.model.isGenerating
        Layout.alignment: root.emptyTitle !== "" ? Qt.AlignHCenter : Qt.AlignLeft
        visible: wanted
        active: (wanted && root.visible) || item !== null
        sourceComponent: HVButton {
            objectName: "generateButton"
            title: "Generate Report"
            iconName: "sparkles"
            variant: "primary"
            onActivated: root.model.generate()
        }
    }
}
