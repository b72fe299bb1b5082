import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Google.Drive

// The Activity section: file changes and share events by day, narrowed to
// one person by the chips when more than one person appears.
Item {
    id: root
    property GoogleDriveActivityModel model: GoogleDriveActivityModel {}
    DriveTone { id: tone }
    objectName: "driveActivity"

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        Flickable {
            objectName: "actorChips"
            Layout.fillWidth: true
            visible: root.model.showChips
            implicitHeight: chips.implicitHeight + 16
            contentWidth: chips.implicitWidth + 32
            clip: true
            Row {
                id: chips
                x: 16
                y: 8
                spacing: 6
                Repeater {
                    model: [""].concat(root.model.actors)
                    delegate: Rectangle {
                        required property string modelData
                        readonly property bool selected: root.model.actorFilter === modelData
                        objectName: "chip_" + (modelData === "" ? "All" : modelData)
                        implicitWidth: chipText.implicitWidth + 20
                        implicitHeight: 22
                        radius: 11
                        color: selected ? Theme.alpha(Theme.hvPrimary, 0.12) : Theme.alpha(Theme.secondaryLabel, 0.08)
                        border.width: selected ? 1 : 0
                        border.color: Theme.alpha(Theme.hvPrimary, 0.3)
                        Text {
                            id: chipText
                            anchors.centerIn: parent
                            text: parent.modelData === "" ? "All" : parent.modelData
                            textFormat: Text.PlainText
                            font: Theme.font(11, parent.selected ? Font.DemiBold : Font.Normal)
                            color: parent.selected ? Theme.hvPrimary : Theme.secondaryLabel
                        }
                        TapHandler {
                            onTapped: parent.modelData === "" ? root.model.actorFilter = "" : root.model.toggleActor(parent.modelData)
                        }
                    }
                }
            }
        }
        HVDivider { Layout.fillWidth: true; visible: root.model.showChips; strength: 0.08 }

        HVEmptyState {
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: root.model.isEmpty
            iconName: "list.bullet.clipboard"
            title: "No Activity"
            subtitle: "Recent file changes and share events will appear here."
        }
        ListView {
            id: days
            objectName: "activityList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: !root.model.isEmpty
            clip: true
            model: root.model.groups
            ScrollBar.vertical: ScrollBar {}
            delegate: ColumnLayout {
                required property var modelData
                width: days.width
                spacing: 0
                Text {
                    Layout.leftMargin: 16
                    Layout.topMargin: 12
                    Layout.bottomMargin: 4
                    text: modelData.day
                    font: Theme.font(11, Font.DemiBold)
                    color: Theme.secondaryLabel
                }
                Repeater {
                    model: modelData.rows
                    delegate: ColumnLayout {
                        required property var modelData
                        Layout.fillWidth: true
                        spacing: 0
                        RowLayout {
                            Layout.fillWidth: true
                            Layout.leftMargin: 16
                            Layout.rightMargin: 16
                            Layout.topMargin: 6
                            Layout.bottomMargin: 6
                            spacing: 12
                            Rectangle {
                                Layout.alignment: Qt.AlignTop
                                implicitWidth: 28
                                implicitHeight: 28
                                radius: 14
                                color: Theme.alpha(tone.color(modelData.actionColor), 0.15)
                                HVIcon { anchors.centerIn: parent; name: modelData.actionIcon; size: 12; color: tone.color(modelData.actionColor) }
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                RowLayout {
                                    Layout.fillWidth: true
                                    spacing: 4
                                    Text { text: modelData.actor; textFormat: Text.PlainText; font: Theme.font(12, Font.DemiBold); color: Theme.label }
                                    Text {
                                        Layout.fillWidth: true
                                        text: modelData.sentence
                                        textFormat: Text.PlainText
                                        elide: Text.ElideRight
                                        font: Theme.font(12)
                                        color: Theme.secondaryLabel
                                    }
                                }
                                RowLayout {
                                    spacing: 4
                                    HVIcon { name: modelData.targetIcon; size: 10; color: tone.color(modelData.targetColor) }
                                    Text { text: modelData.target; textFormat: Text.PlainText; font: Theme.font(11); color: Theme.label }
                                }
                                Text { text: modelData.when; font: Theme.font(10); color: Theme.tertiaryLabel }
                            }
                        }
                        HVDivider { Layout.fillWidth: true; Layout.leftMargin: 60; visible: !modelData.last; strength: 0.05 }
                    }
                }
            }
        }
    }
}
