import QtQuick
import QtQuick.Layouts
import Pellory.Design

// The detail area while no server is selected.
Item {
    id: root
    signal add()

    ColumnLayout {
        anchors.centerIn: parent
        spacing: 12
        HVIcon {
            Layout.alignment: Qt.AlignHCenter
            name: "puzzlepiece.extension"
            size: 48
            color: Theme.tertiaryLabel
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            text: "Select a server to view details"
            font: Theme.hvBody
            color: Theme.secondaryLabel
        }
        HVButton {
            objectName: "addServerButton"
            Layout.alignment: Qt.AlignHCenter
            title: "Add Server"
            variant: "secondary"
            onActivated: root.add()
        }
    }
}
