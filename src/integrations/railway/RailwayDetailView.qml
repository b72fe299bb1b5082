import QtQuick
import QtQuick.Layouts
import Pellory.Design

// The Railway connection's screen in the hub: a confirmation only. The
// cards and widgets show the data.
Item {
    id: view
    property var connection
    implicitWidth: 420
    implicitHeight: 260

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 320)
        spacing: 16

        HVIcon {
            Layout.alignment: Qt.AlignHCenter
            name: "train.side.front.car"
            size: 36
            color: Qt.rgba(0.5, 0.2, 0.9, 1)
        }
        Text {
            objectName: "title"
            Layout.alignment: Qt.AlignHCenter
            text: "Railway Connected"
            textFormat: Text.PlainText
            font: Theme.font(Theme.hvHeadline.pixelSize, Font.DemiBold)
            color: Theme.label
        }
        Text {
            objectName: "description"
            Layout.fillWidth: true
            Layout.maximumWidth: 320
            text: "Deployment status and project health will appear here."
            textFormat: Text.PlainText
            font: Theme.hvBody
            color: Theme.secondaryLabel
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
        }
    }
}
