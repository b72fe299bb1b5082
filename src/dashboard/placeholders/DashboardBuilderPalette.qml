import QtQuick
import QtQuick.Controls
import Pellory.Design

// PLACEHOLDER of the layouts subsystem: the component palette, every
// catalogue identifier in a list; a click adds it to the edited layout.
Rectangle {
    id: root
    property var builder: null
    color: Theme.railBackground
    implicitWidth: 260

    Text {
        id: heading
        x: 12
        y: 12
        text: "Components"
        font: Theme.hvHeadline
        color: Theme.label
    }
    ListView {
        anchors.fill: parent
        anchors.topMargin: heading.height + 20
        clip: true
        model: root.builder ? root.builder.paletteIds : []
        ScrollBar.vertical: ScrollBar {}
        delegate: AbstractButton {
            id: entry
            required property string modelData
            width: ListView.view.width
            height: 28
            hoverEnabled: true
            onClicked: if (root.builder) root.builder.addComponent(modelData)
            background: Rectangle { color: entry.hovered ? Theme.overlay(0.06) : "transparent" }
            contentItem: Text {
                leftPadding: 12
                text: entry.modelData
                textFormat: Text.PlainText
                font: Theme.hvCaption
                color: Theme.secondaryLabel
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
            }
        }
    }
}
