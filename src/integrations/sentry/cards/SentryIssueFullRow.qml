import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Sentry.Cards

// One unresolved issue: level, title, culprit and assignee, its 24-hour
// sparkline, then events, users and when it was last seen.
Item {
    id: row
    required property var issue
    readonly property color levelColour: palette_.of(issue.levelTone)
    implicitHeight: content.implicitHeight + 16

    SentryCardTone { id: palette_ }

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        anchors.topMargin: 8
        anchors.bottomMargin: 8
        spacing: 8
        HVIcon {
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: 2
            Layout.preferredWidth: 18
            name: row.issue.levelIcon
            size: 13
            color: row.levelColour
        }
        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            Layout.fillWidth: true
            spacing: 3
            Text {
                objectName: "title"
                Layout.fillWidth: true
                text: row.issue.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font: Theme.hvBody
                color: Theme.label
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                Text {
                    Layout.fillWidth: true
                    Layout.maximumWidth: implicitWidth
                    text: row.issue.culprit
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font: Theme.monoFont(10)
                    color: Theme.tertiaryLabel
                }
                RowLayout {
                    objectName: "assignee"
                    visible: row.issue.assignee !== ""
                    spacing: 3
                    HVIcon { name: "person.circle"; size: 9; color: Theme.secondaryLabel }
                    Text {
                        text: row.issue.assignee
                        textFormat: Text.PlainText
                        font: Theme.hvCaption
                        color: Theme.secondaryLabel
                    }
                }
            }
            SentrySparkline {
                objectName: "sparkline"
                visible: row.issue.sparkline.length > 0
                Layout.preferredWidth: 60
                Layout.preferredHeight: 16
                points: row.issue.sparkline
                color: row.levelColour
            }
        }
        Item { Layout.minimumWidth: 4 }
        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            spacing: 4
            RowLayout {
                Layout.alignment: Qt.AlignRight
                spacing: 3
                HVIcon { name: "number"; size: 9; color: Theme.secondaryLabel }
                Text { objectName: "count"; text: row.issue.countText; font: Theme.font(12, Font.DemiBold); color: Theme.label }
            }
            RowLayout {
                Layout.alignment: Qt.AlignRight
                spacing: 3
                HVIcon { name: "person.fill.xmark"; size: 9; color: Theme.secondaryLabel }
                Text { text: row.issue.userCountText; font: Theme.hvCaption; color: Theme.secondaryLabel }
            }
            Text {
                objectName: "lastSeen"
                Layout.alignment: Qt.AlignRight
                visible: row.issue.lastSeen !== ""
                text: row.issue.lastSeen
                font: Theme.font(10)
                color: Theme.tertiaryLabel
            }
        }
    }
}
