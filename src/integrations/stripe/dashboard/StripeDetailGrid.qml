import QtQuick
import QtQuick.Layouts
import Pellory.Design

// Two columns of label-over-value cells, filled left to right.
GridLayout {
    id: root
    property var cells: []
    columns: 2
    columnSpacing: 8
    rowSpacing: 12
    Repeater {
        model: root.cells
        ColumnLayout {
            required property var modelData
            Layout.fillWidth: true
            Layout.preferredWidth: 10
            Layout.alignment: Qt.AlignTop | Qt.AlignLeft
            spacing: 2
            Text { text: modelData.label; font: Theme.hvCaption; color: Theme.secondaryLabel }
            Text {
                Layout.fillWidth: true
                text: modelData.value
                textFormat: Text.PlainText
                font: Theme.hvBody
                color: Theme.label
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }
    }
}
