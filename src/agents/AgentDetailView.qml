import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Agents

// One engine agent: a top bar with back, stop, clone and delete, a bar of
// five tabs and the active tab's page.
Item {
    id: root
    // The agent as the engine's JSON object, and the list to reload after a
    // clone or delete (the host's copy of its list, else one of its own).
    property var agent: ({})
    property AgentsViewModel agentsViewModel: AgentsViewModel {}
    property AgentDetailViewModel viewModel: AgentDetailViewModel {
        agentJson: root.agent
        viewModel: root.agentsViewModel
    }
    signal back()

    Connections {
        target: root.viewModel
        function onBackRequested() { root.back() }
        function onShowDeleteConfirmChanged() {
            if (root.viewModel.showDeleteConfirm)
                deleteDialog.open()
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // Top bar.
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: topBar.implicitHeight + 16
            color: Theme.ultraThinMaterial
            RowLayout {
                id: topBar
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 12
                anchors.topMargin: 8
                anchors.bottomMargin: 8
                spacing: 8

                AgentTextButton {
                    objectName: "backButton"
                    title: "Agents"
                    symbol: "chevron.left"
                    tint: Theme.hvPrimary
                    titleFont: Theme.font(Theme.hvSubheadline.pixelSize, Font.Medium)
                    onActivated: root.viewModel.back()
                }
                Item { Layout.fillWidth: true }
                HVSpinner { objectName: "stopSpinner"; visible: root.viewModel.isStopping }
                AgentTextButton {
                    objectName: "stopButton"
                    visible: !root.viewModel.isStopping
                    title: "Stop"
                    symbol: "stop.circle"
                    tint: Theme.hvDanger
                    help: "Stop this agent run"
                    onActivated: root.viewModel.startStop()
                }
                HVSpinner { objectName: "cloneSpinner"; visible: root.viewModel.isCloning }
                AgentTextButton {
                    objectName: "cloneButton"
                    visible: !root.viewModel.isCloning
                    title: "Clone"
                    symbol: "doc.on.doc"
                    tint: Theme.secondaryLabel
                    help: "Clone this agent"
                    onActivated: root.viewModel.startClone()
                }
                HVSpinner { objectName: "deleteSpinner"; visible: root.viewModel.isDeleting }
                AgentTextButton {
                    objectName: "deleteButton"
                    visible: !root.viewModel.isDeleting
                    title: "Delete"
                    symbol: "trash"
                    tint: Theme.hvDanger
                    help: "Delete this agent"
                    onActivated: root.viewModel.requestDelete()
                }
                Text {
                    objectName: "actionMessage"
                    visible: opacity > 0
                    opacity: root.viewModel.hasActionMessage ? 1 : 0
                    Behavior on opacity { NumberAnimation { duration: Theme.quickDuration } }
                    text: root.viewModel.actionMessage
                    textFormat: Text.PlainText
                    font: Theme.hvCaption
                    color: Theme.secondaryLabel
                }
            }
        }
        HVDivider { Layout.fillWidth: true }

        // Tab bar.
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: tabRow.implicitHeight + 8
            color: Theme.ultraThinMaterial
            Flickable {
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 12
                contentWidth: tabRow.implicitWidth
                flickableDirection: Flickable.HorizontalFlick
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                Row {
                    id: tabRow
                    y: 4
                    spacing: 4
                    Repeater {
                        model: root.viewModel.tabs
                        delegate: AbstractButton {
                            id: tabButton
                            required property var modelData
                            readonly property bool active: root.viewModel.activeTab === modelData.raw
                            objectName: "tab_" + modelData.raw
                            hoverEnabled: true
                            leftPadding: 10
                            rightPadding: 10
                            topPadding: 6
                            bottomPadding: 6
                            Accessible.name: modelData.title
                            onClicked: root.viewModel.activeTab = modelData.raw
                            background: Rectangle {
                                radius: 8
                                color: tabButton.active ? Theme.alpha(Theme.hvPrimary, 0.15) : "transparent"
                                Behavior on color { ColorAnimation { duration: 150; easing.type: Easing.InOutQuad } }
                            }
                            contentItem: RowLayout {
                                spacing: 5
                                HVIcon {
                                    name: tabButton.modelData.symbol
                                    size: 11
                                    color: tabButton.active ? Theme.hvPrimary : Theme.secondaryLabel
                                }
                                Text {
                                    text: tabButton.modelData.title
                                    textFormat: Text.PlainText
                                    font: Theme.font(Theme.hvCaption.pixelSize, tabButton.active ? Font.DemiBold : Font.Normal)
                                    color: tabButton.active ? Theme.hvPrimary : Theme.secondaryLabel
                                }
                            }
                        }
                    }
                }
            }
        }
        HVDivider { Layout.fillWidth: true }

        // The active tab's page, made anew each time its tab is chosen.
        Loader {
            id: page
            objectName: "tabContent"
            Layout.fillWidth: true
            Layout.fillHeight: true
            sourceComponent: {
                switch (root.viewModel.activeTab) {
                case "memory": return memoryPage
                case "files": return filesPage
                case "sessions": return sessionsPage
                case "config": return configPage
                default: return overviewPage
                }
            }
        }
    }

    Component {
        id: memoryPage
        AgentMemoryView { objectName: "memoryPage"; agentId: root.agent ? root.agent.id : "" }
    }
    Component {
        id: filesPage
        AgentFilesView { objectName: "filesPage"; agentId: root.agent ? root.agent.id : "" }
    }
    Component {
        id: configPage
        AgentConfigEditorView { objectName: "configPage"; agentId: root.viewModel.agentId }
    }
    Component {
        id: sessionsPage
        AgentSessionsView { objectName: "sessionsPage"; agentId: root.viewModel.agentId }
    }
    Component {
        id: overviewPage
        Flickable {
            objectName: "overviewPage"
            contentHeight: overview.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

            ColumnLayout {
                id: overview
                width: parent.width
                spacing: 0

                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.margins: 16
                    spacing: 12

                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 16
                        AgentPicture {
                            objectName: "agentPicture"
                            Layout.alignment: Qt.AlignTop
                            size: 72
                            glyphSize: 36
                            url: root.viewModel.avatarUrl
                            emoji: root.viewModel.emoji
                        }
                        ColumnLayout {
                            Layout.alignment: Qt.AlignTop
                            Layout.fillWidth: true
                            spacing: 4
                            Text {
                                objectName: "agentName"
                                Layout.fillWidth: true
                                text: root.viewModel.displayName
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font: Theme.font(Theme.hvTitle.pixelSize, Font.Bold)
                                color: Theme.label
                            }
                            RowLayout {
                                spacing: 4
                                Text {
                                    objectName: "agentId"
                                    text: root.viewModel.agentId
                                    textFormat: Text.PlainText
                                    font: Theme.monoFont(Theme.hvCaption.pixelSize)
                                    color: Theme.secondaryLabel
                                }
                                HVIconButton {
                                    objectName: "copyIdButton"
                                    implicitWidth: 18
                                    implicitHeight: 18
                                    symbol: "doc.on.doc"
                                    symbolSize: Theme.hvCaption.pixelSize
                                    symbolColor: Theme.tertiaryLabel
                                    toolTip: "Copy agent ID"
                                    onActivated: root.viewModel.copyAgentId()
                                }
                            }
                            RowLayout {
                                objectName: "agentModel"
                                visible: root.viewModel.model !== ""
                                spacing: 4
                                HVIcon { name: "cpu"; size: Theme.hvCaption.pixelSize; color: Theme.secondaryLabel }
                                Text {
                                    text: root.viewModel.model
                                    textFormat: Text.PlainText
                                    font: Theme.hvCaption
                                    color: Theme.secondaryLabel
                                }
                            }
                        }
                    }
                    Text {
                        objectName: "agentDescription"
                        Layout.fillWidth: true
                        visible: root.viewModel.agentDescription !== ""
                        text: root.viewModel.agentDescription
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Theme.hvBody
                        color: Theme.secondaryLabel
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 4
                        HVIcon { name: "folder"; size: Theme.hvCaption.pixelSize; color: Theme.secondaryLabel }
                        Text {
                            objectName: "workspacePath"
                            Layout.fillWidth: true
                            Layout.maximumWidth: implicitWidth
                            text: root.viewModel.workspacePath
                            textFormat: Text.PlainText
                            elide: Text.ElideMiddle
                            maximumLineCount: 1
                            font: Theme.monoFont(Theme.hvCaption.pixelSize)
                            color: Theme.secondaryLabel
                        }
                        HVIconButton {
                            objectName: "copyPathButton"
                            implicitWidth: 18
                            implicitHeight: 18
                            symbol: "doc.on.doc"
                            symbolSize: Theme.hvCaption.pixelSize
                            symbolColor: Theme.tertiaryLabel
                            toolTip: "Copy path"
                            onActivated: root.viewModel.copyWorkspacePath()
                        }
                        HVIconButton {
                            objectName: "revealButton"
                            implicitWidth: 18
                            implicitHeight: 18
                            symbol: "arrow.up.forward.square"
                            symbolSize: Theme.hvCaption.pixelSize
                            symbolColor: Theme.tertiaryLabel
                            toolTip: "Reveal in File Manager"
                            onActivated: root.viewModel.revealWorkspace()
                        }
                        Item { Layout.fillWidth: true }
                    }
                }
                HVDivider { Layout.fillWidth: true }
                WorkspaceFileManagerView {
                    objectName: "workspaceFiles"
                    Layout.fillWidth: true
                    workspaceUrl: root.viewModel.workspaceUrl
                }
            }
        }
    }

    HVConfirmDialog {
        id: deleteDialog
        objectName: "deleteDialog"
        title: "Delete Agent"
        message: root.viewModel.deleteMessage
        confirmTitle: "Delete"
        busy: root.viewModel.isDeleting
        onConfirmed: root.viewModel.startDelete()
        onClosed: root.viewModel.showDeleteConfirm = false
    }
}
