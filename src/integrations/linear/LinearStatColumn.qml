import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Linear

// One column of a counts row: the value over its label.
ColumnLayout {
    property string value
    property color valueColor: Theme.secondaryLabel
    property string label
    spacing: 2
    Text { Layout.alignment: Qt.AlignHCenter; text: parent.value; font: Theme.font(15, Font.Bold); color: parent.valueColor }
    Text { Layout.alignment: Qt.AlignHCenter; text: parent.label; font: Theme.font(9); color: Theme.secondaryLabel }
}
