import QtQuick
import QtQuick.Layouts
import Pellory.Design

// One shared drive: a tile in the drive's colour, its name and when it was made.
HVGlassCard {
    id: root
    required property var drive
    DriveTone { id: tone }
    readonly property color driveColor: tone.color(drive.color)
    objectName: "sharedDrive_" + drive.id
    cornerRadius: 12
    implicitHeight: column.implicitHeight + 24

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 60
            radius: 8
            color: Theme.alpha(root.driveColor, 0.15)
            HVIcon { anchors.centerIn: parent; name: "building.2.fill"; size: 28; color: root.driveColor }
        }
        Text {
            Layout.fillWidth: true
            text: root.drive.name
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font: Theme.font(Theme.hvBody.pixelSize, Font.DemiBold)
            color: Theme.label
        }
        Text {
            visible: root.drive.createdText !== ""
            text: root.drive.createdText
            font: Theme.hvCaption
            color: Theme.secondaryLabel
        }
    }
    // A tap is accepted and does nothing: browsing a shared drive is not offered here.
    TapHandler {}
}
