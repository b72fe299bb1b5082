import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Tasks

// Every custom field of a local task with an editor for its type. Text,
// url and number fields save on Return; the others on every change.
ColumnLayout {
    id: root
    required property var section
    // The panel's model can go before this view does (a delete closes the panel).
    readonly property bool live: section !== null
    spacing: 8

    Component.onCompleted: root.section.startLoad()

    Text { text: "Custom Fields"; font: Theme.hvCaption; color: Theme.secondaryLabel }

    Repeater {
        model: root.live ? root.section.fields : []
        ColumnLayout {
            id: fieldRow
            required property var modelData
            readonly property string fieldId: modelData.id
            readonly property string type: modelData.type
            Layout.fillWidth: true
            spacing: 2
            Text { text: fieldRow.modelData.name; textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.secondaryLabel }

            HVTextField {
                visible: fieldRow.type === "text" || fieldRow.type === "url" || fieldRow.type === "number"
                Layout.fillWidth: fieldRow.type !== "number"
                Layout.preferredWidth: fieldRow.type === "number" ? 100 : -1
                placeholderText: fieldRow.type === "number" ? "0" : fieldRow.modelData.name
                font: fieldRow.type === "number" ? Theme.hvMonoCaption : Theme.hvBody
                text: fieldRow.modelData.value
                onTextEdited: root.section.setText(fieldRow.fieldId, text)
                onSubmitted: root.section.save(fieldRow.fieldId)
            }

            Rectangle {
                visible: fieldRow.type === "longText"
                Layout.fillWidth: true
                Layout.preferredHeight: Math.max(40, Math.min(80, longText.implicitHeight + 4))
                radius: 4
                color: Theme.alpha(Theme.secondaryLabel, 0.1)
                TextArea {
                    id: longText
                    anchors.fill: parent
                    padding: 2
                    background: null
                    wrapMode: TextEdit.Wrap
                    font: Theme.hvBody
                    color: Theme.label
                    text: fieldRow.modelData.value
                    // Only typing saves: the loaded text is not written back.
                    onTextChanged: if (activeFocus) root.section.setTextAndSave(fieldRow.fieldId, text)
                }
            }

            HVPopupChoice {
                implicitWidth: 160
                visible: fieldRow.type === "select"
                model: ["—"].concat(fieldRow.modelData.options)
                currentIndex: Math.max(0, fieldRow.modelData.options.indexOf(fieldRow.modelData.value) + 1)
                onActivated: index => root.section.setTextAndSave(fieldRow.fieldId, index === 0 ? "" : fieldRow.modelData.options[index - 1])
            }

            FlowLayout {
                visible: fieldRow.type === "multiSelect"
                Layout.fillWidth: true
                Layout.preferredHeight: implicitHeight
                spacing: 4
                Repeater {
                    model: fieldRow.type === "multiSelect" ? fieldRow.modelData.options : []
                    AbstractButton {
                        id: chip
                        required property string modelData
                        readonly property bool isOn: fieldRow.modelData.selected.indexOf(modelData) >= 0
                        implicitWidth: chipText.implicitWidth + 16
                        implicitHeight: chipText.implicitHeight + 6
                        background: Rectangle { radius: height / 2; color: chip.isOn ? Theme.alpha(Theme.hvPrimary, 0.2) : Theme.alpha(Theme.secondaryLabel, 0.1) }
                        contentItem: Text { id: chipText; text: chip.modelData; textFormat: Text.PlainText; font: Theme.font(11)
                                            color: Theme.label; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter }
                        onClicked: root.section.toggleOption(fieldRow.fieldId, chip.modelData)
                    }
                }
            }

            HVDatePicker {
                visible: fieldRow.type === "date"
                date: fieldRow.modelData.date
                onEdited: value => root.section.setDate(fieldRow.fieldId, value)
            }

            HVSwitch {
                visible: fieldRow.type === "checkbox"
                checked: fieldRow.modelData.checked
                onToggled: root.section.setChecked(fieldRow.fieldId, checked)
            }
        }
    }
}
