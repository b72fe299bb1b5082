import QtQuick
import QtQuick.Layouts
import Pellory.Design

// Says that what is shown is the labelled sample set, not the user's Drive.
Rectangle {
    objectName: "sampleBanner"
    implicitHeight: row.implicitHeight + 12
    color: Theme.alpha(Theme.hvWarning, 0.12)
    RowLayout {
        id: row
        anchors.verticalCenter: parent.verticalCenter
        anchors.left: parent.left
        anchors.leftMargin: 12
        spacing: 6
        HVIcon { name: "exclamationmark.triangle.fill"; size: 11; color: Theme.hvWarning }
        Text {
            text: "Sample data — Drive could not be loaded"
            font: Theme.font(11, Font.Medium)
            color: Theme.label
        }
    }
}
