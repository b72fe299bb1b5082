import QtQuick
import QtQuick.Layouts
import Pellory.Design

// A rounded search field with a clear button. Return does nothing of its own.
Rectangle {
    id: root
    property string text
    property string placeholder: "Search"
    readonly property bool focused: input.activeFocus

    implicitWidth: 240
    implicitHeight: row.implicitHeight + 16
    radius: 8
    color: Theme.ultraThinMaterial
    border.width: 0.5
    border.color: Theme.overlay(focused ? 0.15 : 0.06)
    Behavior on border.color { ColorAnimation { duration: Theme.quickDuration; easing.type: Easing.InOutQuad } }

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        anchors.topMargin: 8
        anchors.bottomMargin: 8
        spacing: 8

        HVIcon {
            name: "magnifyingglass"
            size: 13
            color: Theme.secondaryLabel
        }
        TextInput {
            id: input
            objectName: "searchInput"
            Layout.fillWidth: true
            text: root.text
            onTextEdited: root.text = text
            font: Theme.hvBody
            color: Theme.label
            selectionColor: Theme.alpha(Theme.hvPrimary, 0.4)
            selectByMouse: true
            clip: true
            Text {
                anchors.fill: parent
                visible: input.text === ""
                text: root.placeholder
                textFormat: Text.PlainText
                font: input.font
                color: Theme.tertiaryLabel
                elide: Text.ElideRight
            }
        }
        HVIconButton {
            objectName: "clearButton"
            visible: root.text !== ""
            symbol: "xmark.circle.fill"
            symbolSize: 13
            symbolColor: Theme.secondaryLabel
            implicitWidth: 18
            implicitHeight: 18
            onActivated: root.text = ""
        }
    }
}
