import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Weekly

// The weekly insight screen: the history sidebar with its generate button,
// and the detail area showing the generating state, a report or the empty state.
Rectangle {
    id: root
    property WeeklyInsightModel model: WeeklyInsightModel {}
    readonly property var shown: model.displayed

    color: Theme.hvBackground
    implicitWidth: 980
    implicitHeight: 720

    RowLayout {
        anchors.fill: parent
        spacing: 0

        // History sidebar.
        Rectangle {
            Layout.fillHeight: true
            Layout.preferredWidth: 220
            Layout.minimumWidth: 200
            Layout.maximumWidth: 240
            color: Theme.ultraThinMaterial
            ColumnLayout {
                anchors.fill: parent
                spacing: 0
                HVSectionHeader { Layout.fillWidth: true; title: "Weekly Insight" }
                HVDivider { Layout.fillWidth: true; strength: 0.15 }
                HVButton {
                    objectName: "sidebarGenerate"
                    Layout.fillWidth: true
                    Layout.margins: 12
                    title: "Generate Report"
                    iconName: "sparkles"
                    variant: "primary"
                    onActivated: root.model.generateFromSidebar()
                }
                HVDivider { Layout.fillWidth: true; strength: 0.10 }
                Text {
                    objectName: "noReports"
                    visible: root.model.history.length === 0
                    Layout.margins: 12
                    text: "No reports yet"
                    font: Theme.hvCaption
                    color: Theme.secondaryLabel
                }
                ListView {
                    id: historyList
                    objectName: "historyList"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    model: root.model.history
                    currentIndex: root.model.selectedIndex
                    delegate: ItemDelegate {
                        id: row
                        required property var modelData
                        required property int index
                        width: ListView.view.width
                        padding: 8
                        topPadding: 4
                        bottomPadding: 4
                        highlighted: root.model.selectedIndex === index
                        background: Rectangle {
                            radius: 6
                            color: row.highlighted ? Theme.alpha(Theme.hvPrimary, 0.18) : "transparent"
                        }
                        contentItem: ColumnLayout {
                            spacing: 3
                            Text {
                                Layout.fillWidth: true
                                text: row.modelData.weekLabel
                                font: Theme.font(13, Font.Medium)
                                color: Theme.label
                            }
                            Text {
                                Layout.fillWidth: true
                                text: row.modelData.headline
                                textFormat: Text.PlainText
                                font: Theme.hvCaption
                                color: Theme.secondaryLabel
                                wrapMode: Text.Wrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                            }
                        }
                        onClicked: root.model.select(index)
                    }
                }
            }
        }

        HVDivider { Layout.fillHeight: true; vertical: true }

        // Detail area.
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ColumnLayout {
                objectName: "generatingState"
                anchors.centerIn: parent
                visible: root.model.isGenerating
                spacing: 16
                BusyIndicator { Layout.alignment: Qt.AlignHCenter; running: parent.visible; scale: 1.2 }
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: "Generating weekly report…"
                    font: Theme.font(15, Font.DemiBold)
                    color: Theme.label
                }
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: "Pulling GitHub, agent, and sprint data."
                    font: Theme.hvBody
                    color: Theme.secondaryLabel
                }
            }

            ColumnLayout {
                objectName: "emptyState"
                anchors.centerIn: parent
                visible: !root.model.isGenerating && !root.model.hasDisplayed
                spacing: 16
                HVIcon {
                    Layout.alignment: Qt.AlignHCenter
                    name: "chart.bar.doc.horizontal"
                    size: 44
                    color: Theme.alpha(Theme.hvPrimary, 0.5)
                }
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: "Weekly Insight Report"
                    font: Theme.font(15, Font.DemiBold)
                    color: Theme.label
                }
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.maximumWidth: 300
                    text: "Your weekly summary of PRs, agent costs, sprint velocity, and key wins — delivered every Sunday."
                    font: Theme.hvBody
                    color: Theme.secondaryLabel
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }
                HVButton {
                    objectName: "emptyGenerate"
                    Layout.alignment: Qt.AlignHCenter
                    title: "Generate This Week's Report"
                    iconName: "sparkles"
                    variant: "primary"
                    onActivated: root.model.generate()
                }
            }

            ScrollView {
                id: scroller
                objectName: "reportState"
                anchors.fill: parent
                visible: !root.model.isGenerating && root.model.hasDisplayed
                contentWidth: availableWidth
                WeeklyReportContent {
                    width: scroller.availableWidth
                    report: root.shown
                    onCopyRequested: root.model.copyMarkdown()
                }
            }
        }
    }
}
