import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design

// One report on the weekly screen: header, four figures, the CI card, PR
// activity, wins and actions, contributors and the Markdown copy button.
Item {
    id: root
    property var report: ({})
    signal copyRequested()

    implicitHeight: column.implicitHeight + 32

    component Card: Item {
        id: card
        default property alias content: inner.data
        property real padding: 16
        implicitHeight: inner.implicitHeight + 2 * padding
        implicitWidth: inner.implicitWidth + 2 * padding
        HVGlassCard { anchors.fill: parent; cornerRadius: 12; shadowRadius: 8 }
        ColumnLayout {
            id: inner
            x: card.padding
            y: card.padding
            width: card.width - 2 * card.padding
            spacing: 12
        }
    }

    component StatCard: Item {
        id: stat
        property string value
        property string label
        property string icon
        property color tint
        implicitHeight: statColumn.implicitHeight + 24
        HVGlassCard { anchors.fill: parent; cornerRadius: 12; shadowRadius: 8 }
        ColumnLayout {
            id: statColumn
            anchors.centerIn: parent
            width: parent.width - 24
            spacing: 8
            HVIcon { Layout.alignment: Qt.AlignHCenter; name: stat.icon; size: 18; color: stat.tint }
            Text {
                objectName: "statValue"
                Layout.alignment: Qt.AlignHCenter
                text: stat.value
                font: Theme.font(20, Font.Bold)
                color: stat.tint
            }
            Text {
                Layout.fillWidth: true
                text: stat.label
                font: Theme.hvCaption
                color: Theme.secondaryLabel
                horizontalAlignment: Text.AlignHCenter
            }
        }
    }

    component PRStat: ColumnLayout {
        property string count
        property string label
        property color tint
        spacing: 2
        Text { Layout.alignment: Qt.AlignHCenter; text: parent.count; font: Theme.font(22, Font.Bold); color: parent.tint }
        Text { Layout.alignment: Qt.AlignHCenter; text: parent.label; font: Theme.hvCaption; color: Theme.secondaryLabel }
    }

    component ListCard: Card {
        id: listCard
        property string title
        property string icon
        property color tint
        property var entries: []
        property string emptyText
        property string rowIcon
        RowLayout {
            spacing: 4
            HVIcon { name: listCard.icon; size: 11; color: listCard.tint }
            Text { text: listCard.title; font: Theme.hvCaption; color: listCard.tint }
        }
        Text {
            visible: listCard.entries.length === 0
            text: listCard.emptyText
            font: Theme.hvBody
            color: Theme.secondaryLabel
        }
        Repeater {
            model: listCard.entries
            RowLayout {
                required property string modelData
                Layout.fillWidth: true
                spacing: 8
                HVIcon { Layout.alignment: Qt.AlignTop; name: listCard.rowIcon; size: 12; color: listCard.tint }
                Text {
                    Layout.fillWidth: true
                    text: modelData
                    textFormat: Text.PlainText
                    font: Theme.hvBody
                    color: Theme.label
                    wrapMode: Text.Wrap
                }
            }
        }
    }

    ColumnLayout {
        id: column
        x: 16
        y: 16
        width: root.width - 32
        spacing: 16

        Card {
            Layout.fillWidth: true
            RowLayout {
                Layout.fillWidth: true
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    Text {
                        text: "Week of " + (root.report.weekLabel ?? "")
                        font: Theme.hvCaption
                        color: Theme.secondaryLabel
                    }
                    Text {
                        objectName: "headline"
                        Layout.fillWidth: true
                        text: root.report.headline ?? ""
                        textFormat: Text.PlainText
                        font: Theme.font(20, Font.Bold)
                        color: Theme.label
                        wrapMode: Text.Wrap
                    }
                }
                HVIcon { name: "chart.bar.doc.horizontal"; size: 32; color: Theme.alpha(Theme.hvPrimary, 0.4) }
            }
        }

        GridLayout {
            Layout.fillWidth: true
            columns: 4
            columnSpacing: 12
            rowSpacing: 12
            StatCard {
                Layout.fillWidth: true; Layout.minimumWidth: 10; Layout.preferredWidth: 1
                value: root.report.mergedText ?? ""; label: "PRs Merged"; icon: "arrow.triangle.merge"; tint: Theme.hvSuccess
            }
            StatCard {
                Layout.fillWidth: true; Layout.minimumWidth: 10; Layout.preferredWidth: 1
                value: root.report.openText ?? ""; label: "PRs Open"; icon: "arrow.triangle.pull"; tint: Theme.hvWarning
            }
            StatCard {
                Layout.fillWidth: true; Layout.minimumWidth: 10; Layout.preferredWidth: 1
                value: root.report.costText ?? ""; label: "Agent Cost"; icon: "dollarsign.circle"; tint: Theme.hvPrimary
            }
            StatCard {
                Layout.fillWidth: true; Layout.minimumWidth: 10; Layout.preferredWidth: 1
                value: root.report.velocityText ?? ""; label: "Sprint Velocity"; icon: "speedometer"; tint: Theme.hvSecondary
            }
        }

        Card {
            Layout.fillWidth: true
            Text { text: "CI Pass Rate — Last 7 Days"; font: Theme.hvCaption; color: Theme.secondaryLabel }
            WeeklyPassRateBars {
                Layout.fillWidth: true
                Layout.preferredHeight: 100
                entries: root.report.trend ?? []
            }
        }

        Card {
            Layout.fillWidth: true
            Text { text: "PR Activity"; font: Theme.hvCaption; color: Theme.secondaryLabel }
            RowLayout {
                spacing: 24
                PRStat { label: "Merged"; count: root.report.mergedText ?? ""; tint: Theme.hvSuccess }
                PRStat { label: "Closed"; count: root.report.closedText ?? ""; tint: Theme.hvDanger }
                PRStat { label: "Open"; count: root.report.openText ?? ""; tint: Theme.hvWarning }
                PRStat { label: "Commits"; count: root.report.commitsText ?? ""; tint: Theme.hvPrimary }
            }
            RowLayout {
                visible: (root.report.cycleText ?? "") !== ""
                spacing: 4
                HVIcon { name: "clock"; size: 11; color: Theme.secondaryLabel }
                Text { text: "Avg PR cycle time: " + (root.report.cycleText ?? ""); font: Theme.hvCaption; color: Theme.secondaryLabel }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 16
            ListCard {
                objectName: "winsCard"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
                title: "Key Wins"; icon: "trophy.fill"; tint: Theme.hvSuccess
                entries: root.report.wins ?? []
                emptyText: "No wins recorded yet."
                rowIcon: "checkmark.circle.fill"
            }
            ListCard {
                objectName: "actionsCard"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
                title: "Action Items"; icon: "exclamationmark.triangle.fill"; tint: Theme.hvWarning
                entries: root.report.actions ?? []
                emptyText: "All good — no action items."
                rowIcon: "arrow.right.circle.fill"
            }
        }

        Card {
            Layout.fillWidth: true
            visible: (root.report.contributors ?? []).length > 0
            Text { text: "Top Contributors"; font: Theme.hvCaption; color: Theme.secondaryLabel }
            Repeater {
                model: (root.report.contributors ?? []).slice(0, 5)
                RowLayout {
                    required property var modelData
                    Layout.fillWidth: true
                    Text { text: modelData.login; textFormat: Text.PlainText; font: Theme.font(13, Font.Medium); color: Theme.label }
                    Item { Layout.fillWidth: true }
                    Text { text: modelData.commits + " commits"; font: Theme.hvCaption; color: Theme.secondaryLabel }
                    Text { text: "+" + modelData.additions; font: Theme.monoFont(11); color: Theme.hvSuccess }
                    Text { text: "-" + modelData.deletions; font: Theme.monoFont(11); color: Theme.hvDanger }
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Item { Layout.fillWidth: true }
            HVButton {
                objectName: "copyMarkdown"
                title: "Copy as Markdown"
                iconName: "doc.on.clipboard"
                variant: "secondary"
                onActivated: root.copyRequested()
            }
        }
    }
}
