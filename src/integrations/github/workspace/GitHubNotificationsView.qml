import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.GitHub.Workspace

// The Notifications tab: unread notifications grouped by repository, each
// marked read on its own or all at once.
Item {
    id: root
    required property GitHubNotificationsModel model

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        HVSectionHeader {
            objectName: "notificationsHeader"
            Layout.fillWidth: true
            title: "Notifications"
            subtitle: root.model.count > 0 ? root.model.count + " unread" : ""
            trailingTitle: root.model.count > 0 ? "Mark all read" : ""
            trailingAction: root.model.count > 0 ? function() { root.model.markAllRead() } : null
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            HVLoadingState {
                visible: root.model.isLoading
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.margins: 16
                rows: 4
            }
            HVEmptyState {
                objectName: "emptyState"
                visible: !root.model.isLoading && root.model.count === 0
                anchors.centerIn: parent
                iconName: "bell.slash"
                title: "No unread notifications"
            }
            Flickable {
                visible: !root.model.isLoading && root.model.count > 0
                anchors.fill: parent
                clip: true
                contentHeight: groups.implicitHeight + 8
                boundsBehavior: Flickable.StopAtBounds
                Column {
                    id: groups
                    width: parent.width
                    Repeater {
                        model: root.model.groups
                        Column {
                            id: group
                            required property var modelData
                            width: groups.width
                            Text {
                                objectName: "groupHeader"
                                leftPadding: 16
                                topPadding: 8
                                bottomPadding: 4
                                text: group.modelData.repo
                                textFormat: Text.PlainText
                                font: Theme.hvCaption
                                color: Theme.secondaryLabel
                            }
                            Repeater {
                                model: group.modelData.rows
                                Item {
                                    id: row
                                    required property var modelData
                                    objectName: "notificationRow"
                                    width: groups.width
                                    implicitHeight: rowLayout.implicitHeight + 28
                                    HVGlassCard {
                                        anchors.fill: parent
                                        anchors.leftMargin: 16
                                        anchors.rightMargin: 16
                                        anchors.topMargin: 2
                                        anchors.bottomMargin: 2
                                        cornerRadius: 8
                                    }
                                    RowLayout {
                                        id: rowLayout
                                        x: 28
                                        width: parent.width - 56
                                        anchors.verticalCenter: parent.verticalCenter
                                        spacing: 12
                                        HVIcon { Layout.preferredWidth: 16; name: row.modelData.symbol; size: 14; color: Theme.hvPrimary }
                                        ColumnLayout {
                                            Layout.fillWidth: true
                                            spacing: 2
                                            Text {
                                                Layout.fillWidth: true
                                                text: row.modelData.title
                                                textFormat: Text.PlainText
                                                wrapMode: Text.Wrap
                                                elide: Text.ElideRight
                                                maximumLineCount: 2
                                                font: Theme.hvBody
                                                color: Theme.label
                                            }
                                            Row {
                                                spacing: 4
                                                Text { text: row.modelData.type; textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.secondaryLabel }
                                                Text { text: "·"; font: Theme.hvCaption; color: Theme.secondaryLabel }
                                                HVTimestamp { date: row.modelData.updatedAt; style: "relative" }
                                            }
                                        }
                                        AbstractButton {
                                            id: mark
                                            objectName: "markRead"
                                            enabled: !row.modelData.isMarking
                                            hoverEnabled: true
                                            onClicked: root.model.markRead(row.modelData.id)
                                            contentItem: HVIcon {
                                                name: row.modelData.isMarking ? "checkmark" : "circle"
                                                size: 14
                                                color: row.modelData.isMarking ? Theme.hvSuccess : Theme.secondaryLabel
                                            }
                                            HVToolTip { visible: mark.hovered; text: "Mark as read" }
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
