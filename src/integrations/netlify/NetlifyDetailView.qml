import QtQuick
import QtQuick.Layouts
import Pellory.Design

// The Netlify connection's screen in the integrations hub: it confirms the
// connection and loads nothing.
Rectangle {
    id: screen
    property var connection
    color: Theme.hvBackground

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 16
        Item { Layout.fillHeight: true }
        HVIcon { objectName: "symbol"; Layout.alignment: Qt.AlignHCenter; name: "network"; size: 36; color: Qt.rgba(0.1, 0.7, 0.7, 1) }
        Text {
            objectName: "title"
            Layout.alignment: Qt.AlignHCenter
            text: "Netlify Connected"
            font: Theme.font(Theme.hvHeadline.pixelSize, Font.DemiBold)
            color: Theme.label
        }
        Text {
            objectName: "subtitle"
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: 320
            text: "Site status and deploy logs will appear here."
            font: Theme.hvBody
            color: Theme.secondaryLabel
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
        }
        Item { Layout.fillHeight: true }
    }
}
