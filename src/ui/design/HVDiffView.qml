import QtQuick
import QtQuick.Controls
import Pellory.Design

// A unified diff, line by line, coloured by kind; rows are built lazily.
Rectangle {
    id: root
    property string diff

    implicitWidth: 480
    implicitHeight: 240
    radius: 12
    color: Theme.overlay(0.02)
    clip: true

    DiffLineModel {
        id: lines
        diff: root.diff
    }

    ListView {
        id: list
        objectName: "diffList"
        anchors.fill: parent
        model: lines
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: Math.max(width, widest)
        flickableDirection: Flickable.AutoFlickIfNeeded
        property real widest: width
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        delegate: Rectangle {
            required property string text
            required property string type
            width: Math.max(list.width, lineText.implicitWidth + 24)
            implicitHeight: lineText.implicitHeight + 2
            color: type === "added" ? Theme.alpha(Theme.hvSuccess, 0.12)
                 : type === "removed" ? Theme.alpha(Theme.hvDanger, 0.12)
                 : type === "hunk" ? Theme.alpha(Theme.hvPrimary, 0.08) : "transparent"
            Text {
                id: lineText
                x: 12
                y: 1
                text: parent.text
                textFormat: Text.PlainText
                font: Theme.hvMonoCaption
                color: parent.type === "added" ? Theme.hvSuccess
                     : parent.type === "removed" ? Theme.hvDanger
                     : parent.type === "hunk" ? Theme.hvPrimary : Theme.label
            }
        }
    }
}
