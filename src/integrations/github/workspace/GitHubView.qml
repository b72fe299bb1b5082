import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.GitHub.Workspace

// The GitHub section: the header, then either the connect prompt or the tab
// bar with the repository picker and the cache refresh above the tab's screen.
Rectangle {
    id: root
    required property GitHubViewModel viewModel
    // Screenshots start without loading.
    property bool autoStart: true

    color: Theme.ultraThinMaterial
    Component.onCompleted: if (autoStart) viewModel.start()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        HVSectionHeader {
            objectName: "header"
            Layout.fillWidth: true
            title: "GitHub"
            subtitle: root.viewModel.hasToken ? root.viewModel.username : "Not connected"
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: !root.viewModel.hasToken
            HVEmptyState {
                objectName: "connectPrompt"
                anchors.centerIn: parent
                width: Math.min(parent.width, 460)
                iconName: "chevron.left.forwardslash.chevron.right"
                title: "Connect GitHub"
                subtitle: "Add a Personal Access Token or connect via OAuth in Settings."
                actionTitle: "Open Settings"
                action: function() { root.viewModel.openSettings() }
            }
        }

        // Tab bar
        RowLayout {
            objectName: "tabBar"
            visible: root.viewModel.hasToken
            Layout.fillWidth: true
            spacing: 0
            Flickable {
                Layout.fillWidth: true
                Layout.preferredHeight: tabRow.implicitHeight + 16
                contentWidth: tabRow.implicitWidth + 16
                flickableDirection: Flickable.HorizontalFlick
                clip: true
                interactive: contentWidth > width
                Row {
                    id: tabRow
                    x: 16
                    y: 8
                    spacing: 2
                    Repeater {
                        model: root.viewModel.tabs
                        GitHubTabButton {
                            required property var modelData
                            required property int index
                            objectName: "tab_" + modelData.title
                            title: modelData.title
                            symbol: modelData.symbol
                            isSelected: root.viewModel.selectedTab === index
                            isDisabled: root.viewModel.selectedRepoIndex < 0 && modelData.needsRepository
                            onActivated: root.viewModel.selectedTab = index
                        }
                    }
                }
            }
            Item { Layout.preferredWidth: 12 }
            RowLayout {
                objectName: "pickerArea"
                visible: root.viewModel.selectedTab !== 5
                Layout.rightMargin: 16
                spacing: 8
                Text {
                    objectName: "noReposText"
                    visible: root.viewModel.repoNames.length === 0
                    text: "No repos loaded"
                    font: Theme.hvCaption
                    color: Theme.secondaryLabel
                }
                HVPopupChoice {
                    id: picker
                    objectName: "repoPicker"
                    visible: root.viewModel.repoNames.length > 0
                    Layout.maximumWidth: 260
                    Layout.preferredWidth: 220
                    font: Theme.font(12, Font.Medium)
                    // "All Repositories" first; the repositories follow.
                    model: ["All Repositories"].concat(root.viewModel.repoNames)
                    currentIndex: root.viewModel.selectedRepoIndex + 1
                    onActivated: index => root.viewModel.selectedRepoIndex = index - 1
                    // A divider follows "All Repositories".
                    delegate: ItemDelegate {
                        required property int index
                        required property var modelData
                        width: picker.width
                        text: modelData
                        font: picker.font
                        highlighted: picker.highlightedIndex === index
                        bottomInset: index === 0 ? 5 : 0
                        bottomPadding: index === 0 ? 11 : 6
                        contentItem: Text {
                            text: modelData
                            textFormat: Text.PlainText
                            font: picker.font
                            color: Theme.label
                            elide: Text.ElideRight
                            verticalAlignment: Text.AlignVCenter
                        }
                        background: Rectangle {
                            radius: 4
                            color: highlighted ? Theme.overlay(0.1) : "transparent"
                        }
                        HVDivider {
                            visible: index === 0
                            anchors.left: parent.left
                            anchors.right: parent.right
                            anchors.bottom: parent.bottom
                            anchors.bottomMargin: 2
                        }
                    }
                }
                AbstractButton {
                    id: refresh
                    objectName: "refreshButton"
                    Layout.preferredWidth: 16
                    Layout.preferredHeight: 16
                    hoverEnabled: true
                    onClicked: root.viewModel.refreshCache()
                    contentItem: Item {
                        BusyIndicator {
                            anchors.centerIn: parent
                            visible: root.viewModel.isRefreshing
                            running: visible
                            width: 16
                            height: 16
                            scale: 0.7
                        }
                        HVIcon {
                            anchors.centerIn: parent
                            visible: !root.viewModel.isRefreshing
                            name: "arrow.clockwise"
                            size: 11
                            color: Theme.hvPrimary
                        }
                    }
                    HVToolTip {
                        objectName: "refreshHelp"
                        visible: refresh.hovered
                        text: root.viewModel.lastUpdatedText
                    }
                }
            }
        }
        HVDivider {
            visible: root.viewModel.hasToken
            Layout.fillWidth: true
            opacity: 0.15
        }

        // Tab content
        Loader {
            id: content
            objectName: "tabContent"
            visible: root.viewModel.hasToken
            Layout.fillWidth: true
            Layout.fillHeight: true
            readonly property int tab: root.viewModel.selectedTab
            readonly property bool needsRepository: tab !== 0 && tab !== 5
            readonly property bool hasRepository: root.viewModel.owner !== "" && root.viewModel.repoName !== ""
            sourceComponent: tab === 0 ? dashboardTab
                           : tab === 5 ? notificationsTab
                           : !hasRepository ? chooseRepository
                           : tab === 1 ? prsTab
                           : tab === 2 ? issuesTab
                           : tab === 3 ? commitsTab
                           : tab === 4 ? historyTab
                           : actionsTab
        }
    }

    // A repository tab keeps its model while shown and is handed the new
    // repository when the picker changes.
    component RepoTab: Item {
        id: tabItem
        property int tab
        property QtObject tabModel: null
        Component.onCompleted: {
            tabModel = root.viewModel.createTabModel(tab, root.viewModel.owner, root.viewModel.repoName)
            tabModel.show()
        }
        Connections {
            target: root.viewModel
            function onSelectedRepoChanged() {
                if (tabItem.tabModel && root.viewModel.owner !== "" && root.viewModel.repoName !== "")
                    tabItem.tabModel.setRepository(root.viewModel.owner, root.viewModel.repoName)
            }
        }
    }

    Component {
        id: dashboardTab
        RepoDashboardView { viewModel: root.viewModel }
    }
    Component {
        id: notificationsTab
        Item {
            property QtObject tabModel: root.viewModel.createTabModel(5, "", "")
            GitHubNotificationsView { anchors.fill: parent; model: parent.tabModel }
            Component.onCompleted: tabModel.show()
        }
    }
    Component {
        id: chooseRepository
        Item {
            HVEmptyState {
                objectName: "selectRepository"
                anchors.centerIn: parent
                width: Math.min(parent.width, 460)
                iconName: "folder.badge.questionmark"
                title: "Select a repository"
                subtitle: {
                    switch (content.tab) {
                    case 1: return "Choose a repo above to view its Pull Requests."
                    case 2: return "Choose a repo above to view its Issues."
                    case 3: return "Choose a repo above to view its Commits."
                    case 4: return "Choose a repo above to view its History."
                    default: return "Choose a repo above to view its Actions."
                    }
                }
            }
        }
    }
    Component {
        id: prsTab
        RepoTab {
            tab: 1
            GitHubPRListView { anchors.fill: parent; model: parent.tabModel }
        }
    }
    Component {
        id: issuesTab
        RepoTab {
            tab: 2
            GitHubIssuesView { anchors.fill: parent; model: parent.tabModel }
        }
    }
    Component {
        id: commitsTab
        RepoTab {
            tab: 3
            GitHubCommitsView { anchors.fill: parent; model: parent.tabModel }
        }
    }
    Component {
        id: historyTab
        RepoTab {
            tab: 4
            GitTimelineView { anchors.fill: parent; model: parent.tabModel }
        }
    }
    Component {
        id: actionsTab
        RepoTab {
            tab: 6
            GitHubActionsView { anchors.fill: parent; model: parent.tabModel }
        }
    }
}
