import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Linear

// The Linear screen: Issues and Cycles tabs over the registry's lists, a
// refresh control, and a load when shown with no issues.
Item {
    id: screen
    property string selectedTab: "Issues"
    readonly property var issues: Linear.registryIssueRows
    readonly property var cycles: Linear.registryCycleRows
    implicitWidth: 560
    implicitHeight: 480

    LinearLoad { kind: screen.issues.length === 0 ? "registry" : "none" }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 8
            Layout.bottomMargin: 8
            HVSegmentedPicker {
                objectName: "tabs"
                implicitWidth: 200
                options: [{label: "Issues", value: "Issues"}, {label: "Cycles", value: "Cycles"}]
                value: screen.selectedTab
                onPicked: (value) => screen.selectedTab = value
            }
            LinearSampleLabel {}
            Item { Layout.fillWidth: true }
            HVSpinner { visible: Linear.isLoadingLinear; objectName: "loadingIndicator" }
            HVIconButton {
                objectName: "refreshButton"
                visible: !Linear.isLoadingLinear
                symbol: "arrow.clockwise"
                symbolColor: Theme.secondaryLabel
                onActivated: Linear.reloadRegistry()
            }
        }
        HVDivider { Layout.fillWidth: true; strength: 0.15 }

        ListView {
            objectName: "issueList"
            visible: screen.selectedTab === "Issues" && screen.issues.length > 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: screen.selectedTab === "Issues" ? screen.issues : []
            ScrollBar.vertical: ScrollBar {}
            delegate: ColumnLayout {
                required property var modelData
                width: ListView.view.width
                spacing: 0
                RowLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    Layout.topMargin: 8
                    Layout.bottomMargin: 8
                    spacing: 12
                    HVIcon { Layout.preferredWidth: 16; name: modelData.prioritySymbol; size: 12; color: modelData.priorityColor }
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
                            spacing: 8
                            Text { text: modelData.id; textFormat: Text.PlainText; font: Theme.monoFont(11); color: Theme.tertiaryLabel }
                            Text { text: modelData.state; textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.secondaryLabel }
                            Text { visible: modelData.hasCycle; text: "Cycle " + modelData.cycleNumber; font: Theme.hvCaption; color: Linear.brandColor }
                        }
                    }
                    Text {
                        visible: modelData.hasDue
                        text: modelData.dueText
                        font: Theme.hvCaption
                        color: modelData.dueIsPast ? Theme.hvDanger : Theme.secondaryLabel
                    }
                    Text {
                        visible: modelData.hasAssignee
                        text: modelData.assigneeName
                        textFormat: Text.PlainText
                        font: Theme.hvCaption
                        color: Theme.tertiaryLabel
                    }
                }
                HVDivider { Layout.fillWidth: true; strength: 0.08 }
            }
        }

        ListView {
            objectName: "cycleList"
            visible: screen.selectedTab === "Cycles" && screen.cycles.length > 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: 12
            topMargin: 16
            bottomMargin: 16
            model: screen.selectedTab === "Cycles" ? screen.cycles : []
            ScrollBar.vertical: ScrollBar {}
            delegate: Item {
                required property var modelData
                width: ListView.view.width
                implicitHeight: cycleColumn.implicitHeight + 32
                HVGlassCard {
                    anchors.fill: parent
                    anchors.leftMargin: 16
                    anchors.rightMargin: 16
                }
                ColumnLayout {
                    id: cycleColumn
                    anchors.fill: parent
                    anchors.leftMargin: 32
                    anchors.rightMargin: 32
                    anchors.topMargin: 16
                    anchors.bottomMargin: 16
                    spacing: 12
                    RowLayout {
                        Layout.fillWidth: true
                        ColumnLayout {
                            spacing: 4
                            Row {
                                spacing: 8
                                Text { text: "Cycle " + modelData.number; font: Theme.font(15, Font.DemiBold); color: Theme.label }
                                Text { visible: modelData.hasName; text: "\u00B7"; font: Theme.hvBody; color: Theme.tertiaryLabel }
                                Text { visible: modelData.hasName; text: modelData.name; textFormat: Text.PlainText; font: Theme.hvBody; color: Theme.secondaryLabel }
                            }
                            Text { text: modelData.startText + " \u2013 " + modelData.endText; font: Theme.hvCaption; color: Theme.tertiaryLabel }
                        }
                        Item { Layout.fillWidth: true }
                        ColumnLayout {
                            spacing: 2
                            Text { objectName: "cycleCount"; Layout.alignment: Qt.AlignRight; text: modelData.countText; font: Theme.font(18, Font.Bold); color: Theme.label }
                            Text { Layout.alignment: Qt.AlignRight; text: "issues"; font: Theme.hvCaption; color: Theme.secondaryLabel }
                        }
                    }
                    LinearBar {
                        Layout.fillWidth: true
                        implicitHeight: 8
                        fraction: modelData.fraction
                        tint: Linear.brandColor
                    }
                    Text { objectName: "cycleComplete"; text: modelData.completeText; font: Theme.hvCaption; color: Theme.secondaryLabel }
                }
            }
        }

        ColumnLayout {
            objectName: "emptyTab"
            readonly property bool issuesTab: screen.selectedTab === "Issues"
            visible: issuesTab ? screen.issues.length === 0 : screen.cycles.length === 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 12
            Item { Layout.fillHeight: true }
            HVIcon {
                Layout.alignment: Qt.AlignHCenter
                name: parent.issuesTab ? "circle.circle" : "arrow.triangle.2.circlepath.circle"
                size: 32
                color: Theme.tertiaryLabel
            }
            Text {
                objectName: "emptyText"
                Layout.alignment: Qt.AlignHCenter
                text: parent.issuesTab ? "No issues found" : "No cycles found"
                font: Theme.hvBody
                color: Theme.secondaryLabel
            }
            Item { Layout.fillHeight: true }
        }
    }
}
