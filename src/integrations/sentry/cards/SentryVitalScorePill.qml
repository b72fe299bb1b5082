import QtQuick
import Pellory.Design
import Pellory.Integrations.Sentry.Cards

// How many shown transactions have one rating: a dot and "3 Good".
Row {
    id: pill
    property string label
    property int count
    property string tone
    spacing: 5

    SentryCardTone { id: palette_ }

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: 7
        height: 7
        radius: 3.5
        color: palette_.of(pill.tone)
    }
    Text {
        objectName: "pillText"
        anchors.verticalCenter: parent.verticalCenter
        text: pill.count + " " + pill.label
        font: Theme.font(11, Font.Medium)
        color: pill.count >= 1 ? palette_.of(pill.tone) : Theme.alpha(Theme.secondaryLabel, 0.4)
    }
}
