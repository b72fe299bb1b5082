import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Render

// One key-value instance of the Databases tab.
HVGlassCard {
    id: row
    property var keyValue
    RenderTone { id: tone }
    cornerRadius: 8
    implicitHeight: line.implicitHeight + 16
    RowLayout {
        id: line
        anchors.fill: parent
        anchors.margins: 8
        spacing: 8
        Rectangle { width: 8; height: 8; radius: 4; color: tone.of(row.keyValue.statusColor) }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text { Layout.fillWidth: true; text: row.keyValue.name; textFormat: Text.PlainText; font: Theme.font(13, Font.DemiBold); color: Theme.label }
            Row {
                Layout.fillWidth: true
                spacing: 8
                RenderLabel { icon: "location"; text: row.keyValue.region }
                RenderLabel { icon: "creditcard"; text: row.keyValue.plan }
            }
        }
        Text { text: row.keyValue.statusText; textFormat: Text.PlainText; font: Theme.font(10, Font.Medium); color: tone.of(row.keyValue.statusColor) }
    }
}
