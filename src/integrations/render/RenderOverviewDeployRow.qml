import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Render

// One line of the overview's recent deploys.
RowLayout {
    id: row
    property var deploy
    RenderTone { id: tone }
    spacing: 8
    Rectangle {
        Layout.leftMargin: 8
        implicitWidth: status.implicitWidth + 12
        implicitHeight: status.implicitHeight + 4
        radius: height / 2
        color: Theme.alpha(tone.of(row.deploy.statusColor), 0.12)
        Text { id: status; anchors.centerIn: parent; text: row.deploy.statusText; font: Theme.font(10, Font.DemiBold); color: tone.of(row.deploy.statusColor) }
    }
    ColumnLayout {
        Layout.fillWidth: true
        Layout.topMargin: 4
        Layout.bottomMargin: 4
        spacing: 1
        Text { Layout.fillWidth: true; text: row.deploy.service; textFormat: Text.PlainText; elide: Text.ElideRight; font: Theme.font(11, Font.Medium); color: Theme.label }
        Text { visible: row.deploy.commitTitle !== ""; Layout.fillWidth: true; text: row.deploy.commitTitle; textFormat: Text.PlainText; elide: Text.ElideRight; font: Theme.font(10); color: Theme.secondaryLabel }
    }
    ColumnLayout {
        Layout.fillWidth: false
        Layout.rightMargin: 8
        spacing: 1
        Text { Layout.alignment: Qt.AlignRight; visible: row.deploy.duration !== ""; text: row.deploy.duration; font: Theme.monoFont(10); color: Theme.secondaryLabel }
        Text { Layout.alignment: Qt.AlignRight; visible: row.deploy.ago !== ""; text: row.deploy.ago; font: Theme.font(10); color: Theme.tertiaryLabel }
    }
}
