import QtQuick
import QtQuick.Layouts
import Pellory.Design

// A hatch sheet that another area fills in: its title, a status line and the
// close button.
Rectangle {
    id: root
    property string title
    property string status
    signal dismiss()

    implicitWidth: 520
    implicitHeight: 240
    radius: 12
    color: Theme.sheetBackground
    border.width: 0.5
    border.color: Theme.hairline

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 8
        RowLayout {
            Layout.fillWidth: true
            Text {
                objectName: "hatchSheetTitle"
                text: root.title
                textFormat: Text.PlainText
                font: Theme.hvHeadline
                color: Theme.label
            }
            Item { Layout.fillWidth: true }
            HatchSheetCloseIcon { objectName: "hatchSheetClose"; onClicked: root.dismiss() }
        }
        Text {
            Layout.fillWidth: true
            text: root.status
            textFormat: Text.PlainText
            font: Theme.hvCaption
            color: Theme.secondaryLabel
            wrapMode: Text.Wrap
        }
        Item { Layout.fillHeight: true }
    }
}
