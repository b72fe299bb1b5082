import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Agents

// One package setting: label, description and the control its type asks
// for. A switch or picker writes only when the user acts on it.
ColumnLayout {
    id: root
    required property var setting
    required property HatchDeploySheetModel sheet
    spacing: 4
    // The current value: the entry, or the default where there is none.
    readonly property var entry: sheet.values[setting.key]
    readonly property string current: entry !== undefined ? entry : setting.defaultValue
    readonly property int selectedIndex: {
        for (let i = 0; i < setting.options.length; ++i)
            if (setting.options[i].value === current)
                return i
        return -1
    }

    Text { text: root.setting.label; textFormat: Text.PlainText; font: Theme.font(Theme.hvSubheadline.pixelSize, Font.Medium); color: Theme.label }
    Text {
        Layout.fillWidth: true
        text: root.setting.description
        textFormat: Text.PlainText
        font: Theme.hvCaption
        color: Theme.secondaryLabel
        wrapMode: Text.Wrap
    }
    HVSwitch {
        objectName: "toggle_" + root.setting.key
        visible: root.setting.settingType === "toggle"
        checked: root.current === "true"
        onToggled: root.sheet.setValue(root.setting.key, checked ? "true" : "false")
    }
    HVPopupChoice {
        objectName: "select_" + root.setting.key
        visible: root.setting.settingType === "select"
        Layout.preferredWidth: 260
        model: root.setting.options
        textRole: "text"
        // Options are records: show their text.
        delegate: ItemDelegate {
            required property int index
            required property var modelData
            width: ListView.view ? ListView.view.width : 200
            text: modelData.text
            font: Theme.hvCaption
        }
        currentIndex: root.selectedIndex
        displayText: currentIndex < 0 ? "" : currentText
        onActivated: index => root.sheet.setValue(root.setting.key, root.setting.options[index].value)
    }
    TextField {
        objectName: "text_" + root.setting.key
        visible: root.setting.settingType !== "toggle" && root.setting.settingType !== "select"
        Layout.fillWidth: true
        placeholderText: root.setting.label
        placeholderTextColor: Theme.tertiaryLabel
        font: Theme.hvBody
        color: Theme.label
        padding: 4
        background: Rectangle { radius: 6; color: Theme.alpha(Theme.label, 0.04) }
        text: root.entry !== undefined ? root.entry : ""
        onTextEdited: root.sheet.setValue(root.setting.key, text)
    }
}
