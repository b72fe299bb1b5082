import QtQuick
import QtQuick.Layouts
import Pellory.Design

// A queued task: title, details, labels and its remove button. A task without
// a board row is marked: a batch leaves it out.
Rectangle {
    id: root
    required property string taskId
    required property string title
    required property string taskDescription
    required property bool isSaved
    required property string agentName
    required property string projectName
    required property string acceptanceCriteria
    required property string complexity
    required property string complexityRaw
    required property string formatName
    required property string formatSymbol
    required property int sharedCount
    signal removeClicked()

    readonly property color complexityColor: complexityRaw === "trivial" ? Theme.secondaryLabel
        : complexityRaw === "simple" ? Theme.hvSuccess
        : complexityRaw === "medium" ? Theme.hvPrimary
        : complexityRaw === "complex" ? Theme.hvWarning : Theme.hvDanger

    implicitHeight: column.implicitHeight + 24
    radius: 8
    color: isSaved ? Theme.overlay(0.04) : Theme.alpha(Theme.hvWarning, 0.05)
    border.width: isSaved ? 0 : 1
    border.color: Theme.alpha(Theme.hvWarning, 0.25)

    ColumnLayout {
        id: column
        x: 12
        y: 12
        width: root.width - 24
        spacing: 4

        RowLayout {
            Layout.fillWidth: true
            spacing: 4
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                RowLayout {
                    spacing: 4
                    Layout.fillWidth: true
                    HVIcon {
                        objectName: "unsavedMark"
                        visible: !root.isSaved
                        name: "exclamationmark.triangle.fill"
                        size: 9
                        color: Theme.hvWarning
                    }
                    Text {
                        Layout.fillWidth: true
                        text: root.title
                        textFormat: Text.PlainText
                        font: Theme.hvBody
                        color: Theme.label
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                    }
                }
                Text {
                    Layout.fillWidth: true
                    visible: root.taskDescription.length > 0
                    text: root.taskDescription
                    textFormat: Text.PlainText
                    font: Theme.hvCaption
                    color: Theme.tertiaryLabel
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
            }
            HVIconButton {
                objectName: "removeButton"
                symbol: "xmark"
                symbolSize: 10
                symbolColor: Theme.tertiaryLabel
                implicitWidth: 18
                implicitHeight: 18
                onActivated: root.removeClicked()
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 6
            Row {
                visible: root.projectName.length > 0
                spacing: 3
                HVIcon { name: "folder"; size: 10 }
                Text { text: root.projectName; textFormat: Text.PlainText; font: Theme.font(10); color: Theme.secondaryLabel }
            }
            Row {
                visible: root.agentName.length > 0
                spacing: 3
                HVIcon { name: "person.crop.circle"; size: 10 }
                Text { text: root.agentName; textFormat: Text.PlainText; font: Theme.font(10); color: Theme.secondaryLabel }
            }
            Rectangle {
                objectName: "sharedBadge"
                visible: root.agentName.length > 0 && root.sharedCount >= 1
                implicitWidth: sharedText.implicitWidth + 8
                implicitHeight: sharedText.implicitHeight + 4
                radius: height / 2
                color: Theme.alpha(Theme.hvSuccess, 0.1)
                Text {
                    id: sharedText
                    anchors.centerIn: parent
                    text: "+" + root.sharedCount + " shared"
                    font: Theme.font(9, Font.Medium)
                    color: Theme.hvSuccess
                }
            }
            Item { Layout.fillWidth: true }
            Rectangle {
                implicitWidth: complexityText.implicitWidth + 10
                implicitHeight: complexityText.implicitHeight + 4
                radius: 4
                color: Theme.alpha(root.complexityColor, 0.12)
                Text {
                    id: complexityText
                    anchors.centerIn: parent
                    text: root.complexity
                    font: Theme.font(9, Font.Medium)
                    color: root.complexityColor
                }
            }
            Row {
                spacing: 3
                HVIcon { name: root.formatSymbol; size: 9; color: Theme.tertiaryLabel }
                Text { text: root.formatName; font: Theme.font(9); color: Theme.tertiaryLabel }
            }
        }
        Row {
            visible: root.acceptanceCriteria.length > 0
            spacing: 4
            HVIcon { name: "checkmark.seal"; size: 9 }
            Text {
                width: column.width - 20
                text: root.acceptanceCriteria
                textFormat: Text.PlainText
                font: Theme.font(9)
                color: Theme.secondaryLabel
                elide: Text.ElideRight
            }
        }
    }
}
