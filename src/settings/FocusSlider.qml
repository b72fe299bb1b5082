import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Settings

// One numeric focus setting: its label and value over a whole-step slider.
Rectangle {
    id: root
    property string label
    property real value
    property real from
    property real to
    property string unit
    property alias slider: slider
    signal moved(real value)

    radius: 8
    color: Theme.overlay(0.04)
    implicitHeight: column.implicitHeight + 24
    Layout.fillWidth: true

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 12
        spacing: 4
        RowLayout {
            Layout.fillWidth: true
            Text { text: root.label; font: Theme.hvBody; color: Theme.label }
            Item { Layout.fillWidth: true }
            Text {
                objectName: "valueText"
                Layout.minimumWidth: 60
                horizontalAlignment: Text.AlignRight
                text: Math.trunc(root.value) + " " + root.unit
                font: Theme.hvCaption
                color: Theme.hvPrimary
            }
        }
        Slider {
            id: slider
            objectName: "slider"
            Layout.fillWidth: true
            from: root.from
            to: root.to
            stepSize: 1
            snapMode: Slider.SnapAlways
            value: root.value
            onMoved: root.moved(value)
            background: Rectangle {
                x: slider.leftPadding
                y: slider.topPadding + slider.availableHeight / 2 - height / 2
                width: slider.availableWidth
                height: 4
                radius: 2
                color: Theme.overlay(0.12)
                Rectangle {
                    width: slider.visualPosition * parent.width
                    height: parent.height
                    radius: 2
                    color: Theme.hvPrimary
                }
            }
            handle: Rectangle {
                x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
                y: slider.topPadding + slider.availableHeight / 2 - height / 2
                width: 16; height: 16; radius: 8
                color: "white"
            }
        }
    }
}
