import QtQuick
import Pellory.Design

// A value over its caption on a glass card.
HVGlassCard {
    id: pill
    property string label
    property string value
    property color tint: Theme.label
    cornerRadius: 8
    implicitHeight: column.implicitHeight + 16
    implicitWidth: column.implicitWidth + 16
    Column {
        id: column
        anchors.centerIn: parent
        spacing: 2
        Text { anchors.horizontalCenter: parent.horizontalCenter; text: pill.value; font: Theme.font(20, Font.Bold); color: pill.tint }
        Text { anchors.horizontalCenter: parent.horizontalCenter; text: pill.label; font: Theme.hvCaption; color: Theme.secondaryLabel }
    }
}
