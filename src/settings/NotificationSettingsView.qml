import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Settings

// The notifications tab over the shared profile manager: the profile, and
// the focus and morning-briefing switches.
Item {
    id: root
    property NotificationSettingsModel model: NotificationSettingsModel {}

    component SwitchCard: HVGlassCard {
        id: card
        property string label
        property string symbol
        property string note
        property bool checked
        property string switchName
        signal toggled(bool on)
        Layout.fillWidth: true
        cornerRadius: 12
        shadowRadius: 8
        implicitHeight: cardColumn.implicitHeight + 32
        ColumnLayout {
            id: cardColumn
            anchors.fill: parent
            anchors.margins: 16
            spacing: 12
            RowLayout {
                Layout.fillWidth: true
                HVIcon { name: card.symbol; size: 13; color: Theme.label }
                Text { text: card.label; font: Theme.font(13, Font.Medium); color: Theme.label }
                Item { Layout.fillWidth: true }
                HVSwitch {
                    objectName: card.switchName
                    checked: card.checked
                    onToggled: card.toggled(checked)
                }
            }
            Text {
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                text: card.note
                font: Theme.hvCaption
                color: Theme.secondaryLabel
            }
        }
    }

    ScrollView {
        id: scroll
        anchors.fill: parent
        contentWidth: availableWidth
        ColumnLayout {
            width: scroll.availableWidth - 48
            x: 24
            spacing: 24
            Item { implicitHeight: 0 }
            HVSectionHeader {
                Layout.fillWidth: true
                title: "Notifications"
                subtitle: "Control when Tollan interrupts you"
            }
            HVGlassCard {
                Layout.fillWidth: true
                cornerRadius: 12
                shadowRadius: 8
                implicitHeight: profileColumn.implicitHeight + 32
                ColumnLayout {
                    id: profileColumn
                    anchors.fill: parent
                    anchors.margins: 16
                    spacing: 12
                    Text { text: "Notification Profile"; font: Theme.font(15, Font.DemiBold); color: Theme.label }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 8
                        Repeater {
                            model: root.model.profiles
                            AbstractButton {
                                id: row
                                required property var modelData
                                readonly property bool selected: root.model.currentProfile === modelData.profile
                                objectName: "profile_" + modelData.profile
                                Layout.fillWidth: true
                                implicitHeight: rowContent.implicitHeight + 24
                                onClicked: root.model.selectProfile(modelData.profile)
                                background: Rectangle {
                                    radius: 12
                                    color: row.selected ? Theme.alpha(Theme.hvPrimary, 0.08) : Theme.overlay(0.04)
                                    border.width: 1
                                    border.color: row.selected ? Theme.alpha(Theme.hvPrimary, 0.3) : "transparent"
                                }
                                contentItem: Item {
                                    RowLayout {
                                        id: rowContent
                                        anchors.fill: parent
                                        anchors.margins: 12
                                        spacing: 12
                                        HVIcon {
                                            Layout.preferredWidth: 28
                                            name: row.modelData.symbol
                                            size: 18
                                            color: row.selected ? Theme.hvPrimary : Theme.secondaryLabel
                                        }
                                        ColumnLayout {
                                            spacing: 2
                                            Text {
                                                text: row.modelData.name
                                                font: Theme.font(13, Font.Medium)
                                                color: row.selected ? Theme.hvPrimary : Theme.label
                                            }
                                            Text {
                                                text: row.modelData.description
                                                font: Theme.hvCaption
                                                color: Theme.secondaryLabel
                                            }
                                        }
                                        Item { Layout.fillWidth: true }
                                        HVIcon {
                                            objectName: "checkmark"
                                            visible: row.selected
                                            name: "checkmark.circle.fill"
                                            size: 14
                                            color: Theme.hvPrimary
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
            SwitchCard {
                label: "Auto-switch during Focus"
                symbol: "timer"
                switchName: "autoSwitchToggle"
                note: "Automatically switch to Deep Work mode when a Focus session starts, and restore Normal when it ends."
                checked: root.model.autoSwitchDuringFocus
                onToggled: on => root.model.autoSwitchDuringFocus = on
            }
            SwitchCard {
                label: "Morning Briefing at 9am"
                symbol: "sunrise"
                switchName: "morningBriefingToggle"
                note: "Receive a daily summary of pending PRs, agent costs, and upcoming tasks at 9am."
                checked: root.model.morningBriefingEnabled
                onToggled: on => root.model.setMorningBriefing(on)
            }
            Item { implicitHeight: 0 }
        }
    }
}
