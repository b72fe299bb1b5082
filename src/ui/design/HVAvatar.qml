import QtQuick
import Pellory.Design

// A round person picture, or the person's initials on a tinted circle while
// the picture loads or when it cannot be loaded.
Item {
    id: root
    property url url
    property string name
    property real size: 32
    property color tint: Theme.hvPrimary
    readonly property bool showsPicture: picture.status === Image.Ready

    implicitWidth: size
    implicitHeight: size

    Image {
        id: picture
        visible: false
        source: root.url
        asynchronous: true
        cache: true
    }

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        visible: !root.showsPicture
        color: Theme.alpha(root.tint, 0.25)
        Text {
            anchors.centerIn: parent
            text: Design.initials(root.name)
            textFormat: Text.PlainText
            font: Theme.font(Math.max(1, Math.round(root.size * 0.38)), Font.DemiBold)
            color: root.tint
        }
    }

    // Scaled to fill, cropped, clipped to a circle.
    Canvas {
        id: disc
        anchors.fill: parent
        visible: root.showsPicture
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            if (!root.showsPicture)
                return
            const iw = picture.implicitWidth, ih = picture.implicitHeight
            const scale = Math.max(width / iw, height / ih)
            const w = iw * scale, h = ih * scale
            ctx.beginPath()
            ctx.arc(width / 2, height / 2, Math.min(width, height) / 2, 0, 2 * Math.PI)
            ctx.clip()
            ctx.drawImage(picture, (width - w) / 2, (height - h) / 2, w, h)
        }
        Connections {
            target: picture
            function onStatusChanged() { disc.requestPaint() }
        }
    }
}
