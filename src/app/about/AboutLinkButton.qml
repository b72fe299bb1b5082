import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.App

// A borderless link to the maker's pages; the accent shows while hovered.
AbstractButton {
    id: root
    property string label
    property string symbol
    property string url
    property AboutViewModel viewModel
    readonly property color primary: "#7C6FF7"
    readonly property bool isHovered: hovered
    readonly property color tint: isHovered ? primary : Qt.rgba(1, 1, 1, 0.6)

    hoverEnabled: true
    padding: 0
    implicitWidth: row.implicitWidth + 24
    implicitHeight: row.implicitHeight + 12
    onClicked: if (viewModel) viewModel.openLink(url)

    background: Rectangle {
        radius: 8
        color: root.isHovered ? Qt.rgba(0.486, 0.435, 0.969, 0.10) : Qt.rgba(1, 1, 1, 0.04)
        border.width: 0.5
        border.color: root.isHovered ? Qt.rgba(0.486, 0.435, 0.969, 0.30) : Qt.rgba(1, 1, 1, 0.08)
        Behavior on color { ColorAnimation { duration: 150; easing.type: Easing.InOutQuad } }
    }
    contentItem: Item {
        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight
        RowLayout {
            id: row
            anchors.centerIn: parent
            spacing: 5
            HVIcon {
                name: root.symbol
                size: 10
                color: root.tint
            }
            Text {
                text: root.label
                font: Theme.font(11, Font.Medium)
                color: root.tint
            }
        }
    }
}
