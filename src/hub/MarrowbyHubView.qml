import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Hub

// The agent hub: its own grouped sidebar and the screen of the selected
// section, built anew each time a section is selected.
Rectangle {
    id: root
    property var appState
    property alias viewModel: hub

    color: Theme.ultraThinMaterial

    MarrowbyHubViewModel { id: hub }

    SplitView {
        anchors.fill: parent
        orientation: Qt.Horizontal
        handle: Rectangle {
            implicitWidth: 1
            color: Theme.alpha(Theme.separator, 0.15)
        }

        Rectangle {
            SplitView.minimumWidth: 170
            SplitView.maximumWidth: 200
            SplitView.preferredWidth: 190
            color: Theme.ultraThinMaterial

            ColumnLayout {
                anchors.fill: parent
                spacing: 0
                HVSectionHeader {
                    Layout.fillWidth: true
                    title: "Agent Hub"
                }
                HVDivider { Layout.fillWidth: true }
                ListView {
                    id: rows
                    objectName: "hubSidebar"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    spacing: 12
                    topMargin: 8
                    bottomMargin: 8
                    model: hub
                    delegate: Loader {
                        id: entry
                        required property bool isHeading
                        required property string title
                        required property string symbol
                        required property string section
                        required property bool isSelected
                        width: ListView.view.width
                        sourceComponent: isHeading ? heading : row
                        Component {
                            id: heading
                            Text {
                                leftPadding: 12
                                rightPadding: 12
                                topPadding: 8
                                text: entry.title
                                font: Theme.font(10, Font.DemiBold)
                                color: Theme.tertiaryLabel
                            }
                        }
                        Component {
                            id: row
                            AbstractButton {
                                objectName: "hubRow_" + entry.section
                                leftInset: 4
                                rightInset: 4
                                padding: 0
                                implicitHeight: rowContent.implicitHeight + 8
                                onClicked: hub.select(entry.section)
                                background: Rectangle {
                                    x: 4
                                    width: parent.width - 8
                                    height: parent.height
                                    radius: 6
                                    color: entry.isSelected ? Theme.alpha(Theme.hvPrimary, 0.12) : "transparent"
                                }
                                contentItem: Item {
                                    implicitHeight: rowContent.implicitHeight
                                    RowLayout {
                                        id: rowContent
                                        anchors.fill: parent
                                        anchors.leftMargin: 16
                                        anchors.rightMargin: 16
                                        spacing: 8
                                        HVIcon {
                                            Layout.preferredWidth: 18
                                            name: entry.symbol
                                            size: 12
                                            color: entry.isSelected ? Theme.hvPrimary : Theme.secondaryLabel
                                        }
                                        Text {
                                            Layout.fillWidth: true
                                            text: entry.title
                                            font: Theme.hvBody
                                            color: entry.isSelected ? Theme.label : Theme.secondaryLabel
                                            elide: Text.ElideRight
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }

        Loader {
            id: content
            objectName: "hubContent"
            SplitView.fillWidth: true
        }
    }

    function showSection() {
        var properties = Object.assign({}, hub.screenProperties)
        if (hub.selectedSection === "approvals")
            properties.appState = root.appState
        content.setSource(hub.screenUrl, properties)
    }
    Connections {
        target: hub
        function onSelectedSectionChanged() { root.showSection() }
    }
    // One engine agent's screen (the agent as the engine's JSON object) in
    // place of the section's; its back control, or a delete, returns to it.
    function showAgent(agent) {
        content.setSource("qrc:/Pellory/Agents/AgentDetailView.qml", {agent: agent})
    }
    Connections {
        target: content.item
        ignoreUnknownSignals: true
        function onBack() { root.showSection() }
    }
    Component.onCompleted: showSection()
}
