import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Tasks
import Pellory.State

// One task on the board: repository colour, title, origin and counts.
Rectangle {
    id: root
    required property var issue
    property bool isSelected: false

    implicitHeight: content.implicitHeight + 20
    radius: 10
    color: isSelected ? Theme.alpha(Theme.hvPrimary, 0.12) : Theme.overlay(0.04)
    border.width: isSelected ? 1.5 : 0.5
    border.color: isSelected ? Theme.alpha(Theme.hvPrimary, 0.6) : Theme.overlay(0.1)

    Rectangle {
        x: 0; y: 8
        width: 3; height: parent.height - 16
        radius: 2
        color: root.issue.projectColor !== "" ? AppStyle.initHex(root.issue.projectColor) : root.issue.repoColor
    }

    ColumnLayout {
        id: content
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 10; leftMargin: 12 }
        spacing: 6

        Text {
            Layout.fillWidth: true
            text: root.issue.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font: Theme.hvBody
            color: Theme.label
        }
        Flow {
            Layout.fillWidth: true
            spacing: 4
            visible: root.issue.labels.length > 0
            Repeater {
                model: root.issue.labels
                Rectangle {
                    required property var modelData
                    width: labelText.implicitWidth + 10
                    height: 16
                    radius: 8
                    color: Theme.alpha(modelData.color, 0.18)
                    Text {
                        id: labelText
                        anchors.centerIn: parent
                        text: parent.modelData.name
                        textFormat: Text.PlainText
                        font: Theme.font(10, Font.Medium)
                        color: Theme.label
                    }
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 6
            HVSourceBadge { source: root.issue.source }
            Text {
                Layout.fillWidth: true
                text: root.issue.repoName + (root.issue.number !== undefined && root.issue.number !== null ? "  #" + root.issue.number : "")
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.hvCaption
                color: Theme.secondaryLabel
            }
            Row {
                spacing: 2
                visible: root.issue.checklistTotal > 0
                HVIcon { name: "checklist"; size: 11; color: Theme.secondaryLabel; anchors.verticalCenter: parent.verticalCenter }
                Text {
                    text: root.issue.checklistDone + "/" + root.issue.checklistTotal
                    font: Theme.hvCaption2
                    color: Theme.secondaryLabel
                }
            }
            Row {
                spacing: 2
                visible: root.issue.commentCount > 0
                HVIcon { name: "bubble.left"; size: 11; color: Theme.secondaryLabel; anchors.verticalCenter: parent.verticalCenter }
                Text { text: root.issue.commentCount; font: Theme.hvCaption2; color: Theme.secondaryLabel }
            }
        }
    }
}
