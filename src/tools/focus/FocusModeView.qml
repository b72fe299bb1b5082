import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Focus

// The focus screen: the timer card, the linked task, the ambient sound and
// the session figures, all on the one shared focus timer.
Item {
    id: root
    readonly property FocusModeViewModel viewModel: FocusTimer.model

    // Finished sessions are saved into the app's object store from now on.
    Component.onCompleted: viewModel.attachStore()

    Rectangle {
        anchors.fill: parent
        color: Theme.alpha(Theme.hvBackground, 0.6)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        HVSectionHeader {
            objectName: "header"
            Layout.fillWidth: true
            title: "Focus Mode"
            subtitle: FocusTimer.headerSubtitle(root.viewModel.timerState, root.viewModel.timeString)
        }
        ScrollView {
            id: scroll
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            ScrollBar.vertical.policy: ScrollBar.AsNeeded

            ColumnLayout {
                width: scroll.availableWidth
                spacing: 24

                Item { implicitHeight: 0 }

                FlowTimerView {
                    Layout.alignment: Qt.AlignHCenter
                    viewModel: root.viewModel
                }

                HVGlassCard {
                    objectName: "taskRow"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: Math.min(scroll.availableWidth - 48, 520)
                    cornerRadius: 12
                    shadowRadius: 8
                    implicitHeight: taskRow.implicitHeight + 24
                    RowLayout {
                        id: taskRow
                        anchors.fill: parent
                        anchors.margins: 12
                        spacing: 12
                        HVIcon { name: "link"; size: 14; color: Theme.hvPrimary }
                        Text {
                            objectName: "taskTitle"
                            Layout.fillWidth: true
                            text: root.viewModel.currentTaskTitle !== "" ? root.viewModel.currentTaskTitle
                                                                         : "No task linked"
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font: Theme.hvBody
                            color: root.viewModel.currentTaskTitle !== "" ? Theme.label : Theme.secondaryLabel
                        }
                        HVButton {
                            objectName: "unlinkButton"
                            visible: root.viewModel.currentTaskTitle !== ""
                            title: "Unlink"
                            variant: "ghost"
                            onClicked: root.viewModel.unlinkTask()
                        }
                    }
                }

                AmbientSoundView {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: Math.min(scroll.availableWidth - 48, 520)
                    viewModel: root.viewModel
                }

                HVGlassCard {
                    objectName: "statsCard"
                    Layout.alignment: Qt.AlignHCenter
                    cornerRadius: 12
                    shadowRadius: 8
                    implicitWidth: stats.implicitWidth + 32
                    implicitHeight: stats.implicitHeight + 32
                    RowLayout {
                        id: stats
                        anchors.centerIn: parent
                        spacing: 24
                        ColumnLayout {
                            spacing: 4
                            Text {
                                objectName: "sessionsFigure"
                                Layout.alignment: Qt.AlignHCenter
                                text: String(root.viewModel.sessionCount)
                                font: Theme.font(28, Font.Bold)
                                color: Theme.hvPrimary
                            }
                            Text {
                                Layout.alignment: Qt.AlignHCenter
                                text: "Sessions today"
                                font: Theme.hvCaption
                                color: Theme.secondaryLabel
                            }
                        }
                        Rectangle { implicitWidth: 1; implicitHeight: 40; color: Theme.overlay(0.12) }
                        ColumnLayout {
                            spacing: 4
                            Text {
                                objectName: "minutesFigure"
                                Layout.alignment: Qt.AlignHCenter
                                text: FocusTimer.focusMinutes(root.viewModel.sessionCount, root.viewModel.workDuration) + " min"
                                font: Theme.font(28, Font.Bold)
                                color: Theme.hvSuccess
                            }
                            Text {
                                Layout.alignment: Qt.AlignHCenter
                                text: "Focus time"
                                font: Theme.hvCaption
                                color: Theme.secondaryLabel
                            }
                        }
                    }
                }

                Item { implicitHeight: 0 }
            }
        }
    }
}
