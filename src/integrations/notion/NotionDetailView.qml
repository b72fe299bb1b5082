import QtQuick
import QtQuick.Layouts
import Pellory.Design

// The Notion page of the integrations hub: a fixed confirmation.
Item {
    id: root
    property var connection: ({})
    implicitWidth: 420
    implicitHeight: column.implicitHeight + 48
    ColumnLayout {
        id: column
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        spacing: 16
        HVIcon { Layout.alignment: Qt.AlignHCenter; name: "doc.text.fill"; size: 36; color: Theme.label }
        Text { Layout.alignment: Qt.AlignHCenter; text: "Notion Connected"; font: Theme.font(Theme.hvHeadline.pixelSize, Font.DemiBold); color: Theme.label }
        Text {
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: 320
            Layout.preferredWidth: Math.min(implicitWidth, 320)
            text: "Linked pages and synced docs will appear here."
            font: Theme.hvBody
            color: Theme.secondaryLabel
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }
    }
}
