import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design

// A labelled row that shows or hides the content below it; `expanded` is
// the caller's, so the state can outlive this item.
ColumnLayout {
    id: root
    property string title
    property string iconName: "questionmark.circle"
    property color iconColor: Theme.hvPrimary
    property color titleColor: Theme.label
    property bool expanded: false
    default property alias content: body.data
    signal toggled(bool expanded)
    spacing: 8

    AbstractButton {
        objectName: "disclosureToggle"
        Layout.fillWidth: true
        implicitHeight: header.implicitHeight
        onClicked: root.toggled(!root.expanded)
        contentItem: RowLayout {
            id: header
            spacing: 4
            HVIcon { name: root.iconName; size: 13; color: root.iconColor }
            Text {
                text: root.title
                font.pixelSize: 13
                font.weight: Font.Medium
                color: root.titleColor
            }
            Item { Layout.fillWidth: true }
            HVIcon { name: root.expanded ? "chevron.down" : "chevron.right"; size: 10; color: Theme.secondaryLabel }
        }
        background: Item {}
    }
    ColumnLayout {
        id: body
        visible: root.expanded
        Layout.fillWidth: true
        Layout.leftMargin: 4
        spacing: 8
    }
}
