import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Render

// One PostgreSQL instance of the Databases tab.
HVGlassCard {
    id: row
    property var postgres
    RenderTone { id: tone }
    cornerRadius: 8
    implicitHeight: line.implicitHeight + 16
    RowLayout {
        id: line
        anchors.fill: parent
        anchors.margins: 8
        spacing: 8
        Rectangle { width: 8; height: 8; radius: 4; color: tone.of(row.postgres.statusColor) }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Row {
                Layout.fillWidth: true
                spacing: 6
                Text { text: row.postgres.name; textFormat: Text.PlainText; font: Theme.font(13, Font.DemiBold); color: Theme.label }
                Rectangle {
                    visible: row.postgres.version !== ""
                    anchors.verticalCenter: parent.verticalCenter
                    width: version.implicitWidth + 10; height: version.implicitHeight + 2; radius: height / 2
                    color: Theme.alpha(Theme.secondaryLabel, 0.1)
                    Text { id: version; anchors.centerIn: parent; text: row.postgres.version; textFormat: Text.PlainText; font: Theme.monoFont(10); color: Theme.secondaryLabel }
                }
            }
            Row {
                Layout.fillWidth: true
                spacing: 8
                RenderLabel { icon: "location"; text: row.postgres.region }
                RenderLabel { icon: "creditcard"; text: row.postgres.plan }
                RenderLabel { visible: row.postgres.databaseName !== ""; icon: "cylinder"; text: row.postgres.databaseName }
            }
        }
        Text { text: row.postgres.statusText; font: Theme.font(10, Font.Medium); color: tone.of(row.postgres.statusColor) }
    }
}
