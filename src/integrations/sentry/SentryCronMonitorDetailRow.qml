import QtQuick
import QtQuick.Layouts
import Pellory.Design

// One cron monitor on a glass card with its status badge.
HVGlassCard {
    id: row
    property var monitor
    SentryTone { id: tone }
    implicitHeight: content.implicitHeight + 24
    RowLayout {
        id: content
        anchors.fill: parent
        anchors.margins: 12
        spacing: 12
        HVIcon { Layout.preferredWidth: 20; name: row.monitor.statusIcon; size: 16; color: tone.of(row.monitor.statusColor) }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 3
            Text { Layout.fillWidth: true; text: row.monitor.name; textFormat: Text.PlainText; elide: Text.ElideRight; font: Theme.font(13, Font.Medium); color: Theme.label }
            Text { Layout.fillWidth: true; text: row.monitor.slug; textFormat: Text.PlainText; elide: Text.ElideRight; font: Theme.monoFont(11); color: Theme.tertiaryLabel }
        }
        ColumnLayout {
            Layout.fillWidth: false
            spacing: 3
            Rectangle {
                Layout.alignment: Qt.AlignRight
                implicitWidth: status.implicitWidth + 14; implicitHeight: status.implicitHeight + 6; radius: height / 2
                color: Theme.alpha(tone.of(row.monitor.statusColor), 0.12)
                Text { id: status; objectName: "statusBadge"; anchors.centerIn: parent; text: row.monitor.statusText; textFormat: Text.PlainText; font: Theme.font(11, Font.DemiBold); color: tone.of(row.monitor.statusColor) }
            }
            Text {
                Layout.alignment: Qt.AlignRight
                visible: row.monitor.project !== ""
                text: row.monitor.project
                textFormat: Text.PlainText
                font: Theme.hvCaption
                color: Theme.tertiaryLabel
            }
        }
    }
}
