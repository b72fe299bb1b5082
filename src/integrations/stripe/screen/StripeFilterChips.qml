import QtQuick
import QtQuick.Layouts

// A tab's row of filter chips, one per filter text, in order.
RowLayout {
    id: root
    property var filters: []
    property string selected
    signal picked(string filter)
    spacing: 8
    Repeater {
        model: root.filters
        StripeFilterChip {
            required property string modelData
            objectName: "chip:" + modelData
            text: modelData
            selected: modelData === root.selected
            onClicked: root.picked(modelData)
        }
    }
}
