import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Render

// One metric series of the Metrics tab on a card: a smooth line over a faint
// area, or a placeholder as high as the chart. `bars` draws counts per
// interval as bars instead.
HVGlassCard {
    id: section
    property string title
    property string icon
    property var series: []
    property color color: Theme.hvPrimary
    property string yLabel
    property bool bars: false
    cornerRadius: 8
    implicitHeight: column.implicitHeight + 16
    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 8
        spacing: 4
        Row {
            spacing: 4
            HVIcon { anchors.verticalCenter: parent.verticalCenter; name: section.icon; size: 11; color: Theme.secondaryLabel }
            Text { text: section.title; font: Theme.font(11, Font.DemiBold); color: Theme.secondaryLabel }
        }
        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: 100
            Text {
                objectName: "noData"
                visible: section.series.length === 0
                anchors.centerIn: parent
                text: "No data available for the selected time range"
                font: Theme.hvCaption
                color: Theme.secondaryLabel
            }
            RenderLineChart {
                visible: !section.bars && section.series.length > 0
                anchors.fill: parent
                series: section.bars ? [] : section.series
                color: section.color
                yLabel: section.yLabel
            }
            Row {
                id: barRow
                visible: section.bars && section.series.length > 0
                anchors.fill: parent
                anchors.bottomMargin: 2
                spacing: 1
                readonly property real most: {
                    let top = 0
                    for (const point of section.series)
                        top = Math.max(top, point.y)
                    return top > 0 ? top : 1
                }
                Repeater {
                    model: section.bars ? section.series : []
                    Rectangle {
                        required property var modelData
                        anchors.bottom: parent.bottom
                        width: Math.max(1, (barRow.width - section.series.length) / Math.max(1, section.series.length))
                        height: barRow.height * modelData.y / barRow.most
                        color: section.color
                    }
                }
            }
        }
    }
}
