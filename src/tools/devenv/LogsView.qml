import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.DevEnv
import "DevEnvTone.js" as Tone

// The engine's live log: recent audit entries, then every event as it comes.
Item {
    id: root
    property LogsViewModel viewModel: LogsViewModel {}
    property bool isPaused: false
    property bool streamOnShow: true
    property alias filterText: filtered.filterText

    LogsFilterModel { id: filtered; logs: root.viewModel }

    Component.onCompleted: if (streamOnShow) viewModel.startStreaming()
    Component.onDestruction: viewModel.stopStreaming()

    function togglePause() {
        if (isPaused) {
            isPaused = false
            viewModel.startStreaming()
        } else {
            isPaused = true
            viewModel.stopStreaming()
        }
    }

    Connections {
        target: root.viewModel
        function onCountChanged() {
            if (!root.isPaused && filtered.count > 0)
                list.positionViewAtEnd()
        }
    }

    Rectangle { anchors.fill: parent; color: Theme.hvBackground }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.rightMargin: 16
            spacing: 12
            HVSectionHeader {
                objectName: "header"
                Layout.fillWidth: true
                title: "Live Logs"
                subtitle: root.viewModel.count + " entries"
            }
            Rectangle {
                implicitWidth: filterRow.implicitWidth + 16
                implicitHeight: filterRow.implicitHeight + 8
                radius: 6
                color: Theme.overlay(0.05)
                Row {
                    id: filterRow
                    anchors.centerIn: parent
                    spacing: 4
                    HVIcon { name: "magnifyingglass"; size: 11; color: Theme.tertiaryLabel; anchors.verticalCenter: parent.verticalCenter }
                    TextField {
                        objectName: "filterField"
                        width: 120
                        padding: 0
                        background: null
                        font: Theme.font(11)
                        color: Theme.label
                        placeholderText: "Filter…"
                        placeholderTextColor: Theme.tertiaryLabel
                        text: filtered.filterText
                        onTextEdited: filtered.filterText = text
                    }
                }
            }
            HVIconButton {
                objectName: "pauseButton"
                symbol: root.isPaused ? "play.fill" : "pause.fill"
                symbolSize: 11
                symbolColor: root.isPaused ? Theme.hvSuccess : Theme.secondaryLabel
                toolTip: root.isPaused ? "Resume live stream" : "Pause live stream"
                onActivated: root.togglePause()
            }
            HVIconButton {
                objectName: "clearButton"
                symbol: "trash"
                symbolSize: 11
                symbolColor: Theme.secondaryLabel
                toolTip: "Clear log entries"
                onActivated: root.viewModel.clear()
            }
        }
        HVDivider { Layout.fillWidth: true; strength: 0.15 }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ColumnLayout {
                objectName: "emptyState"
                anchors.centerIn: parent
                width: Math.min(parent.width - 32, 460)
                visible: root.viewModel.count === 0
                spacing: 12
                HVEmptyState {
                    Layout.fillWidth: true
                    iconName: "list.bullet.rectangle"
                    title: "No Log Entries"
                    subtitle: "Live engine events will appear here as they occur. Events include agent actions, cron jobs, health checks, and system events."
                }
                HVButton {
                    objectName: "resumeButton"
                    Layout.alignment: Qt.AlignHCenter
                    visible: root.isPaused
                    title: "Resume Stream"
                    iconName: "play.fill"
                    onActivated: {
                        root.isPaused = false
                        root.viewModel.startStreaming()
                    }
                }
                Row {
                    Layout.alignment: Qt.AlignHCenter
                    visible: !root.isPaused
                    spacing: 4
                    HVSpinner { width: 12; height: 12; anchors.verticalCenter: parent.verticalCenter }
                    Text { text: "Listening for events…"; font: Theme.hvCaption; color: Theme.secondaryLabel }
                }
            }

            ListView {
                id: list
                objectName: "logList"
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 12
                topMargin: 8
                bottomMargin: 8
                visible: root.viewModel.count > 0
                clip: true
                spacing: 1
                model: filtered
                ScrollBar.vertical: ScrollBar {}
                delegate: RowLayout {
                    id: row
                    required property string timeText
                    required property string eventName
                    required property string raw
                    required property string tone
                    width: ListView.view.width
                    spacing: 8
                    Text {
                        Layout.preferredWidth: 65
                        Layout.alignment: Qt.AlignTop
                        Layout.topMargin: 2
                        text: row.timeText
                        font: Theme.monoFont(10)
                        color: Theme.tertiaryLabel
                    }
                    Item {
                        Layout.preferredWidth: 70
                        Layout.alignment: Qt.AlignTop
                        Layout.topMargin: 2
                        implicitHeight: badge.height
                        Rectangle {
                            id: badge
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: Math.min(parent.width, badgeText.implicitWidth + 10)
                            height: badgeText.implicitHeight + 2
                            radius: 3
                            color: Theme.alpha(Tone.color(Theme, row.tone), 0.12)
                            Text {
                                id: badgeText
                                anchors.centerIn: parent
                                width: Math.min(implicitWidth, 60)
                                text: row.eventName
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font: Theme.font(9, Font.DemiBold)
                                color: Tone.color(Theme, row.tone)
                            }
                        }
                    }
                    TextEdit {
                        Layout.fillWidth: true
                        Layout.topMargin: 2
                        Layout.bottomMargin: 2
                        readOnly: true
                        selectByMouse: true
                        textFormat: TextEdit.PlainText
                        wrapMode: TextEdit.Wrap
                        text: row.raw.split("\n").slice(0, 3).join("\n")
                        font: Theme.monoFont(11)
                        color: Theme.label
                    }
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: statusRow.implicitHeight + 8
            color: Theme.ultraThinMaterial
            RowLayout {
                id: statusRow
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 12
                spacing: 8
                Rectangle { width: 6; height: 6; radius: 3; color: root.isPaused ? Theme.hvWarning : Theme.hvSuccess }
                Text { objectName: "streamState"; text: root.isPaused ? "Paused" : "Streaming"; font: Theme.font(10); color: Theme.secondaryLabel }
                Item { Layout.fillWidth: true }
                Text { objectName: "shownCount"; text: filtered.count + " entries"; font: Theme.font(10); color: Theme.tertiaryLabel }
            }
        }
    }
}
