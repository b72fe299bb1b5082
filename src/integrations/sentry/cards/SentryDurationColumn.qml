import QtQuick
import QtQuick.Layouts
import Pellory.Design

// One duration of a web vitals row: the value over its label.
ColumnLayout {
    property string label
    property string value
    property color color
    spacing: 1
    Layout.preferredWidth: 42
    Text {
        objectName: "duration"
        Layout.alignment: Qt.AlignRight
        text: parent.value
        font: Theme.font(11, Font.DemiBold)
        color: parent.color
    }
    Text { Layout.alignment: Qt.AlignRight; text: parent.label; font: Theme.font(9); color: Theme.tertiaryLabel }
}
