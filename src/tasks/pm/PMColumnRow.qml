import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.State

// One board column edited in place: colour, title, label, visibility and
// delete. It keeps nothing: reads and writes go through the page's binding.
Rectangle {
    id: root
    // {id, title, githubLabel, order, colorHex, isHidden}
    property var column: ({})
    property var presetColors: []
    // Writes the whole column back.
    signal columnEdited(var column)
    signal visibilityToggled()
    signal deleteRequested()

    function edited(key, value) {
        const copy = Object.assign({}, root.column)
        copy[key] = value
        root.columnEdited(copy)
    }

    implicitHeight: row.implicitHeight + 24
    radius: 8
    color: Theme.ultraThinMaterial
    opacity: root.column.isHidden ? 0.6 : 1

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 12
        spacing: 12

        AbstractButton {
            objectName: "colorMenuButton"
            implicitWidth: 24
            implicitHeight: 24
            onClicked: colorMenu.open()
            contentItem: Item {
                Rectangle {
                    objectName: "colorFace"
                    anchors.centerIn: parent
                    width: 16; height: 16; radius: 8
                    color: AppStyle.initHex(root.column.colorHex || "")
                    border.width: 1
                    border.color: Theme.alpha(Theme.secondaryLabel, 0.3)
                }
            }
            Menu {
                id: colorMenu
                objectName: "colorMenu"
                y: parent.height
                Repeater {
                    model: root.presetColors
                    MenuItem {
                        required property string modelData
                        objectName: "color_" + modelData
                        onTriggered: root.edited("colorHex", modelData)
                        contentItem: RowLayout {
                            spacing: 6
                            Rectangle { width: 12; height: 12; radius: 6; color: AppStyle.initHex(modelData) }
                            Text { text: modelData; font: Theme.hvCaption; color: Theme.label }
                            HVIcon { objectName: "check"; visible: modelData === root.column.colorHex; name: "checkmark"; size: 10 }
                        }
                    }
                }
            }
        }
        HVTextField {
            objectName: "titleField"
            Layout.maximumWidth: 160
            Layout.fillWidth: true
            placeholderText: "Column title"
            text: root.column.title || ""
            onTextEdited: root.edited("title", text)
        }
        Text { text: "Label:"; font: Theme.hvCaption; color: Theme.secondaryLabel }
        HVTextField {
            objectName: "labelField"
            Layout.maximumWidth: 180
            Layout.fillWidth: true
            placeholderText: "kanban:todo"
            font.family: Theme.monoFamily
            font.pixelSize: Theme.hvCaption.pixelSize
            text: root.column.githubLabel || ""
            onTextEdited: root.edited("githubLabel", text)
        }
        Item { Layout.fillWidth: true }
        HVIconButton {
            objectName: "visibilityButton"
            symbol: root.column.isHidden ? "eye.slash" : "eye"
            symbolColor: root.column.isHidden ? Theme.secondaryLabel : Theme.hvPrimary
            toolTip: root.column.isHidden ? "Show on board" : "Hide from board"
            onClicked: {
                root.edited("isHidden", !root.column.isHidden)
                root.visibilityToggled()
            }
        }
        HVIconButton {
            objectName: "deleteButton"
            symbol: "trash"
            symbolColor: Theme.hvDanger
            onClicked: root.deleteRequested()
        }
    }
}
