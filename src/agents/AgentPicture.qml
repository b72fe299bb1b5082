import QtQuick
import Pellory.Design

// An agent's picture on a tinted circle: the image at `url` once it has
// loaded (filled and clipped to the circle), else the emoji, else a person symbol.
Item {
    id: root
    property url url
    property string emoji
    property real size: 52
    property real glyphSize: 26
    readonly property bool showsPicture: picture.status === Image.Ready

    implicitWidth: size
    implicitHeight: size

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: Theme.alpha(Theme.hvPrimary, 0.12)
    }
    // Decoded off the main thread; drawn through the disc below.
    Image {
        id: picture
        objectName: "pictureSource"
        visible: false
        source: root.url
        asynchronous: true
        cache: true
    }
    Text {
        objectName: "pictureEmoji"
        anchors.centerIn: parent
        visible: !root.showsPicture && root.emoji !== ""
        text: root.emoji
        textFormat: Text.PlainText
        font.family: Theme.emojiFamily
        font.pixelSize: root.glyphSize
    }
    HVIcon {
        objectName: "pictureSymbol"
        anchors.centerIn: parent
        visible: !root.showsPicture && root.emoji === ""
        name: "person.crop.circle"
        size: root.glyphSize
        color: Theme.alpha(Theme.hvPrimary, 0.7)
    }
    Canvas {
        id: disc
        objectName: "pictureImage"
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
