import QtQuick
import QtQuick.Layouts
import Pellory.Design

// One unresolved issue: level symbol, title, culprit and assignee, sparkline,
// event and user counts and when it was last seen.
HVGlassCard {
    id: row
    property var issue
    SentryTone { id: tone }
    implicitHeight: content.implicitHeight + 24
    RowLayout {
        id: content
        anchors.fill: parent
        anchors.margins: 12
        spacing: 12
        HVIcon { Layout.alignment: Qt.AlignTop; Layout.preferredWidth: 18; name: row.issue.levelIcon; size: 14; color: tone.of(row.issue.levelColor) }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 3
            Text {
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
                    text: row.issue.culprit
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Theme.monoFont(11)
                    color: Theme.tertiaryLabel
                }
                Row {
                    visible: row.issue.assignee !== ""
                    spacing: 3
                    HVIcon { anchors.verticalCenter: parent.verticalCenter; name: "person.circle"; size: 9; color: Theme.secondaryLabel }
                    Text { text: row.issue.assignee; textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.secondaryLabel }
                }
            }
            SentryMiniSparkline {
                visible: row.issue.sparkline.length > 0
                Layout.preferredWidth: 64
                Layout.preferredHeight: 16
                values: row.issue.sparkline
                color: tone.of(row.issue.levelColor)
            }
        }
        ColumnLayout {
            Layout.alignment: Qt.AlignTop | Qt.AlignRight
            spacing: 4
            Row {
                Layout.alignment: Qt.AlignRight
                spacing: 3
                HVIcon { anchors.verticalCenter: parent.verticalCenter; name: "number"; size: 9; color: Theme.secondaryLabel }
                Text { objectName: "eventCount"; text: row.issue.count; font: Theme.font(12, Font.DemiBold); color: Theme.label }
            }
            Row {
                Layout.alignment: Qt.AlignRight
                spacing: 3
                HVIcon { anchors.verticalCenter: parent.verticalCenter; name: "person.fill.xmark"; size: 9; color: Theme.secondaryLabel }
                Text { text: row.issue.userCount; font: Theme.hvCaption; color: Theme.secondaryLabel }
            }
            Text {
                Layout.alignment: Qt.AlignRight
                visible: row.issue.lastSeen !== ""
                text: row.issue.lastSeen
                font: Theme.font(10)
                color: Theme.tertiaryLabel
            }
        }
    }
}
