import QtQuick
import QtQuick.Layouts
import Pellory.Design

// One environment group of the Databases tab.
HVGlassCard {
    id: row
    property var group
    cornerRadius: 8
    implicitHeight: line.implicitHeight + 16
    RowLayout {
        id: line
        anchors.fill: parent
        anchors.margins: 8
        spacing: 8
        HVIcon { name: "list.bullet.rectangle"; size: 13; color: Theme.secondaryLabel }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text { Layout.fillWidth: true; text: row.group.name; textFormat: Text.PlainText; font: Theme.font(13, Font.DemiBold); color: Theme.label }
            Text { Layout.fillWidth: true; text: row.group.linked; font: Theme.hvCaption; color: Theme.secondaryLabel }
        }
    }
}
