import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Sentry.Cards

// One level's share of the unresolved issues: symbol, name, bar and count.
RowLayout {
    id: bar
    required property var level
    readonly property color colour: palette_.of(level.tone)
    spacing: 4

    SentryCardTone { id: palette_ }

    HVIcon { Layout.preferredWidth: 14; name: bar.level.icon; size: 10; color: bar.colour }
    Text {
        Layout.preferredWidth: 48
        text: bar.level.label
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
            width: Math.max(track.width * bar.level.fraction, 4)
            radius: 3
            color: Theme.alpha(bar.colour, 0.7)
            Behavior on width { NumberAnimation { duration: 400; easing.type: Easing.OutCubic } }
        }
    }
    Text {
        objectName: "count"
        Layout.preferredWidth: 24
        horizontalAlignment: Text.AlignRight
        text: bar.level.countText
        font: Theme.font(11, Font.Medium)
        color: bar.level.count < 1 ? Theme.alpha(Theme.secondaryLabel, 0.4) : bar.colour
    }
}
