import QtQuick
import Pellory.Design

// HVShadow's look drawn from one image that every shadow of the same look
// shares, stretched between its corners: one item instead of six outlines.
// For shadows whose blur and radius hold still (an animated glow would draw a
// new image each frame). Fill the shape it shadows; it reaches out by `blur`.
BorderImage {
    id: root
    property real radius: 8          // corner radius of the shape
    property real blur: 6            // shadow radius
    property color color: "black"
    property real strength: 0.15
    property real offsetY: 0
    readonly property int corner: Math.ceil(radius + blur)

    anchors.margins: -blur
    anchors.topMargin: -blur + offsetY
    anchors.bottomMargin: -blur - offsetY
    border { left: corner; top: corner; right: corner; bottom: corner }
    source: visible ? Images.shadow(radius, blur, color, strength) : ""
}
