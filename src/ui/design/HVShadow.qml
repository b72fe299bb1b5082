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
    // Drawn from one image that every shadow of the same look shares,
    // stretched: one item instead of six. For shadows whose blur and radius
    // hold still (an animated glow would draw a new image each frame).
    property bool shared: false

    // The outlines exist only while the shadow shows: a hidden one (a tile not
    // selected, a closed pop-up's surface) costs no items.
    Repeater {
        model: root.visible && !root.shared ? 6 : 0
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
    BorderImage {
        readonly property int corner: Math.ceil(root.radius + root.blur)
        visible: root.shared
        x: -root.blur
        y: -root.blur + root.offsetY
        width: root.width + 2 * root.blur
        height: root.height + 2 * root.blur
        border { left: corner; top: corner; right: corner; bottom: corner }
        source: root.shared && root.visible ? Images.shadow(root.radius, root.blur, root.color, root.strength) : ""
    }
}
