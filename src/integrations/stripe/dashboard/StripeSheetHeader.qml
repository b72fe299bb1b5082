import QtQuick
import QtQuick.Layouts
import Pellory.Design
import "StripeTones.js" as Tones

// The title bar of a record sheet: title, subtitle, an optional badge and "Close".
RowLayout {
    id: root
    property string title
    property string subtitle
    property string badge
    property string badgeTone: "secondary"
    signal closeRequested()
    spacing: 8
    ColumnLayout {
        spacing: 2
        Layout.fillWidth: true
        Text { objectName: "sheetTitle"; text: root.title; textFormat: Text.PlainText; font: Theme.hvHeadline; color: Theme.label; elide: Text.ElideRight; Layout.fillWidth: true }
        Text { text: root.subtitle; textFormat: Text.PlainText; font: Theme.monoFont(10); color: Theme.tertiaryLabel }
    }
    Rectangle {
        objectName: "badge"
        visible: root.badge.length > 0
        radius: height / 2
        color: Theme.alpha(Tones.color(Theme, root.badgeTone), 0.15)
        implicitWidth: badgeText.implicitWidth + 16
        implicitHeight: badgeText.implicitHeight + 8
        Text {
            id: badgeText
            anchors.centerIn: parent
            text: root.badge
            textFormat: Text.PlainText
            font: Theme.font(12, Font.DemiBold)
            color: Tones.color(Theme, root.badgeTone)
        }
    }
    Text {
        text: "Close"
        font: Theme.hvBody
        color: Theme.secondaryLabel
        MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: root.closeRequested() }
    }
}
