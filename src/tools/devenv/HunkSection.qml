import QtQuick
import QtQuick.Layouts
import Pellory.Design

// A titled block of lines; past 20 lines the rest is counted, not drawn.
ColumnLayout {
    id: root
    property string title
    property color tint
    property var lines: []
    property string marker
    property bool checked: false
    spacing: 0

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: titleText.implicitHeight + 8
        color: Theme.alpha(root.tint, 0.08)
        Text {
            id: titleText
            x: 12; anchors.verticalCenter: parent.verticalCenter
            text: root.title
            font: Theme.font(10, Font.DemiBold)
            color: root.tint
        }
        HVIcon {
            objectName: "sectionCheck"
            visible: root.checked
            anchors.right: parent.right; anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            name: "checkmark.circle.fill"; size: 11; color: Theme.hvSuccess
        }
    }
    Item { implicitHeight: 4 }
    Repeater {
        model: root.lines.slice(0, 20)
        delegate: RowLayout {
            required property string modelData
            Layout.leftMargin: 12; Layout.rightMargin: 12
            Layout.topMargin: 1; Layout.bottomMargin: 1
            spacing: 8
            Text {
                Layout.preferredWidth: 12
                text: root.marker
                font: Theme.hvMonoCaption
                color: Theme.alpha(root.tint, 0.7)
            }
            Text {
                Layout.fillWidth: true
                text: modelData
                textFormat: Text.PlainText
                font: Theme.hvMonoCaption
                color: Theme.label
            }
        }
    }
    Text {
        objectName: "moreLines"
        visible: root.lines.length > 20
        Layout.leftMargin: 12; Layout.topMargin: 2; Layout.bottomMargin: 2
        text: "... " + (root.lines.length - 20) + " more lines"
        font: Theme.hvCaption
        color: Theme.tertiaryLabel
    }
    Item { implicitHeight: 4 }
}
