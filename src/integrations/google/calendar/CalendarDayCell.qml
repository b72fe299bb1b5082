import QtQuick
import Pellory.Design

// One day of the month grid: the number on its circle and up to three event dots.
Item {
    id: cell
    property int day: 1
    property bool inMonth: true
    property bool isSelected: false
    property bool isToday: false
    property int eventCount: 0
    signal tapped()

    implicitWidth: 36
    implicitHeight: 3 + 28 + 2 + 4 + 3

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 3
        spacing: 2
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 28
            height: 28
            radius: 14
            color: cell.isSelected ? Theme.hvPrimary : cell.isToday ? Theme.alpha(Theme.hvPrimary, 0.12) : "transparent"
            Text {
                objectName: "dayNumber"
                anchors.centerIn: parent
                text: String(cell.day)
                textFormat: Text.PlainText
                font: Theme.font(13, cell.isToday || cell.isSelected ? Font.Bold : Font.Normal)
                color: cell.isSelected ? "white"
                     : cell.isToday ? Theme.hvPrimary
                     : cell.inMonth ? Theme.label : Theme.alpha(Theme.secondaryLabel, 0.4)
            }
        }
        Row {
            objectName: "marks"
            anchors.horizontalCenter: parent.horizontalCenter
            height: 4
            spacing: 2
            Repeater {
                model: Math.min(cell.eventCount, 3)
                Rectangle {
                    width: 4
                    height: 4
                    radius: 2
                    color: cell.isSelected ? Qt.rgba(1, 1, 1, 0.7) : Theme.hvPrimary
                }
            }
        }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: cell.tapped()
    }
}
