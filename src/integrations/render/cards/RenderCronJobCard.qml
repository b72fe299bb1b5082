import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Render
import Pellory.Integrations.Render.Cards

// The account's cron jobs with their schedule, last run and "Run Now".
ColumnLayout {
    id: card
    property var connectionId
    readonly property alias mode: vm.mode
    spacing: 8

    RenderCronJobModel { id: vm; connectionId: card.connectionId }

    RenderCardHeader {
        symbol: "clock.fill"
        title: "Cron Jobs"
        Text {
            objectName: "cronCount"
            visible: vm.countText !== ""
            text: vm.countText
            font: Theme.hvCaption
            color: Theme.secondaryLabel
        }
    }
    HVEmptyState {
        visible: card.mode === "notConnected"
        Layout.fillWidth: true
        iconName: "clock"; title: "Not Connected"; subtitle: "Connect Render to view cron jobs"
    }
    HVLoadingState { visible: card.mode === "loading"; Layout.fillWidth: true; rows: 4 }
    HVEmptyState {
        visible: card.mode === "empty"
        Layout.fillWidth: true
        iconName: "clock"; title: "No Cron Jobs"; subtitle: "Create cron jobs in your Render dashboard"
    }
    HVButton {
        objectName: "openDashboard"
        visible: card.mode === "empty"
        Layout.alignment: Qt.AlignHCenter
        title: "Open Render Dashboard"; iconName: "arrow.up.right.square"; variant: "ghost"
        onActivated: vm.openDashboard()
    }
    Column {
        visible: card.mode === "list"
        Layout.fillWidth: true
        Repeater {
            model: card.mode === "list" ? vm.rows : []
            Column {
                id: entry
                required property var modelData
                required property int index
                width: parent.width
                RowLayout {
                    objectName: "cronRow"
                    width: parent.width
                    spacing: 8
                    Rectangle {
                        objectName: "statusDot"
                        width: 6; height: 6; radius: 3
                        color: entry.modelData.suspended ? Theme.hvWarning : Theme.hvSuccess
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        Layout.topMargin: 4
                        Layout.bottomMargin: 4
                        spacing: 2
                        Text {
                            Layout.fillWidth: true
                            text: entry.modelData.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font: Theme.font(12, Font.Medium)
                            color: Theme.label
                        }
                        Text {
                            visible: entry.modelData.schedule !== ""
                            text: entry.modelData.schedule
                            textFormat: Text.PlainText
                            font: Theme.monoFont(10)
                            color: Theme.secondaryLabel
                        }
                        Text {
                            visible: entry.modelData.lastRun !== ""
                            text: entry.modelData.lastRun
                            textFormat: Text.PlainText
                            font: Theme.font(10)
                            color: Theme.tertiaryLabel
                        }
                    }
                    HVSpinner { visible: entry.modelData.triggering; width: 10; height: 10; color: Render.teal }
                    Text {
                        objectName: "runNow"
                        visible: !entry.modelData.triggering
                        readonly property bool enabledRun: !entry.modelData.suspended
                        text: "Run Now"
                        font: Theme.font(10, Font.Medium)
                        color: Render.teal
                        opacity: enabledRun ? 1 : 0.4
                        MouseArea {
                            anchors.fill: parent
                            enabled: parent.enabledRun
                            cursorShape: Qt.PointingHandCursor
                            onClicked: vm.run(entry.modelData.id)
                        }
                    }
                }
                HVDivider { visible: entry.index < vm.rows.length - 1; width: parent.width }
            }
        }
    }
    Item { Layout.fillHeight: true }
}
