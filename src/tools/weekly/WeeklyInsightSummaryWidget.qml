import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Weekly

// The week at a glance: headline, score ring, four figures, wins and action items.
WeeklyWidgetFrame {
    id: root
    property var connectionId: null
    readonly property var report: model.report

    emptyIcon: "chart.bar.doc.horizontal"
    emptyTitle: "No Report Yet"
    emptySubtitle: "Generate your first weekly insight report."

    component Figure: RowLayout {
        property string label
        property string value
        Layout.fillWidth: true
        Text { text: parent.label; font: Theme.hvCaption; color: Theme.secondaryLabel }
        Item { Layout.fillWidth: true }
        Text { text: parent.value; font: Theme.font(Theme.hvCaption.pixelSize, Font.DemiBold); color: Theme.label }
    }

    component Entries: ColumnLayout {
        id: entries
        property string title
        property string icon
        property color tint
        property var items: []
        visible: items.length > 0
        spacing: 4
        Text { text: entries.title; font: Theme.font(13, Font.DemiBold); color: Theme.label }
        Repeater {
            model: entries.items
            RowLayout {
                required property string modelData
                Layout.fillWidth: true
                spacing: 4
                HVIcon { Layout.alignment: Qt.AlignTop; Layout.topMargin: 3; name: entries.icon; size: 10; color: entries.tint }
                Text { Layout.fillWidth: true; text: modelData; textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.label; wrapMode: Text.Wrap }
            }
        }
    }

    header: [
        HVIcon { name: "chart.bar.doc.horizontal"; color: Theme.hvPrimary },
        Text { text: "Weekly Summary"; font: Theme.font(15, Font.DemiBold); color: Theme.label },
        Item { Layout.fillWidth: true },
        Text {
            objectName: "weekLabel"
            visible: root.model.hasReport
            text: root.report.weekLabel ?? ""
            font: Theme.hvCaption
            color: Theme.secondaryLabel
        }
    ]

    Text {
        objectName: "headline"
        Layout.fillWidth: true
        text: root.report.headline ?? ""
        textFormat: Text.PlainText
        font: Theme.hvBody
        color: Theme.label
        wrapMode: Text.Wrap
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 16
        WeeklyScoreRing {
            objectName: "ring"
            implicitWidth: 80
            implicitHeight: 80
            lineWidth: 8
            numberSize: 22
            fraction: root.report.ringFraction ?? 0
            scoreText: root.report.scoreText ?? ""
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            Figure { label: "Commits"; value: root.report.commitsText ?? "" }
            Figure { label: "PRs Merged"; value: root.report.mergedText ?? "" }
            Figure { label: "Agent Runs"; value: root.report.runText ?? "" }
            Figure { objectName: "cost"; label: "Agent Cost"; value: root.report.costText ?? "" }
        }
    }
    Entries { objectName: "wins"; Layout.fillWidth: true; title: "Key Wins"; icon: "checkmark.circle.fill"; tint: Theme.hvSuccess; items: root.report.wins ?? [] }
    Entries {
        objectName: "actions"
        Layout.fillWidth: true
        title: "Action Items"
        icon: "exclamationmark.triangle.fill"
        tint: Theme.hvWarning
        items: root.report.actions ?? []
    }
}
