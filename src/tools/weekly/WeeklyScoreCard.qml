import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Weekly

// The productivity score as a ring, with its change against the report before.
WeeklyCardFrame {
    id: root
    property var connectionId: null

    HVSectionHeader { Layout.fillWidth: true; title: "Productivity Score" }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 8
        Item {
            Layout.fillWidth: true
            implicitHeight: ring.implicitHeight
            visible: root.model.hasReport
            WeeklyScoreRing {
                id: ring
                objectName: "ring"
                anchors.horizontalCenter: parent.horizontalCenter
                fraction: root.model.report.ringFraction ?? 0
                scoreText: root.model.report.scoreText ?? ""
            }
        }
        WeeklyDeltaRow {
            Layout.alignment: Qt.AlignHCenter
            visible: root.model.hasReport && root.model.scoreDelta !== undefined
            delta: root.model.scoreDelta
        }
        WeeklyNoReport { Layout.fillWidth: true; visible: !root.model.hasReport; model: root.model }
    }
}
