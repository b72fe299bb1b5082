import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design

// One project in the links grid; a confirmed link carries a remove button.
Rectangle {
    id: root
    property string name
    property string folderPath
    property bool isLinked: false
    property bool removable: false
    signal tapped()
    signal removeRequested()

    implicitHeight: column.implicitHeight + 16
    radius: 8
    color: isLinked ? Theme.alpha(Theme.hvPrimary, 0.08) : Theme.alpha(Theme.hvSecondary, 0.04)
    border.width: isLinked ? 1.5 : 1
    border.color: isLinked ? Theme.alpha(Theme.hvPrimary, 0.55) : Theme.alpha(Theme.hvSecondary, 0.15)

    MouseArea { anchors.fill: parent; onClicked: root.tapped() }

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 10
        anchors.rightMargin: root.removable ? 24 : 10
        spacing: 3
        RowLayout {
            spacing: 5
            Layout.fillWidth: true
            HVIcon { name: root.isLinked ? "folder.fill" : "folder"; size: 11; color: root.isLinked ? Theme.hvPrimary : Theme.secondaryLabel }
            Text {
                Layout.fillWidth: true
                text: root.name
                textFormat: Text.PlainText
                font: Theme.font(11, Font.Medium)
                color: root.isLinked ? Theme.label : Theme.secondaryLabel
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
        Text {
            visible: root.folderPath.length > 0
            Layout.fillWidth: true
            text: root.folderPath
            textFormat: Text.PlainText
            font: Theme.font(10)
            color: Theme.tertiaryLabel
            elide: Text.ElideMiddle
            maximumLineCount: 1
        }
    }
    AbstractButton {
        visible: root.removable
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 5
        implicitWidth: 16
        implicitHeight: 16
        onClicked: root.removeRequested()
        ToolTip.visible: hovered
        ToolTip.text: "Unlink " + root.name
        background: Rectangle { radius: width / 2; color: Theme.alpha(Theme.hvDanger, 0.10) }
        contentItem: HVIcon { name: "xmark"; size: 8; color: Theme.alpha(Theme.hvDanger, 0.7); font.bold: true }
    }
}
