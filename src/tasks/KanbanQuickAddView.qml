import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Tasks

// "Add task" at a column's foot: a button, then a field that adds on Return.
Item {
    id: root
    property string columnId
    property var viewModel: null
    property string text: ""
    property bool isEditing: false

    implicitHeight: isEditing ? editor.implicitHeight : addButton.implicitHeight

    AbstractButton {
        id: addButton
        visible: !root.isEditing
        width: parent.width
        implicitHeight: 26
        onClicked: root.isEditing = true
        background: Rectangle { radius: 7; color: Theme.alpha(Theme.hvPrimary, 0.08) }
        contentItem: Row {
            leftPadding: 8
            spacing: 4
            HVIcon { name: "plus.circle.fill"; size: 13; color: Theme.hvPrimary; anchors.verticalCenter: parent.verticalCenter }
            Text { text: "Add task"; font: Theme.font(11, Font.Medium); color: Theme.hvPrimary; anchors.verticalCenter: parent.verticalCenter }
        }
    }

    HVGlassCard {
        id: editor
        visible: root.isEditing
        width: parent.width
        cornerRadius: 8
        implicitHeight: 36
        RowLayout {
            anchors.fill: parent
            anchors.margins: 8
            TextField {
                id: field
                Layout.fillWidth: true
                placeholderText: "Add task…"
                text: root.text
                onTextChanged: root.text = text
                background: null
                font: Theme.hvBody
                focus: root.isEditing
                onAccepted: root.submit()
            }
            HVIconButton { symbol: "xmark"; onClicked: { root.isEditing = false; root.text = "" } }
        }
        onVisibleChanged: if (visible) field.forceActiveFocus()
    }

    function submit() {
        if (text !== "")
            viewModel.quickAdd(text, columnId)
        text = ""
        isEditing = false
    }
}
