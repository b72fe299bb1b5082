import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.ClaudePanel

// One session of a project: the header from its summary, then its subagents
// and conversation as read from the log. The read starts when the view is
// made and stops when it goes away.
Rectangle {
    id: root
    property ClaudePanelService service: null
    property string folderName: ""
    property string sessionId: ""
    readonly property alias detail: detail
    signal closeRequested()

    function paletteColor(name) {
        switch (name) {
        case "hvPrimary": return Theme.hvPrimary
        case "hvSecondary": return Theme.hvSecondary
        case "hvWarning": return Theme.hvWarning
        default: return Theme.hvDanger
        }
    }

    implicitWidth: 720
    implicitHeight: 560
    color: Theme.sheetBackground

    ClaudeSessionDetailModel {
        id: detail
        service: root.service
        folderName: root.folderName
        sessionId: root.sessionId
        Component.onCompleted: load()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            spacing: 12
            ColumnLayout {
                spacing: 4
                Layout.fillWidth: true
                Text {
                    objectName: "sessionTitle"
                    Layout.fillWidth: true
                    text: detail.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Theme.font(15, Font.DemiBold)
                    color: Theme.label
                }
                RowLayout {
                    spacing: 10
                    RowLayout {
                        visible: detail.branch !== ""
                        spacing: 3
                        HVIcon { name: "arrow.triangle.branch"; size: 10; color: Theme.secondaryLabel }
                        Text { text: detail.branch; textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.secondaryLabel }
                    }
                    Text {
                        visible: text !== ""
                        text: detail.startText
                        font: Theme.hvCaption
                        color: Theme.tertiaryLabel
                    }
                    Text {
                        visible: text !== ""
                        text: detail.versionText
                        textFormat: Text.PlainText
                        font: Theme.monoFont(10)
                        color: Theme.alpha(Theme.label, 0.3)
                    }
                }
            }
            ColumnLayout {
                spacing: 2
                Text {
                    objectName: "messageCount"
                    Layout.alignment: Qt.AlignRight
                    text: detail.messagesText
                    font: Theme.hvCaption
                    color: Theme.secondaryLabel
                }
                Text {
                    objectName: "tokenTotal"
                    Layout.alignment: Qt.AlignRight
                    text: detail.tokensText
                    font: Theme.monoFont(11)
                    color: Theme.tertiaryLabel
                }
            }
            HVIconButton {
                objectName: "closeButton"
                symbol: "xmark.circle.fill"
                symbolSize: 16
                symbolColor: Theme.secondaryLabel
                toolTip: "Close"
                onActivated: root.closeRequested()
            }
        }
        HVDivider { Layout.fillWidth: true }

        HVLoadingState {
            objectName: "loading"
            visible: detail.isLoading
            rows: 4
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
        HVEmptyState {
            objectName: "unableToLoad"
            visible: !detail.isLoading && !detail.hasDetail
            Layout.fillWidth: true
            Layout.fillHeight: true
            iconName: "doc.text"
            title: "Unable to Load"
            subtitle: "Session data could not be parsed"
        }
        ScrollView {
            id: scroll
            objectName: "conversation"
            visible: !detail.isLoading && detail.hasDetail
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            ScrollBar.vertical.policy: ScrollBar.AlwaysOn

            ColumnLayout {
                width: scroll.availableWidth - 32
                x: 16
                spacing: 16

                Item { Layout.preferredHeight: 0 }

                HVGlassCard {
                    objectName: "subagentsCard"
                    visible: detail.agents.length > 0
                    Layout.fillWidth: true
                    implicitHeight: agentsColumn.implicitHeight + 28
                    ColumnLayout {
                        id: agentsColumn
                        anchors.fill: parent
                        anchors.margins: 14
                        spacing: 10
                        Text {
                            text: "Subagents (" + detail.agents.length + ")"
                            font: Theme.font(13, Font.DemiBold)
                            color: Theme.label
                        }
                        FlowLayout {
                            Layout.fillWidth: true
                            Layout.preferredHeight: implicitHeight
                            spacing: 6
                            Repeater {
                                model: detail.agents
                                Rectangle {
                                    required property var modelData
                                    implicitWidth: chipRow.implicitWidth + 16
                                    implicitHeight: chipRow.implicitHeight + 8
                                    radius: height / 2
                                    color: Theme.alpha(Theme.hvPrimary, 0.12)
                                    RowLayout {
                                        id: chipRow
                                        anchors.centerIn: parent
                                        spacing: 5
                                        Text {
                                            text: modelData.agentType
                                            textFormat: Text.PlainText
                                            font: Theme.monoFont(11, Font.DemiBold)
                                            color: Theme.hvPrimary
                                        }
                                        Text {
                                            visible: modelData.description !== ""
                                            Layout.maximumWidth: 260
                                            text: modelData.description
                                            textFormat: Text.PlainText
                                            elide: Text.ElideRight
                                            font: Theme.hvCaption
                                            color: Theme.hvPrimary
                                        }
                                    }
                                }
                            }
                        }
                    }
                }

                HVGlassCard {
                    Layout.fillWidth: true
                    Layout.bottomMargin: 16
                    implicitHeight: messagesColumn.implicitHeight + 28
                    ColumnLayout {
                        id: messagesColumn
                        anchors.fill: parent
                        anchors.margins: 14
                        spacing: 0
                        Text {
                            Layout.bottomMargin: 8
                            text: "Conversation"
                            font: Theme.font(13, Font.DemiBold)
                            color: Theme.label
                        }
                        Repeater {
                            objectName: "messageRows"
                            model: detail.messages
                            Item {
                                id: messageRow
                                required property var modelData
                                readonly property color tint: root.paletteColor(modelData.color)
                                Layout.fillWidth: true
                                implicitHeight: rowLayout.implicitHeight + 12
                                RowLayout {
                                    id: rowLayout
                                    anchors.left: parent.left
                                    anchors.right: parent.right
                                    anchors.top: parent.top
                                    anchors.topMargin: 6
                                    spacing: 8
                                    Item {
                                        Layout.alignment: Qt.AlignTop
                                        Layout.preferredWidth: 24
                                        Layout.preferredHeight: 24
                                        HVIcon { anchors.centerIn: parent; name: messageRow.modelData.symbol; size: 13; color: messageRow.tint }
                                    }
                                    ColumnLayout {
                                        Layout.fillWidth: true
                                        spacing: 3
                                        RowLayout {
                                            Layout.fillWidth: true
                                            spacing: 6
                                            Text { text: messageRow.modelData.label; font: Theme.font(12, Font.DemiBold); color: messageRow.tint }
                                            Text {
                                                visible: text !== ""
                                                text: messageRow.modelData.toolName
                                                textFormat: Text.PlainText
                                                font: Theme.monoFont(10)
                                                color: Theme.secondaryLabel
                                            }
                                            Item { Layout.fillWidth: true }
                                            Text {
                                                visible: text !== ""
                                                text: messageRow.modelData.timeText
                                                font: Theme.monoFont(10)
                                                color: Theme.alpha(Theme.label, 0.3)
                                            }
                                        }
                                        TextEdit {
                                            objectName: "messageText"
                                            visible: messageRow.modelData.text !== ""
                                            Layout.fillWidth: true
                                            Layout.maximumHeight: messageRow.modelData.lineLimit * fontMetrics.lineSpacing + 2
                                            clip: true
                                            readOnly: true
                                            selectByMouse: true
                                            wrapMode: TextEdit.Wrap
                                            textFormat: TextEdit.PlainText
                                            text: messageRow.modelData.text
                                            font: Theme.hvBody
                                            color: Theme.label
                                            FontMetrics { id: fontMetrics; font: Theme.hvBody }
                                            // Marks text cut at the line limit.
                                            Rectangle {
                                                objectName: "moreMark"
                                                visible: parent.contentHeight > parent.height + 1
                                                anchors.right: parent.right
                                                anchors.bottom: parent.bottom
                                                width: more.implicitWidth + 6
                                                height: fontMetrics.lineSpacing
                                                color: Theme.regularMaterial
                                                Text { id: more; anchors.right: parent.right; text: "…"; font: Theme.hvBody; color: Theme.secondaryLabel }
                                            }
                                        }
                                        Text {
                                            visible: text !== ""
                                            text: messageRow.modelData.tokensLine
                                            font: Theme.monoFont(10)
                                            color: Theme.alpha(Theme.label, 0.3)
                                        }
                                    }
                                }
                                Rectangle {
                                    anchors.bottom: parent.bottom
                                    width: parent.width
                                    height: 0.5
                                    color: Theme.hairline
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
