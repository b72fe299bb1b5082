import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design

// A pop-up choice of texts whose first entry stands for the empty value.
// `value` is the stored text; a value that matches no option shows no choice.
HVPopupChoice {
    id: root
    property string emptyLabel
    property var options: []
    property string value
    signal chosen(string value)
    Layout.fillWidth: true
    implicitHeight: 32
    model: [emptyLabel].concat(options)
    currentIndex: value === "" ? 0 : (options.indexOf(value) >= 0 ? options.indexOf(value) + 1 : -1)
    onActivated: (index) => root.chosen(index === 0 ? "" : root.options[index - 1])
}
