import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Sentry.Cards

// One recent issue on a tint of its level colour: symbol, title over culprit, count and time.
Rectangle {
    id: row
    required property var issue
    readonly property color levelColour: palette_.of(issue.levelTone)
    implicitHeight: content.implicitHeight + 8
    radius: 6
    color: Theme.alpha(levelColour, 0.06)

    SentryCardTone { id: palette_ }

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.leftMargin: 6
        anchors.rightMargin: 6
        anchors.topMargin: 4
        anchors.bottomMargin: 4
        spacing: 4
        HVIcon { Layout.preferredWidth: 14; name: row.issue.levelIcon; size: 11; color: row.levelColour }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 1
            Text {
                objectName: "title"
                Layout.fillWidth: true
                text: row.issue.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font: Theme.font(11, Font.Medium)
                color: Theme.label
            }
            Text {
                Layout.fillWidth: true
                text: row.issue.culprit
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font: Theme.monoFont(10)
                color: Theme.tertiaryLabel
            }
        }
        Item { Layout.minimumWidth: 4 }
        ColumnLayout {
            spacing: 1
            Text {
                objectName: "count"
                Layout.alignment: Qt.AlignRight
                text: row.issue.countText
                font: Theme.font(11, Font.DemiBold)
                color: Theme.secondaryLabel
            }
            Text {
                objectName: "lastSeen"
                Layout.alignment: Qt.AlignRight
                visible: row.issue.lastSeen !== ""
                text: row.issue.lastSeen
                font: Theme.font(9)
                color: Theme.tertiaryLabel
            }
        }
    }
}
