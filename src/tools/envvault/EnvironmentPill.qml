import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design

// One filter pill of the vault screen: its label and, from 1 on, a count.
AbstractButton {
    id: root
    property string label
    property int count: 0
    property bool isSelected: false

    padding: 0
    implicitWidth: row.implicitWidth + 20
    implicitHeight: row.implicitHeight + 10
    Accessible.name: label

    background: Rectangle {
        radius: height / 2
        color: root.isSelected ? Theme.hvPrimary : Theme.alpha(Theme.hvSecondary, 0.10)
    }
    contentItem: Item {
        RowLayout {
            id: row
            anchors.centerIn: parent
            spacing: 4
            Text {
                text: root.label
                textFormat: Text.PlainText
                font: Theme.hvCaption
                color: root.isSelected ? "white" : Theme.label
            }
            Rectangle {
                visible: root.count >= 1
                radius: height / 2
                color: root.isSelected ? Theme.alpha("white", 0.3) : Theme.alpha(Theme.hvSecondary, 0.15)
                implicitWidth: countText.implicitWidth + 10
                implicitHeight: countText.implicitHeight + 2
                Text {
                    id: countText
                    anchors.centerIn: parent
                    text: root.count
                    font: Theme.font(9, Font.DemiBold)
                    color: root.isSelected ? "white" : Theme.label
                }
            }
        }
    }
}
