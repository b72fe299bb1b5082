import QtQuick
import Pellory.Design

// A point in time as a small secondary caption: "relative", "absolute" or "short".
Text {
    property date date
    property string style: "relative"
    text: Design.timestampText(date, style)
    textFormat: Text.PlainText
    font: Theme.hvCaption
    color: Theme.secondaryLabel
}
