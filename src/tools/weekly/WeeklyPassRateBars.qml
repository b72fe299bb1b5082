import QtQuick
import QtQuick.Layouts
import Pellory.Design

// The daily CI pass rates as bars on a fixed 0–100 % scale, labelled by
// weekday; "No CI data yet" while there are no entries.
Item {
    id: root
    // [{id, day, value}] with value in percent, oldest first.
    property var entries: []

    Text {
        objectName: "noCiData"
        anchors.centerIn: parent
        visible: root.entries.length === 0
        text: "No CI data yet"
        font: Theme.hvCaption
        color: Theme.secondaryLabel
    }

    Item {
        id: plot
        visible: root.entries.length > 0
        anchors.fill: parent
        anchors.leftMargin: 34
        anchors.bottomMargin: 16

        Repeater {
            model: [0, 50, 100]
            Item {
                required property int modelData
                y: plot.height * (1 - modelData / 100)
                width: plot.width
                Rectangle { width: parent.width; height: 1; color: Theme.hairline }
                Text {
                    x: -width - 6
                    y: -height / 2
                    text: parent.modelData + "%"
                    font: Theme.hvCaption
                    color: Theme.secondaryLabel
                }
            }
        }

        Row {
            anchors.fill: parent
            Repeater {
                model: root.entries
                Item {
                    required property var modelData
                    width: plot.width / Math.max(1, root.entries.length)
                    height: plot.height
                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        anchors.bottom: parent.bottom
                        width: parent.width * 0.6
                        height: parent.height * Math.max(0, Math.min(100, modelData.value)) / 100
                        radius: 4
                        color: modelData.value >= 80 ? Theme.hvSuccess : modelData.value >= 60 ? Theme.hvWarning : Theme.hvDanger
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        anchors.top: parent.bottom
                        anchors.topMargin: 2
                        text: modelData.day
                        font: Theme.hvCaption
                        color: Theme.secondaryLabel
                    }
                }
            }
        }
    }
}
