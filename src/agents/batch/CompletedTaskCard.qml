import QtQuick
import QtQuick.Layouts
import Pellory.Design

// A finished task: how it ended, its result text, cost and duration.
Rectangle {
    id: root
    required property string title
    required property string projectName
    required property string status
    required property string result
    required property var completedAt
    required property string costText
    required property string durationText

    readonly property color statusColor: status === "completed" ? Theme.hvSuccess
        : status === "failed" ? Theme.hvDanger : Theme.secondaryLabel
    readonly property string statusIcon: status === "completed" ? "checkmark.circle.fill"
        : status === "failed" ? "xmark.circle.fill" : "minus.circle"

    implicitHeight: column.implicitHeight + 24
    radius: 8
    color: Theme.alpha(statusColor, 0.04)
    border.width: 1
    border.color: Theme.alpha(statusColor, 0.12)

    ColumnLayout {
        id: column
        x: 12
        y: 12
        width: root.width - 24
        spacing: 4
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            HVIcon {
                Layout.alignment: Qt.AlignTop
                Layout.topMargin: 1
                name: root.statusIcon
                size: 14
                color: root.statusColor
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    Layout.fillWidth: true
                    text: root.title
                    textFormat: Text.PlainText
                    font: Theme.hvBody
                    color: root.status === "failed" ? Theme.hvDanger : Theme.label
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                Text {
                    objectName: "resultText"
                    Layout.fillWidth: true
                    visible: root.result.length > 0
                    text: root.result
                    textFormat: Text.PlainText
                    font: Theme.hvCaption
                    color: Theme.secondaryLabel
                    wrapMode: Text.Wrap
                    maximumLineCount: 4
                    elide: Text.ElideRight
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 6
            Text {
                visible: root.projectName.length > 0
                text: root.projectName
                textFormat: Text.PlainText
                font: Theme.font(10)
                color: Theme.tertiaryLabel
            }
            Text {
                visible: !!root.completedAt
                text: root.completedAt ? Design.relativeText(root.completedAt) : ""
                font: Theme.font(10)
                color: Theme.tertiaryLabel
            }
            Item { Layout.fillWidth: true }
            Text {
                visible: root.costText.length > 0
                text: root.costText
                font: Theme.monoFont(9)
                color: Theme.tertiaryLabel
            }
            Text {
                visible: root.durationText.length > 0
                text: root.durationText
                font: Theme.monoFont(10)
                color: Theme.tertiaryLabel
            }
        }
    }
}
