import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Projects.Brain

// The brain screen's left pane: the user's repositories, a filter, and the
// selection that the brain service keeps.
Rectangle {
    id: root
    required property BrainScreenService service
    readonly property var picker: service.makePicker(root)

    color: Theme.ultraThinMaterial
    Component.onCompleted: picker.loadRepos()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        HVSectionHeader {
            Layout.fillWidth: true
            Layout.margins: 12
            title: "Project Brain"
            subtitle: "AI project context"
        }
        HVEmptyState {
            objectName: "connectGitHub"
            visible: !root.picker.hasToken
            Layout.fillWidth: true
            Layout.fillHeight: true
            iconName: "chevron.left.forwardslash.chevron.right"
            title: "Connect GitHub"
            subtitle: "Link your account in Settings to browse repos."
        }
        ColumnLayout {
            objectName: "repoPicker"
            visible: root.picker.hasToken
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0
            HVSearchBar {
                objectName: "repoFilter"
                Layout.fillWidth: true
                Layout.leftMargin: 8
                Layout.rightMargin: 8
                Layout.topMargin: 4
                Layout.bottomMargin: 4
                placeholder: "Filter repos\u2026"
                text: root.picker.searchText
                onTextChanged: if (text !== root.picker.searchText) root.picker.searchText = text
            }
            HVLoadingState {
                objectName: "repoLoading"
                visible: root.picker.isLoading
                Layout.fillWidth: true
                rows: 4
            }
            HVEmptyState {
                objectName: "noRepos"
                visible: !root.picker.isLoading && root.picker.filteredRepos.length === 0
                Layout.fillWidth: true
                Layout.fillHeight: true
                iconName: "folder"
                title: "No repos"
                subtitle: ""
            }
            ListView {
                objectName: "repoList"
                visible: !root.picker.isLoading && root.picker.filteredRepos.length > 0
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                model: root.picker.filteredRepos
                delegate: AbstractButton {
                    id: repoRow
                    required property var modelData
                    readonly property bool selected: root.service.selectedRepo !== undefined && root.service.selectedRepo !== null
                                                     && root.service.selectedRepo.id === modelData.id
                    objectName: "repo_" + modelData.id
                    width: ListView.view.width
                    implicitHeight: rowColumn.implicitHeight + 12
                    onClicked: root.picker.selectRepo(modelData.id)
                    background: Rectangle { color: repoRow.selected ? Theme.alpha(Theme.hvPrimary, 0.12) : "transparent" }
                    contentItem: Item {
                        ColumnLayout {
                            id: rowColumn
                            x: 10
                            width: parent.width - 20
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 2
                            Text {
                                Layout.fillWidth: true
                                text: repoRow.modelData.name
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                font: Theme.hvBody
                                color: Theme.label
                            }
                            Text {
                                visible: repoRow.modelData.description !== ""
                                Layout.fillWidth: true
                                text: repoRow.modelData.description
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                elide: Text.ElideRight
                                maximumLineCount: 2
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
