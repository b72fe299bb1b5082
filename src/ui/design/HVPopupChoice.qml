import QtQuick
import QtQuick.Controls
import Pellory.Design

// A compact pop-up menu of text choices.
ComboBox {
    id: root
    font: Theme.hvCaption
    implicitHeight: 24
    leftPadding: 8
    hoverEnabled: true

    background: Rectangle {
        radius: 6
        color: root.hovered ? Theme.overlay(0.1) : Theme.overlay(0.06)
        border.width: 0.5
        border.color: Theme.overlay(0.12)
    }
    contentItem: Text {
        leftPadding: 0
        rightPadding: root.indicator.width
        text: root.displayText
        font: root.font
        color: Theme.label
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    indicator: HVIcon {
        x: root.width - width - 4
        y: (root.height - height) / 2
        size: 12
        text: "expand_more"
        color: Theme.secondaryLabel
    }
    delegate: ItemDelegate {
        required property int index
        required property var modelData
        width: root.width
        text: modelData
        font: root.font
        highlighted: root.highlightedIndex === index
    }
    popup.background: Rectangle {
        radius: 8
        color: Theme.regularMaterial
        border.width: 0.5
        border.color: Theme.overlay(0.15)
    }
}
