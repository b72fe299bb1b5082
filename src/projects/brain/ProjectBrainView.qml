import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Projects.Brain

// The "projectBrain" section: a repository list on the left, the chosen
// repository's Overview, Architecture, Files and Export tabs on the right,
// and the multi-repository mode in place of both. Tab views that another
// screen supplies come in as components; without one a tab says so.
Rectangle {
    id: root
    required property BrainScreenService service
    property string selectedTab: "Overview"
    property Component overviewComponent: null
    property Component architectureComponent: null
    property Component filesComponent: null
    property Component exportComponent: null
    property Component multiRepoComponent: null

    readonly property var tabs: [
        {title: "Overview", symbol: "brain.head.profile"},
        {title: "Architecture", symbol: "square.3.layers.3d"},
        {title: "Files", symbol: "folder"},
        {title: "Export", symbol: "square.and.arrow.up"}
    ]
    function componentFor(tab) {
        switch (tab) {
        case "Overview": return overviewComponent
        case "Architecture": return architectureComponent
        case "Files": return filesComponent
        case "Export": return exportComponent
        }
        return null
    }

    color: Theme.hvBackground

    Rectangle { anchors.fill: parent; color: Theme.ultraThinMaterial }

    component NotYet: Item {
        property string title
        ColumnLayout {
            anchors.centerIn: parent
            spacing: 4
            Text { Layout.alignment: Qt.AlignHCenter; text: parent.parent.title; font: Theme.hvHeadline; color: Theme.label }
            Text { Layout.alignment: Qt.AlignHCenter; text: "not available yet"; font: Theme.hvCaption; color: Theme.secondaryLabel }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 8
            Layout.bottomMargin: 8
            spacing: 12
            Item { Layout.fillWidth: true }
            HVIcon { name: "square.stack.3d.up"; size: Theme.hvCaption.pixelSize }
            HVSwitch {
                objectName: "multiRepoSwitch"
                label: "Multi-Repo Mode"
                checked: root.service.multiRepoEnabled
                onToggled: root.service.multiRepoEnabled = checked
            }
        }
        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.overlay(0.1) }

        Loader {
            objectName: "multiRepoArea"
            Layout.fillWidth: true
            Layout.fillHeight: true
            active: root.service.multiRepoEnabled
            visible: active
            sourceComponent: root.multiRepoComponent !== null ? root.multiRepoComponent : multiRepoMissing
            Component { id: multiRepoMissing; NotYet { title: "Select Repos" } }
        }

        SplitView {
            objectName: "splitArea"
            visible: !root.service.multiRepoEnabled
            Layout.fillWidth: true
            Layout.fillHeight: true
            handle: Rectangle { implicitWidth: 1; color: Theme.overlay(0.1) }

            Loader {
                id: leftPane
                objectName: "leftPane"
                SplitView.minimumWidth: 180
                SplitView.maximumWidth: 220
                SplitView.preferredWidth: 220
                // A new list each time the split view comes back.
                active: !root.service.multiRepoEnabled
                sourceComponent: GitHubRepoBrainPicker { service: root.service }
            }

            Item {
                SplitView.fillWidth: true
                HVEmptyState {
                    objectName: "selectRepository"
                    anchors.fill: parent
                    visible: root.service.selectedRepo === undefined || root.service.selectedRepo === null
                    iconName: "brain.head.profile"
                    title: "Select a Repository"
                    subtitle: "Choose a repo from the left to generate your AI project context."
                }
                ColumnLayout {
                    objectName: "detailTabs"
                    anchors.fill: parent
                    visible: root.service.selectedRepo !== undefined && root.service.selectedRepo !== null
                    spacing: 0
                    RowLayout {
                        Layout.fillWidth: true
                        Layout.leftMargin: 8
                        Layout.rightMargin: 8
                        spacing: 0
                        Repeater {
                            model: root.tabs
                            AbstractButton {
                                id: tabButton
                                required property var modelData
                                readonly property bool selected: root.selectedTab === modelData.title
                                objectName: "tab_" + modelData.title
                                implicitWidth: tabRow.implicitWidth + 32
                                implicitHeight: tabRow.implicitHeight + 16
                                onClicked: root.selectedTab = modelData.title
                                contentItem: Item {
                                    RowLayout {
                                        id: tabRow
                                        anchors.centerIn: parent
                                        spacing: 4
                                        HVIcon { name: tabButton.modelData.symbol; size: 12; color: tabButton.selected ? Theme.hvPrimary : Theme.secondaryLabel }
                                        Text {
                                            text: tabButton.modelData.title
                                            font: Theme.hvSubheadline
                                            color: tabButton.selected ? Theme.hvPrimary : Theme.secondaryLabel
                                        }
                                    }
                                    Rectangle {
                                        visible: tabButton.selected
                                        anchors.bottom: parent.bottom
                                        width: parent.width
                                        height: 2
                                        color: Theme.hvPrimary
                                    }
                                }
                            }
                        }
                        Item { Layout.fillWidth: true }
                        AbstractButton {
                            objectName: "analyzeButton"
                            Layout.rightMargin: 16
                            enabled: !root.service.isAnalyzing
                            implicitWidth: analyzeRow.implicitWidth + 24
                            implicitHeight: analyzeRow.implicitHeight + 10
                            onClicked: root.service.reanalyze()
                            background: Rectangle { radius: height / 2; color: Theme.alpha(Theme.hvPrimary, 0.12) }
                            contentItem: Item {
                                RowLayout {
                                    id: analyzeRow
                                    anchors.centerIn: parent
                                    spacing: 4
                                    HVSpinner { visible: root.service.isAnalyzing; implicitWidth: 10; implicitHeight: 10; color: Theme.hvPrimary }
                                    HVIcon { visible: !root.service.isAnalyzing; name: "arrow.clockwise"; size: 11; color: Theme.hvPrimary }
                                    Text {
                                        objectName: "analyzeText"
                                        text: root.service.isAnalyzing ? "Analyzing\u2026" : "Re-Analyze"
                                        font: Theme.hvCaption
                                        color: Theme.hvPrimary
                                    }
                                }
                            }
                        }
                    }
                    Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.overlay(0.12) }
                    Loader {
                        objectName: "tabContent"
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        // Only the chosen tab exists; coming back makes it anew.
                        sourceComponent: root.componentFor(root.selectedTab) !== null ? root.componentFor(root.selectedTab) : missingTab
                        Component { id: missingTab; NotYet { title: root.selectedTab } }
                    }
                }
            }
        }
    }
}
