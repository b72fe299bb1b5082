import QtQuick
import QtQuick.Controls
import Pellory.Design

// A segmented choice among `options` ([{label, value}]); `value` is the chosen
// value, and a value that matches no option leaves every segment unselected.
Rectangle {
    id: root
    property var options: []
    property var value
    signal picked(var value)

    implicitWidth: segments.implicitWidth + 4
    implicitHeight: 26
    radius: 7
    color: Theme.overlay(0.06)
    border.width: 0.5
    border.color: Theme.overlay(0.1)

    Row {
        id: segments
        anchors.centerIn: parent
        spacing: 2
        Repeater {
            model: root.options
            AbstractButton {
                id: segment
                required property var modelData
                readonly property bool selected: root.value === modelData.value
                width: Math.max(44, (root.width - 4 - 2 * (root.options.length - 1)) / root.options.length)
                height: 22
                hoverEnabled: true
                onClicked: {
                    root.value = modelData.value
                    root.picked(modelData.value)
                }
                background: Rectangle {
                    radius: 5
                    color: segment.selected ? Theme.hvPrimary : segment.hovered ? Theme.overlay(0.06) : "transparent"
                }
                contentItem: Text {
                    text: segment.modelData.label
                    font: Theme.font(12, segment.selected ? Font.DemiBold : Font.Normal)
                    color: segment.selected ? "white" : Theme.label
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
            }
        }
    }
}
