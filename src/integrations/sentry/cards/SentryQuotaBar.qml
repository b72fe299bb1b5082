import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Sentry.Cards

// One data category: its name, a bar against the busiest category, its count.
RowLayout {
    id: bar
    required property var row
    readonly property color tone: palette_.of(row.tone)
    spacing: 4

    SentryCardTone { id: palette_ }

    Text {
        objectName: "label"
        Layout.preferredWidth: 72
        text: bar.row.label
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font: Theme.hvCaption
        color: Theme.secondaryLabel
    }
    Item {
        id: track
        Layout.fillWidth: true
        implicitHeight: 8
        Rectangle { anchors.fill: parent; radius: 3; color: Theme.alpha(Theme.label, 0.06) }
        Rectangle {
            objectName: "fill"
            height: parent.height
            width: Math.max(track.width * bar.row.fraction, 4)
            radius: 3
            color: Theme.alpha(bar.tone, 0.7)
            Behavior on width { NumberAnimation { duration: 500; easing.type: Easing.OutCubic } }
        }
    }
    Text {
        objectName: "count"
        Layout.preferredWidth: 44
        horizontalAlignment: Text.AlignRight
        text: bar.row.countText
        font: Theme.font(11, Font.Medium)
        color: bar.tone
    }
}
