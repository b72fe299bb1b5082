import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Pellory.Design

// The title row of a section with an optional subtitle and trailing text button.
Item {
    id: root
    property string title
    property string subtitle
    property string trailingTitle
    property var trailingAction: null

    implicitWidth: row.implicitWidth + 32
    implicitHeight: row.implicitHeight + 24

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.topMargin: 12
        anchors.bottomMargin: 12

        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            spacing: 2
            Text {
                text: root.title
                textFormat: Text.PlainText
                font: Theme.hvHeadline
                color: Theme.label
            }
            Text {
                visible: root.subtitle !== ""
                text: root.subtitle
                textFormat: Text.PlainText
                font: Theme.hvCaption
                color: Theme.secondaryLabel
            }
        }
        Item { Layout.fillWidth: true }
        AbstractButton {
            id: trailing
            Layout.alignment: Qt.AlignTop
            visible: root.trailingTitle !== "" && typeof root.trailingAction === "function"
            hoverEnabled: true
            onClicked: root.trailingAction()
            contentItem: Text {
                text: root.trailingTitle
                textFormat: Text.PlainText
                font: Theme.hvCaption
                color: Theme.hvPrimary
                opacity: trailing.hovered ? 0.8 : 1
            }
        }
    }
}
