import QtQuick
import QtQuick.Layouts
import Pellory.Design

// One row of a list of conflicted files; the whole row takes taps.
Rectangle {
    id: root
    property string fileName
    property int unresolvedCount: 0
    property bool isSelected: false
    property var onTap: null
    readonly property bool resolved: unresolvedCount === 0

    color: isSelected ? Theme.alpha(Theme.hvPrimary, 0.12) : "transparent"
    implicitWidth: 260
    implicitHeight: row.implicitHeight + 16

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 12; anchors.rightMargin: 12
        anchors.topMargin: 8; anchors.bottomMargin: 8
        spacing: 8
        HVIcon {
            objectName: "stateIcon"
            name: root.resolved ? "checkmark.circle.fill" : "exclamationmark.triangle.fill"
            size: 11
            color: root.resolved ? Theme.hvSuccess : Theme.hvWarning
        }
        ColumnLayout {
            spacing: 1
            Text {
                objectName: "name"
                text: root.fileName.substring(root.fileName.lastIndexOf("/") + 1)
                textFormat: Text.PlainText
                font: Theme.hvBody; color: Theme.label
            }
            Text {
                objectName: "count"
                text: root.unresolvedCount + " unresolved"
                font: Theme.hvCaption
                color: root.unresolvedCount > 0 ? Theme.secondaryLabel : Theme.hvSuccess
            }
        }
        Item { Layout.fillWidth: true }
    }
    MouseArea {
        objectName: "tapArea"
        anchors.fill: parent
        onClicked: if (root.onTap) root.onTap()
    }
}
