import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Linear

// The registry's issues with state filters above the list.
Item {
    id: widget
    property var connectionId
    property string filterState: "All"
    readonly property var stateFilters: ["All", "Todo", "In Progress", "In Review", "Done"]
    readonly property var figures: Linear.issueList(filterState, Linear.revision)
    readonly property string mode: !Linear.connected ? "notConnected" : Linear.isLoadingLinear ? "loading" : "list"

    implicitWidth: 420
    implicitHeight: Math.max(240, column.implicitHeight) + 24

    LinearLoad { kind: "registry" }

    HVGlassCard { anchors.fill: parent }

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 12
        spacing: 12

        ColumnLayout {
            visible: widget.mode === "notConnected"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Item { Layout.fillHeight: true }
            LinearNotConnected {
                Layout.fillWidth: true
                symbol: "list.bullet.rectangle"
                subtitle: "Connect Linear in Integrations to view issues"
            }
            Item { Layout.fillHeight: true }
        }
        HVLoadingState { visible: widget.mode === "loading"; Layout.fillWidth: true; rows: 4 }

        RowLayout {
            visible: widget.mode === "list"
            Layout.fillWidth: true
            Text { text: "Issues"; font: Theme.font(15, Font.DemiBold); color: Theme.label }
            LinearSampleLabel {}
            Item { Layout.fillWidth: true }
            Text {
                objectName: "issueCount"
                text: widget.figures.countText
                font: Theme.hvCaption
                color: Theme.secondaryLabel
            }
        }
        Flickable {
            visible: widget.mode === "list"
            Layout.fillWidth: true
            implicitHeight: chips.implicitHeight
            contentWidth: chips.implicitWidth
            clip: true
            Row {
                id: chips
                spacing: 4
                Repeater {
                    model: widget.stateFilters
                    Rectangle {
                        required property string modelData
                        readonly property bool selected: modelData === widget.filterState
                        objectName: "chip-" + modelData
                        implicitWidth: chipText.implicitWidth + 16
                        implicitHeight: chipText.implicitHeight + 8
                        radius: height / 2
                        color: selected ? Theme.alpha(Theme.hvPrimary, 0.2) : Theme.alpha(Theme.secondaryLabel, 0.1)
                        Text {
                            id: chipText
                            anchors.centerIn: parent
                            text: parent.modelData
                            font: Theme.font(11, Font.Medium)
                            color: parent.selected ? Theme.hvPrimary : Theme.secondaryLabel
                        }
                        TapHandler { onTapped: widget.filterState = parent.modelData }
                    }
                }
            }
        }
        Text {
            visible: widget.mode === "list" && widget.figures.rows.length === 0
            Layout.fillWidth: true
            Layout.topMargin: 12
            Layout.bottomMargin: 12
            horizontalAlignment: Text.AlignHCenter
            text: "No issues match filters"
            font: Theme.hvBody
            color: Theme.secondaryLabel
        }
        Repeater {
            model: widget.mode === "list" ? widget.figures.rows : []
            ColumnLayout {
                required property var modelData
                Layout.fillWidth: true
                spacing: 12
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    Rectangle { implicitWidth: 8; implicitHeight: 8; radius: 4; color: modelData.priorityColor }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Text {
                            Layout.fillWidth: true
                            text: modelData.title
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font: Theme.hvBody
                            color: Theme.label
                        }
                        Row {
                            spacing: 4
                            Text { text: modelData.priorityLabel; font: Theme.font(9, Font.Medium); color: modelData.priorityColor }
                            Text {
                                visible: modelData.hasAssignee
                                text: modelData.assigneeName
                                textFormat: Text.PlainText
                                font: Theme.font(9)
                                color: Theme.secondaryLabel
                            }
                            Text {
                                visible: modelData.hasCycle
                                text: "Cycle " + modelData.cycleNumber
                                font: Theme.font(9)
                                color: Theme.secondaryLabel
                            }
                        }
                    }
                    Rectangle {
                        implicitWidth: stateText.implicitWidth + 12
                        implicitHeight: stateText.implicitHeight + 6
                        radius: height / 2
                        color: Theme.alpha(Theme.hvPrimary, 0.12)
                        Text {
                            id: stateText
                            anchors.centerIn: parent
                            text: modelData.state
                            textFormat: Text.PlainText
                            font: Theme.font(10, Font.Medium)
                            color: Theme.label
                        }
                    }
                }
                HVDivider { visible: !modelData.last; Layout.fillWidth: true }
            }
        }
        Item { Layout.fillHeight: true }
    }
}
