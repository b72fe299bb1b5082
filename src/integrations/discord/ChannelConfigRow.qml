import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Discord

// One routed Discord channel: its id, agent and group policy, edit and delete.
Rectangle {
    id: root
    required property var row
    property bool deleteEnabled: true
    signal editRequested()
    signal deleteRequested()
    Layout.fillWidth: true
    implicitHeight: content.implicitHeight + 24
    radius: 8
    color: Theme.alpha(Theme.label, 0.03)
    border.width: 1
    border.color: Theme.alpha(Theme.secondaryLabel, 0.1)

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.margins: 12
        spacing: 12
        ColumnLayout {
            spacing: 2
            Layout.fillWidth: true
            Text { text: root.row.id; textFormat: Text.PlainText; font: Theme.monoFont(12, Font.DemiBold); color: Theme.label; elide: Text.ElideRight; Layout.fillWidth: true }
            Text {
                visible: root.row.hasAgent
                text: "→ " + root.row.agent
                textFormat: Text.PlainText
                font: Theme.hvCaption
                color: Theme.hvPrimary
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
        }
        Rectangle {
            visible: root.row.hasGroupPolicy
            implicitWidth: policy.implicitWidth + 12
            implicitHeight: policy.implicitHeight + 4
            radius: height / 2
            color: Theme.alpha(Theme.secondaryLabel, 0.1)
            Text { id: policy; anchors.centerIn: parent; text: root.row.groupPolicy; textFormat: Text.PlainText; font: Theme.font(10); color: Theme.secondaryLabel }
        }
        AbstractButton {
            implicitWidth: 22
            implicitHeight: 22
            onClicked: root.editRequested()
            background: Item {}
            Layout.preferredWidth: 22
            contentItem: Item {
                HVIcon { name: "pencil"; size: 11; color: Theme.secondaryLabel; anchors.centerIn: parent }
            }
        }
        DiscordDeleteIcon { enabled: root.deleteEnabled; onClicked: root.deleteRequested() }
    }
}
