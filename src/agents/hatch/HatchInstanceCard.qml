import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Agents

// One deployed specialist: status, age, agent, controls and its live figures.
HVGlassCard {
    id: root
    required property var card
    required property HatchViewModel viewModel
    signal dashboard()
    readonly property HatchPalette palette: HatchPalette {}
    readonly property color statusColor: palette.color(card.statusColor)

    objectName: "instanceCard_" + card.instanceId
    cornerRadius: 12
    shadowRadius: 8
    implicitHeight: column.implicitHeight + 24

    // Figures load each time the card is shown and stop when it goes.
    Component.onCompleted: viewModel.startLoadStats(card.instanceId)
    Component.onDestruction: viewModel.cancelLoadStats(card.instanceId)

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: "transparent"
        border.width: 1.5
        border.color: Theme.alpha(root.statusColor, 0.4)
    }

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Text { text: root.card.icon; textFormat: Text.PlainText; font.family: Theme.emojiFamily; font.pixelSize: 26 }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    objectName: "instanceTitle"
                    Layout.fillWidth: true
                    text: root.card.title
                    textFormat: Text.PlainText
                    font: Theme.font(Theme.hvSubheadline.pixelSize, Font.Medium)
                    color: Theme.label
                    elide: Text.ElideRight
                }
                RowLayout {
                    spacing: 8
                    RowLayout {
                        spacing: 4
                        Rectangle { implicitWidth: 7; implicitHeight: 7; radius: 3.5; color: root.statusColor }
                        Text { objectName: "instanceStatus"; text: root.card.status; textFormat: Text.PlainText; font: Theme.hvCaption; color: root.statusColor }
                    }
                    Text {
                        objectName: "instanceAge"
                        visible: root.card.timeAgo !== ""
                        text: "· deployed " + root.card.timeAgo
                        font: Theme.hvCaption
                        color: Theme.secondaryLabel
                    }
                    Text {
                        visible: root.card.agentName !== ""
                        text: "· " + root.card.agentName
                        textFormat: Text.PlainText
                        font: Theme.hvCaption
                        color: Theme.tertiaryLabel
                    }
                }
            }
            RowLayout {
                spacing: 4
                AbstractButton {
                    objectName: "dashboardButton"
                    implicitWidth: 28
                    implicitHeight: 28
                    hoverEnabled: true
                    onClicked: root.dashboard()
                    HVToolTip { visible: parent.hovered; text: "Dashboard & Settings" }
                    background: Rectangle { radius: 6; color: Theme.alpha(Theme.hvPrimary, 0.1) }
                    contentItem: Item { HVIcon { anchors.centerIn: parent; name: "chart.bar"; size: 13; color: Theme.hvPrimary } }
                }
                HVButton {
                    objectName: "pauseButton"
                    visible: root.card.showPause
                    title: "Pause"
                    iconName: "pause.circle"
                    variant: "ghost"
                    onActivated: root.viewModel.startPause(root.card.instanceId)
                }
                HVButton {
                    objectName: "resumeButton"
                    visible: root.card.showResume
                    title: "Resume"
                    iconName: "play.circle"
                    variant: "ghost"
                    onActivated: root.viewModel.startResume(root.card.instanceId)
                }
                HVButton {
                    objectName: "stopButton"
                    title: "Stop"
                    iconName: "stop.circle"
                    variant: "destructive"
                    onActivated: root.viewModel.startDeactivate(root.card.instanceId)
                }
            }
        }
        HVDivider { visible: root.card.metrics.length > 0; Layout.fillWidth: true; strength: 0.08 }
        RowLayout {
            objectName: "metricsStrip"
            visible: root.card.metrics.length > 0
            Layout.fillWidth: true
            spacing: 0
            Repeater {
                model: root.card.metrics
                delegate: ColumnLayout {
                    required property var modelData
                    objectName: "metric_" + modelData.key
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    spacing: 2
                    Text {
                        objectName: "metricValue"
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: modelData.value
                        textFormat: Text.PlainText
                        font: Theme.monoFont(14, Font.DemiBold)
                        color: Theme.label
                    }
                    Text {
                        visible: modelData.fullDate !== ""
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: modelData.fullDate
                        font: Theme.font(7)
                        color: Theme.alpha(Theme.label, 0.25)
                        elide: Text.ElideRight
                    }
                    Text {
                        objectName: "metricLabel"
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: modelData.label
                        textFormat: Text.PlainText
                        font: Theme.font(8)
                        color: Theme.tertiaryLabel
                        elide: Text.ElideRight
                    }
                }
            }
        }
    }
}
