import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Vercel

// One connected Vercel account: a bar of seven tabs over the selected tab.
// While shown it keeps the client loaded and refreshing.
Rectangle {
    id: root
    color: Theme.hvBackground
    required property VercelDetailViewModel viewModel
    required property VercelOverviewViewModel overviewModel
    required property VercelSettingsViewModel settingsModel
    required property VercelService service
    signal projectChosen(string projectId)

    Component.onCompleted: viewModel.appear()
    Component.onDestruction: viewModel.disappear()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        Flickable {
            Layout.fillWidth: true
            Layout.preferredHeight: 44
            contentWidth: tabRow.implicitWidth + 16
            contentHeight: height
            flickableDirection: Flickable.HorizontalFlick
            clip: true
            Row {
                id: tabRow
                x: 8
                y: (44 - implicitHeight) / 2
                Repeater {
                    model: root.viewModel.tabs
                    delegate: AbstractButton {
                        id: tabButton
                        required property var modelData
                        readonly property bool active: root.viewModel.selectedTab === modelData.label
                        objectName: "tab_" + modelData.label
                        padding: 0
                        topPadding: 8
                        bottomPadding: 8
                        implicitWidth: tabLabel.implicitWidth
                        implicitHeight: tabLabel.implicitHeight + 16
                        onClicked: root.viewModel.selectedTab = modelData.label
                        background: Rectangle {
                            radius: 6
                            color: tabButton.active ? Theme.alpha(Theme.hvPrimary, 0.1) : "transparent"
                        }
                        contentItem: Row {
                            id: tabLabel
                            spacing: 5
                            leftPadding: 12
                            rightPadding: 12
                            HVIcon {
                                name: tabButton.modelData.icon
                                size: 11
                                color: tabButton.active ? Theme.hvPrimary : Theme.secondaryLabel
                            }
                            Text {
                                text: tabButton.modelData.label
                                font: Theme.font(12, tabButton.active ? Font.DemiBold : Font.Normal)
                                color: tabButton.active ? Theme.hvPrimary : Theme.secondaryLabel
                            }
                        }
                    }
                }
            }
        }
        HVDivider { Layout.fillWidth: true }
        Loader {
            Layout.fillWidth: true
            Layout.fillHeight: true
            sourceComponent: {
                switch (root.viewModel.selectedTab) {
                case "Overview": return overview
                case "Projects": return projects
                case "Deployments": return deployments
                case "Domains": return domains
                case "Env Vars": return envVars
                case "Analytics": return analytics
                default: return settings
                }
            }
        }
    }

    Component { id: overview; VercelOverviewTab { viewModel: root.overviewModel } }
    Component { id: settings; VercelSettingsTab { viewModel: root.settingsModel } }
    Component {
        id: projects
        VercelProjectsTab {
            connectionId: root.viewModel.connectionId
            service: root.service
            onProjectChosen: function(id) { root.projectChosen(id) }
        }
    }
    Component { id: deployments; VercelDeploymentsTabView { connectionId: root.viewModel.connectionId; service: root.service } }
    Component { id: domains; VercelDomainsTabView { connectionId: root.viewModel.connectionId; service: root.service } }
    Component { id: envVars; VercelEnvVarsTabView { connectionId: root.viewModel.connectionId; service: root.service } }
    Component { id: analytics; VercelAnalyticsTab { connectionId: root.viewModel.connectionId; service: root.service } }
}
