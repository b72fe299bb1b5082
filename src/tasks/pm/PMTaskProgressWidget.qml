import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design

// The "Task Progress" card: the share of tasks done as a ring, the count of
// each state, and a stacked bar of the same counts. A press drills down.
AbstractButton {
    id: root
    // total, done, inProgress, inReview, blocked, backlog
    property var stats: ({ total: 0, done: 0, inProgress: 0, inReview: 0, blocked: 0, backlog: 0 })
    property var onDrillDown: null

    readonly property int total: stats.total ?? 0
    readonly property real doneFraction: total > 0 ? (stats.done ?? 0) / total : 0
    readonly property int percentage: total > 0 ? Math.trunc(doneFraction * 100) : 0
    readonly property var segments: [
        { key: "done", count: stats.done ?? 0, color: Theme.hvSuccess },
        { key: "inProgress", count: stats.inProgress ?? 0, color: Theme.hvPrimary },
        { key: "inReview", count: stats.inReview ?? 0, color: Theme.hvWarning },
        { key: "blocked", count: stats.blocked ?? 0, color: Theme.hvDanger },
        { key: "backlog", count: stats.backlog ?? 0, color: Theme.alpha(Theme.label, 0.15) }
    ]

    function segmentWidth(count, barWidth) {
        return Math.max(2, count / total * barWidth)
    }

    padding: 0
    implicitWidth: 300
    implicitHeight: column.implicitHeight + 24
    onClicked: if (typeof onDrillDown === "function") onDrillDown()

    background: HVGlassCard { cornerRadius: 12; shadowRadius: 8 }
    contentItem: Item {
        ColumnLayout {
            id: column
            anchors.fill: parent
            anchors.margins: 12
            spacing: 12

            HVSectionHeader {
                Layout.fillWidth: true
                title: "Task Progress"
                subtitle: root.total + " tasks total"
            }
            RowLayout {
                spacing: 16
                Item {
                    implicitWidth: 72
                    implicitHeight: 72
                    Canvas {
                        id: ring
                        objectName: "ring"
                        anchors.fill: parent
                        property real fraction: root.doneFraction
                        Behavior on fraction { NumberAnimation { duration: 500; easing.type: Easing.InOutQuad } }
                        onFractionChanged: requestPaint()
                        onPaint: {
                            const ctx = getContext("2d")
                            ctx.reset()
                            const r = width / 2 - 4
                            ctx.lineWidth = 8
                            ctx.lineCap = "butt"
                            ctx.strokeStyle = Theme.alpha(Theme.label, 0.1)
                            ctx.beginPath()
                            ctx.arc(width / 2, height / 2, r, 0, 2 * Math.PI)
                            ctx.stroke()
                            if (fraction > 0) {
                                ctx.lineCap = "round"
                                ctx.strokeStyle = Theme.hvSuccess
                                ctx.beginPath()
                                ctx.arc(width / 2, height / 2, r, -Math.PI / 2, -Math.PI / 2 + 2 * Math.PI * Math.min(fraction, 1))
                                ctx.stroke()
                            }
                        }
                    }
                    Column {
                        anchors.centerIn: parent
                        Text {
                            objectName: "percentage"
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: root.percentage + "%"
                            font: Theme.hvHeadline
                            color: Theme.label
                        }
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: "done"
                            font: Theme.hvCaption
                            color: Theme.secondaryLabel
                        }
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    Repeater {
                        objectName: "legend"
                        model: [
                            { label: "Done", color: Theme.hvSuccess, count: root.stats.done ?? 0 },
                            { label: "In Progress", color: Theme.hvPrimary, count: root.stats.inProgress ?? 0 },
                            { label: "In Review", color: Theme.hvWarning, count: root.stats.inReview ?? 0 },
                            { label: "Blocked", color: Theme.hvDanger, count: root.stats.blocked ?? 0 },
                            { label: "Backlog", color: Theme.secondaryLabel, count: root.stats.backlog ?? 0 }
                        ]
                        delegate: RowLayout {
                            required property var modelData
                            Layout.fillWidth: true
                            spacing: 4
                            Rectangle { width: 7; height: 7; radius: 3.5; color: modelData.color }
                            Text { text: modelData.label; font: Theme.hvCaption; color: Theme.secondaryLabel }
                            Item { Layout.fillWidth: true }
                            Text {
                                objectName: "legendCount"
                                text: modelData.count
                                font: Theme.monoFont(Theme.hvCaption.pixelSize)
                                color: Theme.label
                            }
                        }
                    }
                }
            }
            Item {
                id: bar
                objectName: "bar"
                visible: root.total > 0
                Layout.fillWidth: true
                implicitHeight: 8
                clip: true
                Row {
                    spacing: 2
                    Repeater {
                        objectName: "segments"
                        model: root.segments.filter(s => s.count >= 1)
                        delegate: Rectangle {
                            required property var modelData
                            required property int index
                            objectName: "segment_" + modelData.key
                            width: root.segmentWidth(modelData.count, bar.width)
                            height: 8
                            color: modelData.color
                        }
                    }
                }
            }
        }
    }
}
