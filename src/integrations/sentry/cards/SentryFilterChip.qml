import QtQuick
import Pellory.Design
import Pellory.Integrations.Sentry.Cards

// A level filter: a capsule, tinted and outlined while selected.
Rectangle {
    id: chip
    property string label
    property string tone: "secondary"
    property bool isSelected: false
    signal pressed()
    readonly property color colour: palette_.of(tone)
    implicitWidth: text.implicitWidth + 16
    implicitHeight: text.implicitHeight + 8
    radius: height / 2
    color: isSelected ? Theme.alpha(colour, 0.18) : Theme.alpha(Theme.label, 0.06)
    border.width: 1
    border.color: isSelected ? Theme.alpha(colour, 0.4) : "transparent"

    SentryCardTone { id: palette_ }

    Text {
        id: text
        anchors.centerIn: parent
        text: chip.label
        font: Theme.font(11, Font.Medium)
        color: chip.isSelected ? chip.colour : Theme.secondaryLabel
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: chip.pressed()
    }
}
