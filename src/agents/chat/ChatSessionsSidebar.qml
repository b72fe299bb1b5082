import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Agents

// The selected agent's saved chats, with a button for a new one.
Item {
    id: root
    property ChatViewModel vm

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            Layout.topMargin: 8
            Layout.bottomMargin: 8
            Text {
                text: "Chats"
                textFormat: Text.PlainText
                font: Theme.font(Theme.hvHeadline.pixelSize, Font.DemiBold)
                color: Theme.label
            }
            Item { Layout.fillWidth: true }
            HVIconButton {
                objectName: "newSessionButton"
                symbol: "square.and.pencil"
                symbolSize: 14
                symbolColor: Theme.hvPrimary
                toolTip: "New Session"
                onActivated: root.vm.newSession()
            }
        }
        HVDivider {
            Layout.fillWidth: true
            strength: 0.2
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ColumnLayout {
                objectName: "noSessions"
                anchors.centerIn: parent
                spacing: 8
                visible: root.vm.sessions.length === 0 && !root.vm.isLoading
                HVIcon {
                    Layout.alignment: Qt.AlignHCenter
                    name: "bubble.left"
                    size: 24
                    color: Theme.tertiaryLabel
                }
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: "No sessions"
                    textFormat: Text.PlainText
                    font: Theme.hvCaption
                    color: Theme.secondaryLabel
                }
            }

            ListView {
                id: list
                objectName: "sessionList"
                anchors.fill: parent
                anchors.topMargin: 4
                clip: true
                visible: !noSessionsShown
                readonly property bool noSessionsShown: root.vm.sessions.length === 0 && !root.vm.isLoading
                model: root.vm.sessions
                delegate: ItemDelegate {
                    id: row
                    required property var modelData
                    readonly property bool selected: modelData.id === root.vm.selectedSessionId
                    width: ListView.view.width
                    leftPadding: 8
                    rightPadding: 8
                    topPadding: 4
                    bottomPadding: 4
                    objectName: "sessionRow_" + modelData.id
                    background: Rectangle {
                        radius: 6
                        anchors.fill: parent
                        anchors.leftMargin: 6
                        anchors.rightMargin: 6
                        color: row.selected ? Theme.alpha(Theme.hvPrimary, 0.16)
                                            : row.hovered ? Theme.overlay(0.05) : "transparent"
                    }
                    contentItem: RowLayout {
                        spacing: 6
                        Rectangle {
                            Layout.alignment: Qt.AlignVCenter
                            Layout.leftMargin: 6
                            width: 7
                            height: 7
                            radius: 3.5
                            // Inactive rows keep the space so titles line up.
                            color: row.modelData.isActive ? Theme.hvPrimary : "transparent"
                        }
                        Text {
                            Layout.fillWidth: true
                            text: row.modelData.title
                            textFormat: Text.PlainText
                            font: Theme.hvBody
                            color: row.selected ? Theme.label : Theme.secondaryLabel
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                        }
                    }
                    onClicked: root.vm.selectSession(modelData.id)
                    TapHandler {
                        acceptedButtons: Qt.RightButton
                        onTapped: menu.popup()
                    }
                    HVMenu {
                        id: menu
                        Action {
                            text: "Delete Session"
                            onTriggered: root.vm.removeSession(row.modelData.id)
                        }
                    }
                }
            }
        }
    }
}
