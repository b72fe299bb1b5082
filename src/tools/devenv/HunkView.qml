import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.DevEnv

// The card of one conflict hunk: its status, both sides and its own choices.
Rectangle {
    id: root
    required property int index
    required property string hunkId
    required property var oursLines
    required property var theirsLines
    required property string resolution
    required property var aiDecision
    property ConflictResolverModel resolver

    readonly property bool resolved: resolution !== "unresolved"
    readonly property color statusColor: ({
        unresolved: Theme.hvWarning, mine: Theme.hvSuccess, theirs: Theme.hvSecondary,
        aiDecided: Theme.hvWarning, custom: Theme.hvPrimary })[resolution]
    readonly property string statusSymbol: resolution === "unresolved" ? "exclamationmark.circle"
        : resolution === "aiDecided" ? "wand.and.sparkles" : "checkmark.circle.fill"
    readonly property string statusLabel: ({
        unresolved: "Needs resolution", mine: "Keeping your changes", theirs: "Keeping incoming changes",
        aiDecided: "AI resolved", custom: "Custom resolution" })[resolution]

    objectName: "hunk-" + hunkId
    radius: 12
    clip: true
    color: "transparent"
    border.width: 1
    border.color: Theme.alpha(statusColor, 0.3)
    implicitHeight: column.implicitHeight

    component LinkButton: Text {
        signal activated()
        property bool enabledLink: true
        font: Theme.font(11, Font.Medium)
        opacity: enabledLink ? 1 : 0.4
        MouseArea {
            anchors.fill: parent
            enabled: parent.enabledLink
            cursorShape: Qt.PointingHandCursor
            onClicked: parent.activated()
        }
    }

    ColumnLayout {
        id: column
        width: parent.width
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: header.implicitHeight + 16
            color: Theme.alpha(root.statusColor, 0.08)
            RowLayout {
                id: header
                anchors.fill: parent
                anchors.leftMargin: 12; anchors.rightMargin: 12
                spacing: 6
                HVIcon { name: root.statusSymbol; size: 12; color: root.statusColor }
                Text { objectName: "statusLabel"; text: root.statusLabel; font: Theme.hvCaption; color: root.statusColor }
                Item { Layout.fillWidth: true }
                LinkButton {
                    objectName: "undoButton"
                    visible: root.resolved
                    text: "Undo"
                    font: Theme.font(11)
                    color: Theme.secondaryLabel
                    onActivated: root.resolver.undo(root.index)
                }
                RowLayout {
                    visible: !root.resolved
                    spacing: 8
                    LinkButton { objectName: "keepMine"; text: "Keep Mine"; color: Theme.hvPrimary; onActivated: root.resolver.keep(root.index, "mine") }
                    Text { text: "|"; color: Theme.tertiaryLabel }
                    LinkButton { objectName: "keepTheirs"; text: "Keep Theirs"; color: Theme.hvSecondary; onActivated: root.resolver.keep(root.index, "theirs") }
                    Text { text: "|"; color: Theme.tertiaryLabel }
                    RowLayout {
                        spacing: 3
                        opacity: root.resolver && root.resolver.isRequestingAI ? 0.4 : 1
                        HVIcon { name: "wand.and.sparkles"; size: 11; color: Theme.hvWarning }
                        LinkButton {
                            objectName: "keepLonger"
                            text: "Keep Longer"
                            color: Theme.hvWarning
                            enabledLink: !(root.resolver && root.resolver.isRequestingAI)
                            onActivated: root.resolver.decideByAI(root.index)
                        }
                    }
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: body.implicitHeight
            radius: 8
            color: Theme.alpha(Theme.label, 0.03)
            ColumnLayout {
                id: body
                width: parent.width
                spacing: 0
                HunkSection {
                    objectName: "mineSection"
                    Layout.fillWidth: true
                    title: "Your Changes (Mine)"; tint: Theme.hvSuccess; marker: "+"
                    lines: root.oursLines
                    opacity: root.resolution === "theirs" ? 0.3 : 1
                    checked: root.resolution === "mine" || root.resolution === "aiDecided"
                }
                HVDivider { Layout.fillWidth: true }
                HunkSection {
                    objectName: "theirsSection"
                    Layout.fillWidth: true
                    title: "Incoming Changes (Theirs)"; tint: Theme.hvDanger; marker: "-"
                    lines: root.theirsLines
                    opacity: root.resolution === "mine" ? 0.3 : 1
                    checked: root.resolution === "theirs"
                }
                HVDivider { Layout.fillWidth: true; visible: decision.visible }
                HunkSection {
                    id: decision
                    objectName: "decisionSection"
                    Layout.fillWidth: true
                    visible: root.resolution === "aiDecided" && typeof root.aiDecision === "string"
                    title: "AI Decision"; tint: Theme.hvWarning; marker: "\u2713"
                    lines: typeof root.aiDecision === "string" ? root.aiDecision.split("\n") : []
                }
            }
        }
    }
}
