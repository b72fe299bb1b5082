import QtQuick
import QtQuick.Layouts
import Pellory.Design

// Cancel on the left, the sheet's action on the right; the action is
// disabled while its request runs, so a second press sends nothing.
RowLayout {
    id: root
    property string submitTitle
    property string submitIcon: "plus"
    property bool busy: false
    signal cancelled()
    signal submitted()
    Layout.fillWidth: true
    HVButton {
        objectName: root.objectName + "Cancel"
        title: "Cancel"
        iconName: "xmark"
        variant: "ghost"
        onActivated: root.cancelled()
    }
    Item { Layout.fillWidth: true }
    HVButton {
        objectName: root.objectName + "Submit"
        title: root.submitTitle
        iconName: root.submitIcon
        variant: "primary"
        enabled: !root.busy
        onActivated: root.submitted()
    }
}
