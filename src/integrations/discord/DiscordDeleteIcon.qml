import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design

// The delete button of the Discord lists: a trash symbol in the danger colour.
AbstractButton {
    id: root
    implicitWidth: 22
    implicitHeight: 22
    opacity: enabled ? 1 : 0.35
    background: Item {}
    Layout.preferredWidth: 22
    contentItem: Item {
        HVIcon { name: "trash"; size: 11; color: Theme.hvDanger; anchors.centerIn: parent }
    }
}
