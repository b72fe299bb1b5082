import QtQuick
import Pellory.Design

// An icon followed by a caption text, as the database rows list them.
Row {
    property string icon
    property string text
    spacing: 3
    HVIcon { anchors.verticalCenter: parent.verticalCenter; name: parent.icon; size: 10; color: Theme.secondaryLabel }
    Text { text: parent.text; textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.secondaryLabel }
}
