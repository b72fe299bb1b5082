import QtQuick
import QtQuick.Layouts
import Pellory.Design

// One figure of the error trend: the value over its label.
ColumnLayout {
    property string label
    property string value
    property color color: Theme.label
    spacing: 2
    Text { objectName: "value"; text: parent.value; font: Theme.font(16, Font.Bold); color: parent.color }
    Text { text: parent.label; font: Theme.font(10); color: Theme.secondaryLabel }
}
