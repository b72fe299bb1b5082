import QtQuick
import Pellory.Design

// A soft shadow behind a rounded shape, drawn as a few widening translucent
// outlines (no shader effects, so it renders everywhere).
Item {
    id: root
    property real radius: 8          // corner radius of the shape
    property real blur: 6            // shadow radius
    property color color: "black"
    property real strength: 0.15
    property real offsetY: 0

    // The outlines exist only while the shadow shows: a hidden one (a tile not
    // selected, a closed pop-up's surface) costs no items.
    Repeater {
        model: root.visible ? 6 : 0
        Rectangle {
            readonly property real spread: root.blur * (index + 1) / 6
            x: -spread
            y: -spread + root.offsetY
            width: root.width + 2 * spread
            height: root.height + 2 * spread
            radius: root.radius + spread
            color: Theme.alpha(root.color, root.strength * root.color.a / 5 * (1 - index / 6))
        }
    }
}
