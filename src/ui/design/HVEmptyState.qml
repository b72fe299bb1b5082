import QtQuick
import QtQuick.Layouts
import Pellory.Design

// What a list or page shows when it has nothing, with an optional call to action.
Item {
    id: root
    property string iconName
    property string title
    property string subtitle
    property string actionTitle
    property var action: null

    implicitWidth: column.implicitWidth + 48
    implicitHeight: column.implicitHeight + 24

    ColumnLayout {
        id: column
        anchors.centerIn: parent
        width: Math.min(implicitWidth, root.width - 48)
        spacing: 16

        HVIcon {
            Layout.alignment: Qt.AlignHCenter
            name: root.iconName
            size: 40
            color: Theme.secondaryLabel
        }
        ColumnLayout {
            Layout.alignment: Qt.AlignHCenter
            Layout.fillWidth: true
            spacing: 4
            Text {
                Layout.fillWidth: true
                text: root.title
                textFormat: Text.PlainText
                font: Theme.hvHeadline
                color: Theme.label
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
            }
            Text {
                Layout.fillWidth: true
                Layout.preferredWidth: Math.min(implicitWidth, 360)
                visible: root.subtitle !== ""
                text: root.subtitle
                textFormat: Text.PlainText
                font: Theme.hvBody
                color: Theme.secondaryLabel
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
            }
        }
        HVButton {
            Layout.alignment: Qt.AlignHCenter
            visible: root.actionTitle !== "" && typeof root.action === "function"
            title: root.actionTitle
            variant: "secondary"
            onActivated: root.action()
        }
    }
}
