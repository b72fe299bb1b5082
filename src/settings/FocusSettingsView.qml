import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Settings

// The focus tab: its own copy of the seven focus settings, loaded when shown
// and written only by "Save Settings".
Item {
    id: root
    property FocusSettingsModel model: FocusSettingsModel {}
    Component.onCompleted: model.load()

    ScrollView {
        id: scroll
        anchors.fill: parent
        contentWidth: availableWidth
        ColumnLayout {
            width: scroll.availableWidth - 48
            x: 24
            spacing: 24
            Item { implicitHeight: 0 }
            ColumnLayout {
                spacing: 8
                Text { text: "Focus Mode"; font: Theme.font(22, Font.Bold); color: Theme.label }
                Text {
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    text: "Configure your Pomodoro timer, break schedule, and ambient sound preferences."
                    font: Theme.hvCaption
                    color: Theme.secondaryLabel
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 12
                Text { text: "Timer Durations"; font: Theme.font(15, Font.DemiBold); color: Theme.label }
                FocusSlider {
                    objectName: "focusWorkMinutes"
                    label: "Work Session"; from: 5; to: 90; unit: "min"
                    value: root.model.workMinutes
                    onMoved: v => root.model.workMinutes = v
                }
                FocusSlider {
                    objectName: "focusShortBreakMinutes"
                    label: "Short Break"; from: 1; to: 30; unit: "min"
                    value: root.model.shortBreakMinutes
                    onMoved: v => root.model.shortBreakMinutes = v
                }
                FocusSlider {
                    objectName: "focusLongBreakMinutes"
                    label: "Long Break"; from: 5; to: 60; unit: "min"
                    value: root.model.longBreakMinutes
                    onMoved: v => root.model.longBreakMinutes = v
                }
                FocusSlider {
                    objectName: "focusSessionsBeforeLong"
                    label: "Sessions Before Long Break"; from: 2; to: 8; unit: "sessions"
                    value: root.model.sessionsBeforeLongBreak
                    onMoved: v => root.model.sessionsBeforeLongBreak = v
                }
            }
            HVDivider { Layout.fillWidth: true; opacity: 0.15 }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 12
                Text { text: "Automation"; font: Theme.font(15, Font.DemiBold); color: Theme.label }
                Repeater {
                    model: [{key: "autoStartBreaks", label: "Auto-start breaks after work session"},
                            {key: "autoStartWork", label: "Auto-start work after break"},
                            {key: "showTimerInMenuBar", label: "Show timer in menu bar"}]
                    RowLayout {
                        required property var modelData
                        Layout.fillWidth: true
                        Text { Layout.fillWidth: true; text: modelData.label; font: Theme.hvBody; color: Theme.label }
                        HVSwitch {
                            objectName: "toggle_" + modelData.key
                            checked: root.model[modelData.key]
                            onToggled: root.model[modelData.key] = checked
                        }
                    }
                }
            }
            HVDivider { Layout.fillWidth: true; opacity: 0.15 }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 12
                Text { text: "Notifications"; font: Theme.font(15, Font.DemiBold); color: Theme.label }
                Text {
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    text: "Focus Mode will send a system notification when sessions and breaks end."
                    font: Theme.hvCaption
                    color: Theme.secondaryLabel
                }
            }
            RowLayout {
                Layout.fillWidth: true
                Item { Layout.fillWidth: true }
                HVButton {
                    objectName: "saveButton"
                    title: "Save Settings"
                    variant: "primary"
                    onClicked: root.model.save()
                }
            }
            Item { implicitHeight: 0 }
        }
    }
}
