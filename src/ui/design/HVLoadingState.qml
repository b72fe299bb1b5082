import QtQuick
import Pellory.Design

// A skeleton of `rows` shimmering bars while data loads.
Item {
    id: root
    property int rows: 3

    implicitWidth: 240
    implicitHeight: column.implicitHeight + 32

    Column {
        id: column
        x: 16
        y: 16
        width: root.width - 32
        spacing: 8
        Repeater {
            model: Math.max(0, root.rows)
            ShimmerRow {
                width: column.width
                widthFraction: [0.7, 0.9, 0.55][index % 3]
            }
        }
    }
}
