import QtQuick
import QtQuick.Layouts
import Pellory.Design

// What a blank tab shows: the app's mark and tagline, a little above the middle.
Rectangle {
    id: root
    color: Theme.hvBackground

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        Item { Layout.fillHeight: true }
        ColumnLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: 16
            Image {
                objectName: "newTabIcon"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: 80
                Layout.preferredHeight: 80
                source: Images.source("radar-icon-128")
                sourceSize: Qt.size(160, 160)
                fillMode: Image.PreserveAspectFit
                opacity: 0.6
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: "Pellory"
                font: Theme.font(28, Font.Bold)
                color: Theme.alpha(Theme.label, 0.5)
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: "Your developer command center"
                font.family: Theme.hvSubheadline.family
                font.pixelSize: Theme.hvSubheadline.pixelSize
                font.weight: Font.Medium
                color: Theme.tertiaryLabel
            }
        }
        Item { Layout.fillHeight: true }
        Item { Layout.preferredHeight: 80 }
    }
}
