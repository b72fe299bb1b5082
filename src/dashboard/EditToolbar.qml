import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design

// The toolbar above the builder: cancel, the layout's name, the component
// count, the unsaved dot, presets, layouts, clear, the palette and item
// settings toggles, and "Done".
RowLayout {
    id: root
    property var screenModel: null
    property var builder: null
    readonly property bool ready: builder !== null && builder !== undefined

    spacing: 12

    component ToolbarDivider: HVDivider {
        vertical: true
        Layout.preferredHeight: 20
    }
    component TextTool: AbstractButton {
        id: tool
        property string label
        property string symbol
        implicitWidth: toolRow.implicitWidth
        implicitHeight: toolRow.implicitHeight
        hoverEnabled: true
        Accessible.name: label
        background: Item {}
        contentItem: Item {
            implicitWidth: toolRow.implicitWidth
            implicitHeight: toolRow.implicitHeight
            Row {
                id: toolRow
                spacing: 4
                HVIcon {
                    name: tool.symbol
                    size: 11
                    color: Theme.secondaryLabel
                    anchors.verticalCenter: parent.verticalCenter
                }
                Text {
                    text: tool.label
                    font: Theme.hvCaption
                    color: tool.hovered ? Theme.label : Theme.secondaryLabel
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
        }
    }

    AbstractButton {
        objectName: "cancelEditing"
        implicitWidth: cancelText.implicitWidth
        implicitHeight: cancelText.implicitHeight
        Accessible.name: "Cancel"
        onClicked: if (root.screenModel) root.screenModel.exitEditMode()
        background: Item {}
        contentItem: Text {
            id: cancelText
            text: "Cancel"
            font: Theme.hvBody
            color: Theme.secondaryLabel
        }
    }
    ToolbarDivider {}

    HVTextField {
        id: nameField
        objectName: "layoutNameField"
        visible: root.ready && root.builder.isEditingName
        Layout.maximumWidth: 200
        placeholderText: "Layout Name"
        font: Theme.font(15, Font.DemiBold)
        text: root.ready ? root.builder.layoutName : ""
        onTextEdited: if (root.ready) root.builder.layoutName = text
        onSubmitted: if (root.ready) root.builder.isEditingName = false
        onVisibleChanged: if (visible) forceActiveFocus()
    }
    AbstractButton {
        objectName: "layoutNameButton"
        visible: !(root.ready && root.builder.isEditingName)
        implicitWidth: nameRow.implicitWidth
        implicitHeight: nameRow.implicitHeight
        Accessible.name: "Rename layout"
        onClicked: if (root.ready) root.builder.isEditingName = true
        background: Item {}
        contentItem: Item {
            implicitWidth: nameRow.implicitWidth
            implicitHeight: nameRow.implicitHeight
            Row {
                id: nameRow
                spacing: 4
                Text {
                    text: root.ready ? root.builder.layoutName : ""
                    textFormat: Text.PlainText
                    font: Theme.font(15, Font.DemiBold)
                    color: Theme.label
                    anchors.verticalCenter: parent.verticalCenter
                }
                HVIcon {
                    name: "pencil"
                    size: 10
                    color: Theme.tertiaryLabel
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
        }
    }
    Text {
        objectName: "componentCount"
        text: (root.ready ? root.builder.itemCount : 0) + " components"
        font: Theme.hvCaption
        color: Theme.tertiaryLabel
    }
    Rectangle {
        objectName: "unsavedDot"
        visible: root.ready && root.builder.hasUnsavedChanges
        width: 6
        height: 6
        radius: 3
        color: Theme.hvWarning
    }

    Item { Layout.fillWidth: true }

    TextTool {
        objectName: "presetsButton"
        label: "Presets"
        symbol: "rectangle.3.group"
        onClicked: if (root.screenModel) root.screenModel.showPresetPicker = true
    }
    TextTool {
        objectName: "layoutsButton"
        label: "Layouts"
        symbol: "folder"
        onClicked: if (root.screenModel) root.screenModel.showSavedLayouts = true
    }
    HVIconButton {
        objectName: "clearButton"
        symbol: "trash"
        symbolSize: 12
        symbolColor: Theme.secondaryLabel
        toolTip: "Clear all"
        enabled: root.ready && root.builder.itemCount > 0
        onActivated: if (root.screenModel) root.screenModel.showClearConfirm = true
    }
    ToolbarDivider {}
    HVIconButton {
        objectName: "paletteToggle"
        symbol: "sidebar.trailing"
        symbolSize: 14
        symbolColor: root.ready && root.builder.showPalette ? Theme.hvPrimary : Theme.secondaryLabel
        toolTip: "Components"
        onActivated: if (root.ready) root.builder.showPalette = !root.builder.showPalette
    }
    HVIconButton {
        objectName: "itemConfigButton"
        visible: root.ready && root.builder.hasSelection
        symbol: "slider.horizontal.3"
        symbolSize: 14
        symbolColor: Theme.hvPrimary
        toolTip: "Component settings"
        onActivated: if (root.screenModel) root.screenModel.showItemConfig = true
    }
    ToolbarDivider {}
    HVButton {
        objectName: "doneButton"
        title: "Done"
        iconName: "checkmark.circle"
        variant: "primary"
        onActivated: if (root.screenModel) root.screenModel.finishEditing()
    }
}
