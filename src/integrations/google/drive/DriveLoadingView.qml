import QtQuick
import QtQuick.Layouts
import Pellory.Design

// The content area while the first Drive load runs and My Drive is still empty.
Item {
    objectName: "driveLoading"
    ColumnLayout {
        anchors.centerIn: parent
        spacing: 10
        HVSpinner { Layout.alignment: Qt.AlignHCenter; implicitWidth: 22; implicitHeight: 22 }
        Text {
            Layout.alignment: Qt.AlignHCenter
            text: "Loading Drive…"
            font: Theme.hvCallout
            color: Theme.secondaryLabel
        }
    }
}
