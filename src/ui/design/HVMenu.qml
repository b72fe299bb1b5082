import QtQuick
import QtQuick.Controls
import Pellory.Design

// A menu on the theme's rounded surface; its actions show as HVMenuItems with
// their shortcuts.
Menu {
    id: root

    font: Theme.hvCallout
    padding: 5
    overlap: 0
    delegate: HVMenuItem {}

    background: Item {
        objectName: "menuSurface"
        implicitWidth: 220
        readonly property alias color: surface.color
        readonly property alias radius: surface.radius
        HVShadow {
            anchors.fill: parent
            radius: surface.radius
            blur: 10
            offsetY: 3
            strength: Theme.dark ? 0.55 : 0.2
        }
        Rectangle {
            id: surface
            anchors.fill: parent
            radius: 8
            color: Theme.regularMaterial
            border.width: 1
            border.color: Theme.separator
        }
    }
}
