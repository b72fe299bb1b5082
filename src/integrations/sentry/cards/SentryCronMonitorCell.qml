import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Sentry.Cards

// One cron monitor: its status symbol and name on a tinted background.
Rectangle {
    id: cell
    required property var monitor
    readonly property color tone: palette_.of(monitor.tone)
    implicitHeight: content.implicitHeight + 10
    radius: 6
    color: Theme.alpha(tone, 0.08)

    SentryCardTone { id: palette_ }

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        anchors.topMargin: 5
        anchors.bottomMargin: 5
        spacing: 5
        HVIcon { objectName: "symbol"; name: cell.monitor.icon; size: 11; color: cell.tone }
        Text {
            objectName: "name"
            Layout.fillWidth: true
            text: cell.monitor.name
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font: Theme.font(11, Font.Medium)
            color: Theme.label
        }
    }
}
