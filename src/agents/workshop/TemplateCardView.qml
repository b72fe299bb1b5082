import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Agents

// One gallery card: emoji and tier badge, name, two lines of description,
// and a footer with the model and up to two tags.
AbstractButton {
    id: root
    TierColors { id: tierColors }
    // The entry as the view model gives it (id, name, emoji, description,
    // tier, tierLabel, tierColor, modelLabel, tags).
    property var entry: ({})
    signal selected()

    readonly property color tierColor: tierColors.color(entry.tierColor || "")
    readonly property var tags: entry.tags || []

    hoverEnabled: true
    padding: 12
    implicitHeight: Math.max(140, content.implicitHeight + 24)
    scale: hovered ? 1.02 : 1.0
    Behavior on scale { SpringAnimation { spring: 6; damping: 0.85 } }
    onClicked: root.selected()
    Accessible.name: entry.name || ""

    background: Item {
        HVShadow {
            anchors.fill: parent
            radius: 12
            blur: 8
            color: Theme.hvPrimary
            strength: root.hovered ? 0.12 : 0
        }
        HVGlassCard {
            anchors.fill: parent
            cornerRadius: 12
            shadowRadius: 8
        }
    }

    contentItem: ColumnLayout {
        id: content
        spacing: 8
        RowLayout {
            Layout.fillWidth: true
            Text {
                objectName: "templateEmoji"
                text: root.entry.emoji || ""
                textFormat: Text.PlainText
                font.family: Theme.emojiFamily
                font.pixelSize: 22
            }
            Item { Layout.fillWidth: true }
            Rectangle {
                objectName: "tierBadge"
                implicitWidth: tierText.implicitWidth + 12
                implicitHeight: tierText.implicitHeight + 4
                radius: height / 2
                color: Theme.alpha(root.tierColor, 0.15)
                Text {
                    id: tierText
                    anchors.centerIn: parent
                    text: root.entry.tierLabel || ""
                    textFormat: Text.PlainText
                    font: Theme.font(9, Font.DemiBold)
                    color: root.tierColor
                }
            }
        }
        Text {
            objectName: "templateName"
            Layout.fillWidth: true
            text: root.entry.name || ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font: Theme.font(Theme.hvHeadline.pixelSize, Font.DemiBold)
            color: Theme.label
        }
        Text {
            objectName: "templateDescription"
            Layout.fillWidth: true
            Layout.minimumHeight: 28
            verticalAlignment: Text.AlignTop
            text: root.entry.description || ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            maximumLineCount: 2
            font: Theme.hvCaption
            color: Theme.secondaryLabel
        }
        Item { Layout.fillHeight: true }
        RowLayout {
            Layout.fillWidth: true
            spacing: 4
            Row {
                objectName: "modelLabel"
                visible: (root.entry.modelLabel || "") !== ""
                spacing: 2
                HVIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "cpu"
                    size: 8
                    color: Theme.tertiaryLabel
                }
                Text {
                    text: root.entry.modelLabel || ""
                    textFormat: Text.PlainText
                    font: Theme.font(9)
                    color: Theme.tertiaryLabel
                }
            }
            Item { Layout.fillWidth: true }
            Repeater {
                model: root.tags.slice(0, 2)
                Rectangle {
                    required property var modelData
                    implicitWidth: tagText.implicitWidth + 10
                    implicitHeight: tagText.implicitHeight + 4
                    radius: height / 2
                    color: Theme.alpha(Theme.label, 0.06)
                    Text {
                        id: tagText
                        anchors.centerIn: parent
                        text: modelData
                        textFormat: Text.PlainText
                        font: Theme.font(9, Font.Medium)
                        color: Theme.secondaryLabel
                    }
                }
            }
            Text {
                objectName: "moreTags"
                visible: root.tags.length > 2
                text: "+" + (root.tags.length - 2)
                textFormat: Text.PlainText
                font: Theme.font(9)
                color: Theme.tertiaryLabel
            }
        }
    }
}
