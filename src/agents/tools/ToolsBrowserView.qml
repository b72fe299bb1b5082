import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Agents

// Which tools the engine's agents carry: a filter, one row per tool with its
// agent count, then each agent's own tools. Loads each time it is shown.
Rectangle {
    id: root
    color: Theme.hvBackground
    property ToolsBrowserViewModel viewModel: ToolsBrowserViewModel {}

    Component.onCompleted: viewModel.startLoad()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: header.implicitHeight + 16
            color: Theme.alpha(Theme.label, 0.03)
            RowLayout {
                id: header
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                spacing: 8
                HVIcon { name: "magnifyingglass"; size: 12; color: Theme.tertiaryLabel }
                TextField {
                    objectName: "toolSearch"
                    Layout.fillWidth: true
                    placeholderText: "Search tools..."
                    placeholderTextColor: Theme.tertiaryLabel
                    font: Theme.hvBody
                    color: Theme.label
                    background: null
                    text: root.viewModel.searchText
                    onTextEdited: root.viewModel.searchText = text
                }
                Text {
                    objectName: "toolCount"
                    text: root.viewModel.toolCountText
                    font: Theme.hvCaption
                    color: Theme.secondaryLabel
                }
            }
        }
        HVDivider { Layout.fillWidth: true; strength: 0.08 }

        HVLoadingState {
            visible: root.viewModel.isLoading
            Layout.fillWidth: true
            Layout.fillHeight: true
            rows: 4
        }
        HVEmptyState {
            objectName: "noTools"
            visible: !root.viewModel.isLoading && root.viewModel.toolRows.length === 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            iconName: "wrench.and.screwdriver"
            title: "No Tools"
            subtitle: root.viewModel.emptySubtitle
        }
        ScrollView {
            visible: !root.viewModel.isLoading && root.viewModel.toolRows.length > 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            ScrollBar.vertical.policy: ScrollBar.AlwaysOn
            contentWidth: availableWidth
            ColumnLayout {
                width: parent.width
                spacing: 8
                Item { implicitHeight: 8 }
                Repeater {
                    model: root.viewModel.toolRows
                    delegate: HVGlassCard {
                        required property var modelData
                        Layout.fillWidth: true
                        Layout.leftMargin: 16
                        Layout.rightMargin: 16
                        implicitHeight: toolRow.implicitHeight + 16
                        cornerRadius: 8
                        RowLayout {
                            id: toolRow
                            anchors.fill: parent
                            anchors.margins: 8
                            spacing: 12
                            HVIcon { Layout.preferredWidth: 20; name: "wrench"; size: 12; color: Theme.hvPrimary }
                            Text {
                                text: modelData.name
                                textFormat: Text.PlainText
                                font: Theme.monoFont(12, Font.Medium)
                                color: Theme.label
                            }
                            Item { Layout.fillWidth: true }
                            Text { text: modelData.agentsText; font: Theme.hvCaption; color: Theme.secondaryLabel }
                        }
                    }
                }
                ColumnLayout {
                    objectName: "agentSection"
                    visible: root.viewModel.showAgentSection
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    spacing: 8
                    HVDivider { Layout.fillWidth: true; Layout.topMargin: 12; Layout.bottomMargin: 12; strength: 0.15 }
                    Text { text: "Tools by Agent"; font: Theme.hvHeadline; color: Theme.label }
                    Repeater {
                        model: root.viewModel.agentCards
                        delegate: HVGlassCard {
                            required property var modelData
                            Layout.fillWidth: true
                            implicitHeight: agentColumn.implicitHeight + 16
                            cornerRadius: 8
                            ColumnLayout {
                                id: agentColumn
                                anchors.fill: parent
                                anchors.margins: 8
                                spacing: 4
                                RowLayout {
                                    Text {
                                        text: modelData.name
                                        textFormat: Text.PlainText
                                        font: Theme.font(Theme.hvSubheadline.pixelSize, Font.DemiBold)
                                        color: Theme.label
                                    }
                                    Rectangle {
                                        implicitWidth: countText.implicitWidth + 12
                                        implicitHeight: countText.implicitHeight + 4
                                        radius: height / 2
                                        color: Theme.alpha(Theme.secondaryLabel, 0.1)
                                        Text {
                                            id: countText
                                            anchors.centerIn: parent
                                            text: modelData.count
                                            font: Theme.font(10, Font.Bold)
                                            color: Theme.secondaryLabel
                                        }
                                    }
                                }
                                Repeater {
                                    model: modelData.tools
                                    delegate: Text {
                                        required property string modelData
                                        Layout.leftMargin: 12
                                        text: modelData
                                        textFormat: Text.PlainText
                                        font: Theme.monoFont(11)
                                        color: Theme.secondaryLabel
                                    }
                                }
                            }
                        }
                    }
                }
                Item { implicitHeight: 8 }
            }
        }
    }
}
