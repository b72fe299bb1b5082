import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Agents

// One installed skill in the skills grid; only Details acts.
HVGlassCard {
    id: root
    required property var skill
    required property SkillsViewModel viewModel
    readonly property color tint: skill.bundled ? Theme.hvSuccess : Theme.hvPrimary

    objectName: "skillCard_" + skill.key
    opacity: skill.enabled ? 1 : 0.55
    cornerRadius: 12
    shadowRadius: 8
    implicitHeight: Math.max(140, column.implicitHeight + 24)

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Rectangle {
                implicitWidth: 36
                implicitHeight: 36
                radius: 8
                color: Theme.alpha(root.tint, 0.1)
                HVIcon { anchors.centerIn: parent; name: "puzzlepiece.fill"; size: 18; color: Theme.alpha(root.tint, 0.85) }
            }
            Item { Layout.fillWidth: true }
            HVButton {
                objectName: "skillDetails_" + root.skill.key
                title: "Details"
                variant: "secondary"
                onActivated: root.viewModel.startLoadDetail(root.skill.key)
            }
        }
        Text {
            Layout.fillWidth: true
            text: root.skill.name
            textFormat: Text.PlainText
            font: Theme.font(Theme.hvSubheadline.pixelSize, Font.Medium)
            color: Theme.label
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        RowLayout {
            spacing: 6
            RowLayout {
                spacing: 3
                HVIcon { name: root.skill.runtimeIcon; size: 9; color: Theme.tertiaryLabel }
                Text {
                    objectName: "skillRuntime"
                    text: root.skill.runtimeText
                    font: Theme.font(10)
                    color: Theme.tertiaryLabel
                }
            }
            Text { text: "·"; font: Theme.font(10); color: Theme.alpha(Theme.label, 0.25) }
            Text {
                text: root.skill.bundled ? "Built-in" : "Installed"
                font: Theme.font(10, Font.Medium)
                color: Theme.alpha(root.tint, 0.85)
            }
        }
        Text {
            visible: root.skill.hasDescription
            Layout.fillWidth: true
            text: root.skill.description
            textFormat: Text.PlainText
            font: Theme.hvCaption
            color: Theme.secondaryLabel
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
        }
        Item { Layout.fillHeight: true }
        RowLayout {
            Layout.fillWidth: true
            spacing: 4
            Rectangle {
                implicitWidth: 6
                implicitHeight: 6
                radius: 3
                color: root.skill.enabled ? Theme.hvSuccess : Theme.alpha(Theme.secondaryLabel, 0.3)
            }
            Text {
                objectName: "skillState"
                text: root.skill.enabled ? "Enabled" : "Disabled"
                font: Theme.font(10)
                color: root.skill.enabled ? Theme.hvSuccess : Theme.tertiaryLabel
            }
            Item { Layout.fillWidth: true }
            RowLayout {
                objectName: "skillToolMark"
                visible: !root.skill.promptOnly
                spacing: 3
                HVIcon { name: "wrench.and.screwdriver"; size: 9; color: Theme.tertiaryLabel }
                Text { text: "1+ tool(s)"; font: Theme.font(10); color: Theme.tertiaryLabel }
            }
        }
    }
}
