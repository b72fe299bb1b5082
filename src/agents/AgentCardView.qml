import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Agents

// One agent in the agent grid: picture with its live-state dot, name and
// model; outlined and glowing when it is the default agent.
AbstractButton {
    id: root
    property var agent: ({})
    property bool isDefault: false
    // The live status stream's state; undefined when the stream has none.
    property var liveState: undefined
    readonly property AgentCardModel model: AgentCardModel {
        agentJson: root.agent
        liveState: root.liveState
    }
    signal tapped()

    readonly property color dotColor: model.dotTone === "secondary" ? Theme.secondaryLabel : Theme[model.dotTone]

    hoverEnabled: true
    padding: 12
    implicitWidth: 160
    Accessible.name: model.displayName
    onClicked: root.tapped()

    background: Item {
        HVShadow {
            anchors.fill: parent
            radius: 12
            blur: 8
            color: Theme.hvPrimary
            strength: root.isDefault ? 0.25 : 0
        }
        HVGlassCard {
            anchors.fill: parent
            cornerRadius: 12
            shadowRadius: 8
        }
        Rectangle {
            objectName: "defaultOutline"
            anchors.fill: parent
            radius: 12
            color: "transparent"
            border.width: 2
            border.color: root.isDefault ? Theme.alpha(Theme.hvPrimary, 0.6) : "transparent"
        }
    }

    contentItem: ColumnLayout {
        spacing: 8
        Item {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 52
            implicitHeight: 52
            AgentPicture {
                objectName: "cardPicture"
                anchors.fill: parent
                size: 52
                glyphSize: 26
                url: root.model.avatarUrl
                emoji: root.model.emoji
            }
            Rectangle {
                objectName: "stateDot"
                width: 10
                height: 10
                radius: 5
                x: parent.width - width + 2
                y: -2
                color: root.dotColor
                border.width: 2
                border.color: Theme.hvBackground
            }
        }
        Text {
            objectName: "cardName"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: root.model.displayName
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font: Theme.font(Theme.hvSubheadline.pixelSize, Font.Medium)
            color: Theme.label
        }
        Rectangle {
            objectName: "cardModel"
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: root.availableWidth
            visible: root.model.model !== ""
            implicitWidth: modelText.implicitWidth + 16
            implicitHeight: modelText.implicitHeight + 4
            radius: height / 2
            color: Theme.alpha(Theme.hvPrimary, 0.1)
            Text {
                id: modelText
                anchors.centerIn: parent
                width: Math.min(implicitWidth, parent.width - 16)
                text: root.model.model
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font: Theme.hvCaption
                color: Theme.secondaryLabel
            }
        }
    }
}
