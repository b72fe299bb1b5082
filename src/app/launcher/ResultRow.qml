import QtQuick
import QtQuick.Layouts
import Pellory.Design

// One entry of the quick launcher.
Item {
    id: root
    required property int index
    required property string icon
    required property color iconColor
    required property string title
    required property string subtitle
    required property bool isSelected
    signal tapped()

    implicitHeight: row.implicitHeight + 16

    Rectangle {
        anchors.fill: parent
        color: root.isSelected ? Theme.alpha(Theme.hvPrimary, 0.15) : "transparent"
    }
    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.topMargin: 8
        anchors.bottomMargin: 8
        spacing: 12
        Rectangle {
            Layout.preferredWidth: 28
            Layout.preferredHeight: 28
            radius: 6
            color: Theme.alpha(root.iconColor, 0.12)
            HVIcon {
                anchors.centerIn: parent
                name: root.icon
                size: 16
                color: root.iconColor
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text {
                Layout.fillWidth: true
                text: root.title
                textFormat: Text.PlainText
                font: Theme.hvBody
                color: Theme.label
                elide: Text.ElideRight
            }
            Text {
                Layout.fillWidth: true
                text: root.subtitle
                textFormat: Text.PlainText
                font: Theme.hvCaption
                color: Theme.secondaryLabel
                elide: Text.ElideRight
            }
        }
        HVIcon {
            name: "return"
            size: 11
            color: Theme.secondaryLabel
            opacity: root.isSelected ? 1 : 0
        }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: root.tapped()
    }
}
