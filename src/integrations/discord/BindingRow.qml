import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Discord

// One binding: its agent over the rule summary, its position, and delete.
Rectangle {
    id: root
    required property var item
    property bool deleteEnabled: true
    signal deleteRequested()
    Layout.fillWidth: true
    implicitHeight: row.implicitHeight + 24
    radius: 8
    color: Theme.alpha(Theme.label, 0.03)
    border.width: 1
    border.color: Theme.alpha(Theme.secondaryLabel, 0.1)

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 12
        spacing: 12
        ColumnLayout {
            spacing: 2
            Layout.fillWidth: true
            Text {
                text: root.item.agent
                textFormat: Text.PlainText
                font: Theme.font(Theme.hvSubheadline.pixelSize, Font.DemiBold)
                color: Theme.label
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
            Text {
                objectName: "matchDescription"
                text: root.item.matchDescription
                textFormat: Text.PlainText
                font: Theme.monoFont(11)
                color: Theme.secondaryLabel
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
        }
        Text { objectName: "bindingIndex"; text: "#" + root.item.index; font: Theme.font(10); color: Theme.tertiaryLabel }
        DiscordDeleteIcon { enabled: root.deleteEnabled; onClicked: root.deleteRequested() }
    }
}
