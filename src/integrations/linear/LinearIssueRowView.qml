import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Linear

// One issue on a card: priority dot, title, optional due label, then the
// state as a capsule (or as plain text).
RowLayout {
    id: row
    property var issue: ({})
    property bool plainState: false
    property string dueLabel
    property color dueColor: Theme.hvWarning
    spacing: 4

    Rectangle {
        implicitWidth: 6
        implicitHeight: 6
        radius: 3
        color: row.issue.priorityColor ?? Theme.secondaryLabel
    }
    Text {
        Layout.fillWidth: true
        text: row.issue.title ?? ""
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        font: Theme.hvCaption
        color: Theme.label
    }
    Text {
        objectName: "dueLabel"
        visible: row.dueLabel !== ""
        text: row.dueLabel
        font: Theme.font(9, Font.Bold)
        color: row.dueColor
    }
    Rectangle {
        visible: !row.plainState
        implicitWidth: capsuleText.implicitWidth + 8
        implicitHeight: capsuleText.implicitHeight + 4
        radius: height / 2
        color: Theme.alpha(Theme.hvPrimary, 0.15)
        Text {
            id: capsuleText
            anchors.centerIn: parent
            text: row.issue.state ?? ""
            textFormat: Text.PlainText
            font: Theme.font(9, Font.Medium)
            color: Theme.label
        }
    }
    Text {
        visible: row.plainState
        text: row.issue.state ?? ""
        textFormat: Text.PlainText
        font: Theme.font(9, Font.Medium)
        color: Theme.secondaryLabel
    }
}
