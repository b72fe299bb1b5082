import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import "VaultTone.js" as Tone

// One variable in the vault's list: never its value, always the same mask.
Rectangle {
    id: root
    property var entry: ({})
    property bool isSelected: false
    signal clicked()

    readonly property color tone: Tone.color(Theme, entry.tone)
    implicitHeight: row.implicitHeight + 16
    radius: 8
    color: isSelected ? Theme.alpha(Theme.hvPrimary, 0.12) : "transparent"
    border.width: isSelected ? 1 : 0
    border.color: Theme.alpha(Theme.hvPrimary, 0.3)

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        spacing: 8
        HVIcon {
            name: root.entry.isSecret ? "lock.fill" : "key.fill"
            size: 12
            color: root.entry.isSecret ? Theme.hvWarning : Theme.hvSecondary
            Layout.preferredWidth: 16
        }
        ColumnLayout {
            spacing: 2
            Layout.fillWidth: true
            Text {
                text: root.entry.name || ""
                textFormat: Text.PlainText
                font: Theme.hvMonoBody
                color: Theme.label
                elide: Text.ElideRight
                maximumLineCount: 1
                Layout.fillWidth: true
            }
            RowLayout {
                spacing: 4
                Rectangle {
                    radius: height / 2
                    color: Theme.alpha(root.tone, 0.15)
                    implicitWidth: badge.implicitWidth + 10
                    implicitHeight: badge.implicitHeight + 2
                    Text {
                        id: badge
                        anchors.centerIn: parent
                        text: root.entry.badge || ""
                        font: Theme.font(9, Font.DemiBold)
                        color: root.tone
                    }
                }
                Text {
                    visible: (root.entry.description || "").length > 0
                    text: root.entry.description || ""
                    textFormat: Text.PlainText
                    font: Theme.hvCaption
                    color: Theme.secondaryLabel
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    Layout.fillWidth: true
                }
            }
        }
        Text {
            text: "\u2022\u2022\u2022\u2022\u2022"
            font: Theme.hvMonoCaption
            color: Theme.tertiaryLabel
        }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: root.clicked()
    }
}
