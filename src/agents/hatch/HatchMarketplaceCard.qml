import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Agents

// One offered specialist package: badges, counts and its deploy control.
HVGlassCard {
    id: root
    required property var card
    signal info()
    signal deploy()
    readonly property HatchPalette palette: HatchPalette {}
    readonly property color categoryColor: palette.color(card.categoryColor)

    objectName: "marketCard_" + card.id
    cornerRadius: 12
    shadowRadius: 8
    implicitHeight: column.implicitHeight + 24

    component Capsule: Rectangle {
        property alias text: label.text
        property color tint
        property int pointSize: 8
        property int hPad: 6
        property int vPad: 2
        implicitWidth: label.implicitWidth + 2 * hPad
        implicitHeight: label.implicitHeight + 2 * vPad
        radius: height / 2
        color: Theme.alpha(tint, 0.12)
        Text { id: label; anchors.centerIn: parent; font: Theme.font(parent.pointSize, Font.Bold); color: parent.tint; textFormat: Text.PlainText }
    }

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Rectangle {
                implicitWidth: 44
                implicitHeight: 44
                radius: 10
                color: Theme.alpha(root.categoryColor, 0.12)
                Text { anchors.centerIn: parent; text: root.card.icon; textFormat: Text.PlainText; font.family: Theme.emojiFamily; font.pixelSize: 30 }
            }
            ColumnLayout {
                spacing: 2
                Layout.fillWidth: true
                Text {
                    Layout.fillWidth: true
                    text: root.card.name
                    textFormat: Text.PlainText
                    font: Theme.font(Theme.hvSubheadline.pixelSize, Font.DemiBold)
                    color: Theme.label
                    elide: Text.ElideRight
                }
                RowLayout {
                    spacing: 4
                    Capsule { objectName: "categoryBadge"; text: root.card.categoryText; tint: root.categoryColor }
                    Capsule {
                        objectName: "modeBadge"
                        text: root.card.modeText
                        tint: root.palette.color(root.card.modeColor)
                        pointSize: 7
                        hPad: 5
                        color: Theme.alpha(tint, 0.10)
                    }
                }
            }
            Rectangle {
                objectName: "deploymentBadge"
                visible: root.card.active
                readonly property color tint: root.card.degraded ? Theme.hvWarning : Theme.hvSuccess
                implicitWidth: deployedRow.implicitWidth + 12
                implicitHeight: deployedRow.implicitHeight + 6
                radius: height / 2
                color: Theme.alpha(tint, 0.12)
                RowLayout {
                    id: deployedRow
                    anchors.centerIn: parent
                    spacing: 4
                    Rectangle { implicitWidth: 7; implicitHeight: 7; radius: 3.5; color: parent.parent.tint }
                    Text { text: root.card.degraded ? "DEGRADED" : "DEPLOYED"; font: Theme.font(8, Font.Bold); color: parent.parent.tint }
                }
            }
        }
        Text {
            Layout.fillWidth: true
            text: root.card.description
            textFormat: Text.PlainText
            font: Theme.hvBody
            color: Theme.secondaryLabel
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        HVDivider { Layout.fillWidth: true; strength: 0.08 }
        // Wraps on a narrow card rather than pushing past its edge.
        Flow {
            objectName: "countsRow"
            Layout.fillWidth: true
            spacing: 12
            Repeater {
                model: root.card.counts
                delegate: Row {
                    required property var modelData
                    spacing: 3
                    HVIcon { anchors.verticalCenter: parent.verticalCenter; name: modelData.icon; size: 10; color: root.palette.color(modelData.color) }
                    Text { objectName: "count_" + modelData.text; text: modelData.text; font: Theme.hvCaption; color: Theme.secondaryLabel }
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            AbstractButton {
                objectName: "hatchDetails"
                onClicked: root.info()
                background: Item {}
                contentItem: Text { text: "Details"; font: Theme.hvCaption; color: Theme.hvPrimary }
            }
            Item { Layout.fillWidth: true }
            Text {
                objectName: "alreadyDeployed"
                visible: root.card.active
                text: "Already deployed"
                font: Theme.hvCaption
                color: Theme.hvSuccess
            }
            HVSpinner {
                objectName: "deploying"
                visible: !root.card.active && root.card.isActivating
                implicitWidth: 16
                implicitHeight: 16
            }
            HVButton {
                objectName: "deployButton"
                visible: !root.card.active && !root.card.isActivating
                title: root.card.requirementsMet ? "Deploy" : "Setup Required"
                iconName: root.card.requirementsMet ? "play.circle" : "wrench"
                variant: root.card.requirementsMet ? "primary" : "secondary"
                onActivated: root.deploy()
            }
        }
    }
}
