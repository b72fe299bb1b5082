import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Tasks.Pm

// "Add Custom Field": name, type, options for the two select types, a
// default value and two switches. Its state lives while it is shown.
Rectangle {
    id: root
    required property ProjectManagerSettingsModel model
    signal closeRequested()

    property string name: ""
    property int fieldType: 0
    property string options: ""
    property bool showOnCard: false
    property bool isRequired: false
    property string defaultValue: ""
    readonly property bool hasOptions: fieldType === 3 || fieldType === 4

    implicitWidth: 420
    implicitHeight: column.implicitHeight + 48
    color: Theme.sheetBackground

    component Labelled: ColumnLayout {
        property string label
        Layout.fillWidth: true
        spacing: 4
        Text { text: parent.label; font: Theme.hvCaption; color: Theme.secondaryLabel }
    }

    ColumnLayout {
        id: column
        x: 24
        y: 24
        width: root.width - 48
        spacing: 16

        Text { text: "Add Custom Field"; font: Theme.hvTitle; color: Theme.label }
        Labelled {
            label: "Name"
            HVTextField {
                objectName: "nameField"
                Layout.fillWidth: true
                placeholderText: "e.g. Client, Environment, Sprint Points"
                text: root.name
                onTextEdited: root.name = text
            }
        }
        Labelled {
            label: "Type"
            HVPopupChoice {
                objectName: "typePicker"
                Layout.preferredWidth: 180
                model: root.model.fieldTypes()
                textRole: "name"
                currentIndex: root.fieldType
                onActivated: (index) => root.fieldType = index
            }
        }
        Labelled {
            objectName: "optionsBlock"
            visible: root.hasOptions
            label: "Options (comma-separated)"
            HVTextField {
                objectName: "optionsField"
                Layout.fillWidth: true
                placeholderText: "e.g. Staging, Production, Dev"
                text: root.options
                onTextEdited: root.options = text
            }
        }
        Labelled {
            label: "Default Value"
            HVTextField {
                objectName: "defaultField"
                Layout.fillWidth: true
                placeholderText: "Optional"
                text: root.defaultValue
                onTextEdited: root.defaultValue = text
            }
        }
        RowLayout {
            spacing: 16
            HVSwitch { objectName: "showOnCardSwitch"; label: "Show on card"; checked: root.showOnCard; onToggled: root.showOnCard = checked }
            HVSwitch { objectName: "requiredSwitch"; label: "Required"; checked: root.isRequired; onToggled: root.isRequired = checked }
        }
        RowLayout {
            Layout.fillWidth: true
            Item { Layout.fillWidth: true }
            HVButton { objectName: "cancelButton"; title: "Cancel"; variant: "ghost"; onActivated: root.closeRequested() }
            HVButton {
                objectName: "addButton"
                title: "Add Field"
                variant: "primary"
                enabled: root.model.canAddField(root.name)
                onActivated: {
                    if (root.model.addCustomField(root.name, root.fieldType, root.options, root.showOnCard,
                                                  root.isRequired, root.defaultValue))
                        root.closeRequested()
                }
            }
        }
    }
}
