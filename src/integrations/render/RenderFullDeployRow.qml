import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Render

// One entry of the deploy history.
ColumnLayout {
    id: row
    property var deploy
    RenderTone { id: tone }
    spacing: 4
    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: 8
        Layout.leftMargin: 8
        Layout.rightMargin: 8
        Row {
            spacing: 6
            Rectangle { anchors.verticalCenter: parent.verticalCenter; width: 8; height: 8; radius: 4; color: tone.of(row.deploy.statusColor) }
            Text { text: row.deploy.statusText; font: Theme.font(12, Font.DemiBold); color: tone.of(row.deploy.statusColor) }
        }
        Item { Layout.fillWidth: true }
        Text { visible: row.deploy.duration !== ""; text: row.deploy.duration; font: Theme.monoFont(11); color: Theme.secondaryLabel }
        Text { visible: row.deploy.ago !== ""; text: row.deploy.ago; font: Theme.font(11); color: Theme.tertiaryLabel }
    }
    Text {
        visible: row.deploy.commitTitle !== ""
        Layout.fillWidth: true
        Layout.leftMargin: 8
        Layout.rightMargin: 8
        text: row.deploy.commitTitle
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        font: Theme.hvBody
        color: Theme.label
    }
    Row {
        Layout.leftMargin: 8
        Layout.bottomMargin: 8
        spacing: 12
        Row {
            visible: row.deploy.hash !== ""
            spacing: 3
            HVIcon { anchors.verticalCenter: parent.verticalCenter; name: "chevron.left.forwardslash.chevron.right"; size: 9; color: Theme.secondaryLabel }
            Text { text: row.deploy.hash; font: Theme.monoFont(10); color: Theme.secondaryLabel }
        }
        Text { visible: row.deploy.trigger !== ""; text: row.deploy.trigger; textFormat: Text.PlainText; font: Theme.font(10); color: Theme.secondaryLabel }
    }
}
