import QtQuick
import Pellory.Design
import Pellory.Integrations.Render

// A service chip of the Deploys and Metrics tabs.
Rectangle {
    id: chip
    property string icon
    property string name
    property bool selected
    signal activated()
    readonly property color ink: selected ? Render.teal : Theme.secondaryLabel
    width: label.implicitWidth + 20
    height: label.implicitHeight + 10
    radius: height / 2
    color: selected ? Theme.alpha(Render.teal, 0.15) : Theme.alpha(Theme.secondaryLabel, 0.08)
    Row {
        id: label
        anchors.centerIn: parent
        spacing: 4
        HVIcon { visible: chip.icon !== ""; anchors.verticalCenter: parent.verticalCenter; name: chip.icon; size: 9; color: chip.ink }
        Text { text: chip.name; textFormat: Text.PlainText; font: Theme.font(11, Font.Medium); color: chip.ink }
    }
    MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: chip.activated() }
}
