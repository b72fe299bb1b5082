import QtQuick
import QtQuick.Layouts
import Pellory.Design

// A toolbar menu of raw choices: symbol and label, a checkmark at the current one.
Rectangle {
    id: root
    property string symbol
    property string label
    property bool highlighted: false
    property var options: []
    property string current
    signal chosen(string value)

    implicitWidth: row.implicitWidth + 14
    implicitHeight: 22
    radius: 5
    color: highlighted ? Theme.alpha(Theme.hvPrimary, 0.10) : Theme.alpha(Theme.secondaryLabel, 0.08)
    RowLayout {
        id: row
        anchors.centerIn: parent
        spacing: 4
        HVIcon { name: root.symbol; size: 10; color: root.highlighted ? Theme.hvPrimary : Theme.secondaryLabel }
        Text { text: root.label; font: Theme.font(11); color: root.highlighted ? Theme.hvPrimary : Theme.secondaryLabel }
    }
    TapHandler { onTapped: menu.popup(root, 0, root.height + 4) }
    HVMenu {
        id: menu
        Repeater {
            model: root.options
            delegate: HVMenuItem {
                required property string modelData
                text: modelData
                checkable: true
                checked: modelData === root.current
                onTriggered: root.chosen(modelData)
            }
        }
    }
}
