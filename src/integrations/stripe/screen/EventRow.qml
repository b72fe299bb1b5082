import QtQuick
import QtQuick.Layouts
import Pellory.Design
import "StripeScreenTones.js" as Tones

// One event of the account's log: its type on one line and its age.
StripeRowCard {
    id: root
    property var content: ({})
    readonly property color tint: Tones.color(Theme, content.tone)
    RowLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12
        StripeIconDisc { icon: root.content.icon ?? ""; tint: root.tint }
        Text {
            Layout.fillWidth: true
            text: root.content.type ?? ""
            textFormat: Text.PlainText
            font: Theme.monoFont(11)
            color: Theme.label
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Rectangle { width: 6; height: 6; radius: 3; color: root.tint }
        Text { Layout.preferredWidth: 100; horizontalAlignment: Text.AlignRight; text: root.content.age ?? ""; font: Theme.hvCaption; color: Theme.secondaryLabel; elide: Text.ElideRight }
    }
}
