import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Agents

// Agent-to-agent: discover external agents by URL, pick one, send it a task,
// and see the tasks sent. A new view model each time the screen is shown.
Item {
    id: root
    property A2AViewModel viewModel: A2AViewModel {}

    Component.onCompleted: viewModel.startLoadAgents()

    component CardHeading: RowLayout {
        property string text
        property string symbol
        spacing: 6
        HVIcon { name: parent.symbol; size: Theme.hvHeadline.pixelSize; color: Theme.hvPrimary }
        Text {
            text: parent.text
            textFormat: Text.PlainText
            font: Theme.font(Theme.hvHeadline.pixelSize, Font.DemiBold)
            color: Theme.hvPrimary
        }
    }
    component SectionCard: HVGlassCard {
        default property alias cardContent: cardColumn.data
        cornerRadius: 10
        shadowRadius: 8
        Layout.fillWidth: true
        implicitHeight: cardColumn.implicitHeight + 32
        ColumnLayout {
            id: cardColumn
            anchors.fill: parent
            anchors.margins: 16
            spacing: 12
        }
    }
    component ResultText: Text {
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Theme.hvCaption
        color: root.viewModel.isErrorText(text) ? Theme.hvDanger : Theme.hvSuccess
    }
    component FieldBackground: Rectangle {
        radius: 8
        color: Theme.alpha(Theme.label, 0.05)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        HVSectionHeader {
            Layout.fillWidth: true
            title: "Agent-to-Agent"
            subtitle: "Discover and interact with external agents"
        }
        HVDivider { Layout.fillWidth: true }

        Flickable {
            id: scroller
            objectName: "a2aScroll"
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: cards.implicitHeight + 32
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

            ColumnLayout {
                id: cards
                x: 16
                y: 16
                width: scroller.width - 32
                spacing: 24

                // Discover.
                SectionCard {
                    objectName: "discoverCard"
                    CardHeading { text: "Discover Agent"; symbol: "magnifyingglass" }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 8
                        TextField {
                            objectName: "discoverField"
                            Layout.fillWidth: true
                            padding: 8
                            font: Theme.hvBody
                            color: Theme.label
                            placeholderText: "Agent URL (e.g. https://agent.example.com)"
                            placeholderTextColor: Theme.tertiaryLabel
                            text: root.viewModel.discoverURL
                            onTextEdited: root.viewModel.discoverURL = text
                            background: FieldBackground {}
                        }
                        HVSpinner { objectName: "discoverSpinner"; visible: root.viewModel.isDiscovering }
                        HVButton {
                            objectName: "discoverButton"
                            visible: !root.viewModel.isDiscovering
                            title: "Discover"
                            enabled: root.viewModel.discoverURL.length > 0
                            onActivated: root.viewModel.startDiscover()
                        }
                    }
                    ResultText {
                        objectName: "discoverResult"
                        Layout.fillWidth: true
                        visible: root.viewModel.hasDiscoverResult
                        text: root.viewModel.discoverResult
                    }
                }

                // External agents.
                SectionCard {
                    objectName: "agentsCard"
                    RowLayout {
                        Layout.fillWidth: true
                        CardHeading { text: "External Agents"; symbol: "person.2.wave.2" }
                        Item { Layout.fillWidth: true }
                        HVSpinner { objectName: "agentsSpinner"; visible: root.viewModel.isLoadingAgents }
                    }
                    Text {
                        objectName: "noAgents"
                        visible: root.viewModel.agentCount === 0
                        text: "No external agents discovered yet."
                        textFormat: Text.PlainText
                        font: Theme.hvCaption
                        color: Theme.secondaryLabel
                    }
                    Repeater {
                        model: root.viewModel.agentsModel
                        delegate: HVGlassCard {
                            id: agentRow
                            required property int index
                            required property string agentId
                            required property string displayName
                            required property string url
                            required property bool hasUrl
                            required property var capabilities
                            objectName: "agentRow_" + index
                            Layout.fillWidth: true
                            cornerRadius: 8
                            shadowRadius: 8
                            implicitHeight: agentLine.implicitHeight + 16
                            RowLayout {
                                id: agentLine
                                anchors.fill: parent
                                anchors.margins: 8
                                spacing: 12
                                HVIcon { name: "person.crop.circle"; size: 20; color: Theme.alpha(Theme.hvPrimary, 0.7) }
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 2
                                    Text {
                                        Layout.fillWidth: true
                                        text: agentRow.displayName
                                        textFormat: Text.PlainText
                                        elide: Text.ElideRight
                                        font: Theme.font(Theme.hvSubheadline.pixelSize, Font.Medium)
                                        color: Theme.label
                                    }
                                    Text {
                                        objectName: "agentUrl"
                                        Layout.fillWidth: true
                                        visible: agentRow.hasUrl
                                        text: agentRow.url
                                        textFormat: Text.PlainText
                                        elide: Text.ElideRight
                                        maximumLineCount: 1
                                        font: Theme.monoFont(10)
                                        color: Theme.tertiaryLabel
                                    }
                                }
                                RowLayout {
                                    objectName: "capabilities"
                                    visible: agentRow.capabilities.length > 0
                                    spacing: 4
                                    Repeater {
                                        model: agentRow.capabilities
                                        delegate: Rectangle {
                                            required property string modelData
                                            implicitWidth: chip.implicitWidth + 10
                                            implicitHeight: chip.implicitHeight + 4
                                            radius: height / 2
                                            color: Theme.alpha(Theme.secondaryLabel, 0.1)
                                            Text {
                                                id: chip
                                                anchors.centerIn: parent
                                                text: parent.modelData
                                                textFormat: Text.PlainText
                                                font: Theme.font(9)
                                                color: Theme.secondaryLabel
                                            }
                                        }
                                    }
                                }
                                AgentTextButton {
                                    objectName: "sendTaskButton"
                                    title: "Send Task"
                                    symbol: "paperplane"
                                    tint: Theme.hvPrimary
                                    onActivated: root.viewModel.selectAgentAt(agentRow.index)
                                }
                            }
                        }
                    }
                }

                // Send task.
                SectionCard {
                    objectName: "sendCard"
                    CardHeading { text: "Send Task"; symbol: "paperplane.fill" }
                    RowLayout {
                        objectName: "targetRow"
                        Layout.fillWidth: true
                        visible: root.viewModel.hasSelectedAgent
                        Text { text: "To:"; textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.secondaryLabel }
                        Text {
                            objectName: "targetName"
                            text: root.viewModel.selectedAgentName
                            textFormat: Text.PlainText
                            font: Theme.font(Theme.hvSubheadline.pixelSize, Font.Medium)
                            color: Theme.label
                        }
                        Text {
                            objectName: "targetUrl"
                            Layout.fillWidth: true
                            visible: root.viewModel.selectedAgentUrl !== ""
                            text: root.viewModel.selectedAgentUrl
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: Theme.font(10)
                            color: Theme.tertiaryLabel
                        }
                        Item { Layout.fillWidth: true; visible: root.viewModel.selectedAgentUrl === "" }
                        HVIconButton {
                            objectName: "clearTarget"
                            symbol: "xmark.circle"
                            symbolColor: Theme.secondaryLabel
                            toolTip: "Clear"
                            onActivated: root.viewModel.clearSelectedAgent()
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        visible: !root.viewModel.hasSelectedAgent
                        spacing: 8
                        Text {
                            text: "Select an external agent above, or pick from the list:"
                            textFormat: Text.PlainText
                            font: Theme.hvCaption
                            color: Theme.secondaryLabel
                        }
                        HVPopupChoice {
                            objectName: "targetPicker"
                            visible: root.viewModel.agentCount > 0
                            Layout.preferredWidth: 260
                            Accessible.name: "Target Agent"
                            model: root.viewModel.pickerTitles
                            currentIndex: root.viewModel.pickerIndex
                            onActivated: function(choice) { root.viewModel.selectPickerChoice(choice) }
                        }
                    }
                    ScrollView {
                        Layout.fillWidth: true
                        Layout.minimumHeight: 60
                        Layout.preferredHeight: Math.min(120, Math.max(60, messageField.implicitHeight))
                        background: FieldBackground {}
                        TextArea {
                            id: messageField
                            objectName: "taskMessageField"
                            padding: 8
                            wrapMode: TextEdit.Wrap
                            font: Theme.hvBody
                            color: Theme.label
                            background: null
                            text: root.viewModel.taskMessage
                            onTextChanged: if (text !== root.viewModel.taskMessage) root.viewModel.taskMessage = text
                        }
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        ResultText {
                            objectName: "sendResult"
                            Layout.fillWidth: true
                            visible: root.viewModel.hasSendResult
                            text: root.viewModel.sendResult
                        }
                        Item { Layout.fillWidth: true; visible: !root.viewModel.hasSendResult }
                        HVSpinner { objectName: "sendSpinner"; visible: root.viewModel.isSending }
                        HVButton {
                            objectName: "sendButton"
                            visible: !root.viewModel.isSending
                            title: "Send"
                            enabled: root.viewModel.hasSelectedAgent && root.viewModel.taskMessage.length > 0
                            onActivated: root.viewModel.startSendTask()
                        }
                    }
                }

                // Task history.
                SectionCard {
                    objectName: "historyCard"
                    CardHeading { text: "Task History"; symbol: "clock.arrow.circlepath" }
                    Text {
                        objectName: "noTasks"
                        visible: root.viewModel.historyCount === 0
                        text: "No tasks sent yet."
                        textFormat: Text.PlainText
                        font: Theme.hvCaption
                        color: Theme.secondaryLabel
                    }
                    Repeater {
                        model: root.viewModel.historyModel
                        delegate: HVGlassCard {
                            id: taskRow
                            required property int index
                            required property string taskId
                            required property string statusText
                            required property string result
                            required property bool hasResult
                            required property string symbol
                            required property string tone
                            objectName: "taskRow_" + index
                            Layout.fillWidth: true
                            cornerRadius: 8
                            shadowRadius: 8
                            implicitHeight: taskLine.implicitHeight + 16
                            RowLayout {
                                id: taskLine
                                anchors.fill: parent
                                anchors.margins: 8
                                spacing: 12
                                HVIcon {
                                    objectName: "taskSymbol"
                                    name: taskRow.symbol
                                    size: 14
                                    color: taskRow.tone === "secondary" ? Theme.secondaryLabel : Theme[taskRow.tone]
                                }
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 2
                                    Text {
                                        text: taskRow.taskId
                                        textFormat: Text.PlainText
                                        font: Theme.monoFont(10)
                                        color: Theme.secondaryLabel
                                    }
                                    Text {
                                        Layout.fillWidth: true
                                        visible: taskRow.hasResult
                                        text: taskRow.result
                                        textFormat: Text.PlainText
                                        wrapMode: Text.Wrap
                                        maximumLineCount: 2
                                        elide: Text.ElideRight
                                        font: Theme.hvCaption
                                        color: Theme.secondaryLabel
                                    }
                                }
                                Text {
                                    objectName: "taskStatus"
                                    text: taskRow.statusText
                                    textFormat: Text.PlainText
                                    font: Theme.hvCaption
                                    color: Theme.secondaryLabel
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
