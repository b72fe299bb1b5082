import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Browser

// Laid exactly over the page while the user drags out a region to capture.
// A drag of more than 4 points each way is captured; every drag, and Escape,
// ends the overlay through `done`.
Item {
    id: root
    property BrowserScreenModel screenModel
    property string destination: "clipboard"
    signal done()

    // View state of the drag: none until it has moved 4 points.
    property bool hasStart: false
    property point startPoint
    property point currentPoint
    property point pressPoint
    readonly property rect selection: Qt.rect(Math.min(startPoint.x, currentPoint.x),
                                              Math.min(startPoint.y, currentPoint.y),
                                              Math.abs(startPoint.x - currentPoint.x),
                                              Math.abs(startPoint.y - currentPoint.y))

    focus: true
    Keys.onEscapePressed: function(event) {
        event.accepted = true
        root.done()
    }
    Component.onCompleted: forceActiveFocus()

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.2)
    }

    Rectangle {
        objectName: "selectionRect"
        visible: root.hasStart
        x: root.selection.x
        y: root.selection.y
        width: root.selection.width
        height: root.selection.height
        color: Qt.rgba(1, 1, 1, 0.05)
        border.width: 2
        border.color: Theme.hvPrimary
    }
    Rectangle {
        objectName: "sizeLabel"
        visible: root.hasStart
        x: root.selection.x + root.selection.width / 2 - width / 2
        y: root.selection.y + root.selection.height + 16 - height / 2
        width: sizeText.implicitWidth + 8
        height: sizeText.implicitHeight + 4
        radius: 4
        color: Qt.rgba(0, 0, 0, 0.7)
        Text {
            id: sizeText
            anchors.centerIn: parent
            text: Math.trunc(root.selection.width) + " x " + Math.trunc(root.selection.height)
            font: Theme.monoFont(11)
            color: "white"
        }
    }

    Rectangle {
        objectName: "selectionHint"
        visible: !root.hasStart
        anchors.centerIn: parent
        width: hint.implicitWidth + 32
        height: hint.implicitHeight + 32
        radius: 12
        // A dark material keeps the white hint legible over any page.
        color: Qt.rgba(0.08, 0.08, 0.1, 0.72)
        ColumnLayout {
            id: hint
            anchors.centerIn: parent
            spacing: 8
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: "Drag to select area"
                font: Theme.hvHeadline
                color: "white"
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: "Press Esc to cancel"
                font: Theme.hvCaption
                color: Qt.rgba(1, 1, 1, 0.7)
            }
        }
    }

    MouseArea {
        objectName: "selectionArea"
        anchors.fill: parent
        cursorShape: Qt.CrossCursor
        onPressed: function(mouse) { root.pressPoint = Qt.point(mouse.x, mouse.y) }
        onPositionChanged: function(mouse) {
            if (!root.hasStart) {
                if (Math.hypot(mouse.x - root.pressPoint.x, mouse.y - root.pressPoint.y) < 4)
                    return
                root.startPoint = root.pressPoint
                root.hasStart = true
            }
            root.currentPoint = Qt.point(mouse.x, mouse.y)
        }
        onReleased: {
            if (!root.hasStart)
                return
            if (root.screenModel)
                root.screenModel.finishSelection(root.startPoint.x, root.startPoint.y,
                                                 root.currentPoint.x, root.currentPoint.y, root.destination)
            root.done()
        }
    }
}
