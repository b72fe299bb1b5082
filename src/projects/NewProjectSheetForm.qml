import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Projects

// The "New Project" form: mode, the mode's folder or repository inputs,
// name and description, deployment links, and the footer with progress.
Rectangle {
    id: root
    required property NewProjectSheetModel model
    signal closeRequested()

    implicitWidth: 560
    implicitHeight: 600
    color: Theme.sheetBackground
    radius: 12

    Connections {
        target: root.model
        function onCloseRequested() { root.closeRequested() }
    }

    component Caption: Text {
        font: Theme.hvCaption
        color: Theme.secondaryLabel
        textFormat: Text.PlainText
    }
    component FolderRow: Rectangle {
        id: folderRow
        property string path
        signal choose()
        Layout.fillWidth: true
        implicitHeight: folderContent.implicitHeight + 24
        radius: 12
        color: Theme.overlay(0.04)
        RowLayout {
            id: folderContent
            x: 12
            width: parent.width - 24
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            Text {
                visible: folderRow.path === ""
                text: "No folder selected"
                font: Theme.hvBody
                color: Theme.secondaryLabel
            }
            HVIcon { visible: folderRow.path !== ""; name: "folder.fill"; size: 14; color: Theme.hvPrimary }
            Text {
                visible: folderRow.path !== ""
                Layout.fillWidth: true
                text: folderRow.path
                textFormat: Text.PlainText
                font: Theme.hvMonoCaption
                color: Theme.label
                elide: Text.ElideMiddle
            }
            Item { Layout.fillWidth: folderRow.path === "" }
            HVButton { title: "Choose…"; variant: "ghost"; onActivated: folderRow.choose() }
        }
    }
    component PlatformRow: RowLayout {
        property alias iconName: platformIcon.name
        property alias label: platformLabel.text
        default property alias field: fieldSlot.data
        Layout.fillWidth: true
        spacing: 12
        HVIcon { id: platformIcon; size: 14; color: Theme.secondaryLabel; Layout.preferredWidth: 20 }
        Caption { id: platformLabel; Layout.preferredWidth: 140 }
        Item { id: fieldSlot; Layout.fillWidth: true; implicitHeight: childrenRect.height }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // ---- Header ----
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            ColumnLayout {
                spacing: 2
                Text { text: "New Project"; font: Theme.hvTitle; color: Theme.label }
                Caption { text: "Create a local project or import from a git repository." }
            }
            Item { Layout.fillWidth: true }
            AbstractButton {
                objectName: "closeButton"
                implicitWidth: 20; implicitHeight: 20
                onClicked: root.closeRequested()
                contentItem: HVIcon { name: "xmark.circle.fill"; size: 20; color: Theme.secondaryLabel }
                background: null
            }
        }
        HVDivider { Layout.fillWidth: true; strength: 0.15 }

        // ---- Form ----
        ScrollView {
            id: scroll
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            ColumnLayout {
                x: 16; y: 16
                width: scroll.availableWidth - 32
                spacing: 16

                HVSegmentedPicker {
                    objectName: "modePicker"
                    Layout.fillWidth: true
                    options: [{ label: "Local Folder", value: "local" }, { label: "Git Import", value: "git" }]
                    value: root.model.mode
                    onPicked: value => root.model.mode = value
                }

                // Local section
                ColumnLayout {
                    objectName: "localSection"
                    visible: root.model.mode === "local"
                    Layout.fillWidth: true
                    spacing: 12
                    Caption { text: "Folder" }
                    FolderRow {
                        objectName: "folderRow"
                        path: root.model.selectedFolderPath
                        onChoose: root.model.startChooseProjectFolder()
                    }
                    RowLayout {
                        objectName: "gitDetected"
                        visible: root.model.selectedFolderPath !== "" && root.model.folderHasGit
                        spacing: 8
                        HVIcon { name: "checkmark.circle.fill"; size: 12; color: "#22C55E" }
                        Caption { text: "Git repository detected" }
                    }
                    HVSwitch {
                        objectName: "enableGitSwitch"
                        visible: root.model.selectedFolderPath !== "" && !root.model.folderHasGit
                        label: "Enable Git (git init)"
                        checked: root.model.enableGit
                        onToggled: root.model.enableGit = checked
                    }
                }

                // Git section
                ColumnLayout {
                    objectName: "gitSection"
                    visible: root.model.mode === "git"
                    Layout.fillWidth: true
                    spacing: 12
                    ColumnLayout {
                        objectName: "repoPicker"
                        visible: root.model.hasGitHubToken
                        Layout.fillWidth: true
                        spacing: 4
                        RowLayout {
                            Caption { text: "Select Repository" }
                            HVSpinner { visible: root.model.isLoadingRepos; width: 10; height: 10 }
                        }
                        Caption {
                            objectName: "noReposText"
                            visible: root.model.repos.length === 0 && !root.model.isLoadingRepos
                            text: "No repositories found"
                        }
                        HVPopupChoice {
                            objectName: "repoChoice"
                            visible: root.model.repos.length > 0
                            Layout.fillWidth: true
                            model: ["Choose a repo…"].concat(root.model.repos.map(r => (r.isPrivate ? "🔒 " : "") + r.label))
                            currentIndex: root.model.selectedRepoIndex + 1
                            onActivated: index => root.model.selectedRepoIndex = index - 1
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            Layout.preferredHeight: 20
                            HVDivider { Layout.fillWidth: true }
                            Text { text: "or enter URL manually"; font: Theme.hvCaption; color: Theme.tertiaryLabel }
                            HVDivider { Layout.fillWidth: true }
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 4
                        Caption { text: "Repository URL" }
                        HVTextField {
                            objectName: "gitURLField"
                            Layout.fillWidth: true
                            font: Theme.hvMonoCaption
                            placeholderText: "https://github.com/user/repo.git"
                            text: root.model.gitURL
                            onTextEdited: root.model.gitURL = text
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 4
                        Caption { text: "Clone Destination" }
                        FolderRow {
                            objectName: "destinationRow"
                            path: root.model.cloneDestPath
                            onChoose: root.model.startChooseCloneDestination()
                        }
                        RowLayout {
                            objectName: "destinationWarning"
                            visible: root.model.cloneDestPath !== "" && !root.model.cloneDestIsEmpty
                            spacing: 8
                            HVIcon { name: "exclamationmark.triangle.fill"; size: 12; color: "orange" }
                            Text { text: "Destination folder must be empty to clone into."; font: Theme.hvCaption; color: "orange" }
                        }
                    }
                    ColumnLayout {
                        objectName: "issueImport"
                        visible: root.model.gitURL !== ""
                        spacing: 8
                        Caption { text: "Issue Import" }
                        HVSwitch {
                            label: "Import open issues only"
                            checked: root.model.importOpenOnly
                            onToggled: root.model.importOpenOnly = checked
                        }
                        HVSwitch {
                            label: "Include historical / closed issues"
                            checked: root.model.includeHistorical
                            onToggled: root.model.includeHistorical = checked
                        }
                    }
                }

                // Name and description
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 12
                    HVDivider { Layout.fillWidth: true; strength: 0.1 }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 4
                        Caption { text: "Project Name" }
                        HVTextField {
                            objectName: "nameField"
                            Layout.fillWidth: true
                            placeholderText: "My Project"
                            text: root.model.projectName
                            onTextEdited: root.model.projectName = text
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 4
                        Caption { text: "Description (optional)" }
                        HVTextField {
                            objectName: "descriptionField"
                            Layout.fillWidth: true
                            placeholderText: "What is this project about?"
                            text: root.model.projectDescription
                            onTextEdited: root.model.projectDescription = text
                        }
                    }
                }

                // Deployment links
                ColumnLayout {
                    objectName: "deploymentGroup"
                    visible: root.model.connectedDeploymentPlatforms.length > 0
                    Layout.fillWidth: true
                    spacing: 12
                    AbstractButton {
                        objectName: "deploymentToggle"
                        onClicked: root.model.showDeploymentSection = !root.model.showDeploymentSection
                        background: null
                        contentItem: RowLayout {
                            spacing: 8
                            HVIcon { name: root.model.showDeploymentSection ? "chevron.down" : "chevron.right"; size: 10; color: Theme.secondaryLabel }
                            HVIcon { name: "link.badge.plus"; size: 14; color: Theme.hvPrimary }
                            Text {
                                text: "Link to Deployment Platform"
                                font.family: Theme.hvSubheadline.family
                                font.pixelSize: Theme.hvSubheadline.pixelSize
                                font.weight: Font.Medium
                                color: Theme.label
                            }
                        }
                    }
                    ColumnLayout {
                        visible: root.model.showDeploymentSection
                        Layout.fillWidth: true
                        spacing: 12
                        Caption { Layout.topMargin: 4; text: "Link this project to one or more deployment platforms." }
                        PlatformRow {
                            objectName: "vercelRow"
                            visible: root.model.connectedDeploymentPlatforms.indexOf("vercel") >= 0
                            iconName: "v.circle.fill"
                            label: "Vercel Project"
                            HVPopupChoice {
                                width: parent.width
                                model: ["None"].concat(root.model.vercelProjects.map(p => p.name))
                                currentIndex: Math.max(0, root.model.vercelProjects.findIndex(p => p.id === root.model.linkedVercelId) + 1)
                                onActivated: index => root.model.linkedVercelId = index === 0 ? "" : root.model.vercelProjects[index - 1].id
                            }
                        }
                        PlatformRow {
                            objectName: "railwayRow"
                            visible: root.model.connectedDeploymentPlatforms.indexOf("railway") >= 0
                            iconName: "train.side.front.car"
                            label: "Railway Project ID"
                            HVTextField {
                                width: parent.width
                                font: Theme.hvMonoCaption
                                placeholderText: "e.g. a1b2c3d4-..."
                                text: root.model.linkedRailwayId
                                onTextEdited: root.model.linkedRailwayId = text
                            }
                        }
                        PlatformRow {
                            objectName: "netlifyRow"
                            visible: root.model.connectedDeploymentPlatforms.indexOf("netlify") >= 0
                            iconName: "n.circle.fill"
                            label: "Netlify Site ID"
                            HVTextField {
                                width: parent.width
                                font: Theme.hvMonoCaption
                                placeholderText: "e.g. my-site.netlify.app"
                                text: root.model.linkedNetlifyId
                                onTextEdited: root.model.linkedNetlifyId = text
                            }
                        }
                        PlatformRow {
                            objectName: "firebaseRow"
                            visible: root.model.connectedDeploymentPlatforms.indexOf("firebase") >= 0
                            iconName: "flame.fill"
                            label: "Firebase Project ID"
                            HVTextField {
                                width: parent.width
                                font: Theme.hvMonoCaption
                                placeholderText: "e.g. my-app-prod"
                                text: root.model.linkedFirebaseId
                                onTextEdited: root.model.linkedFirebaseId = text
                            }
                        }
                    }
                }

                RowLayout {
                    objectName: "errorLine"
                    visible: root.model.errorMessage !== ""
                    Layout.fillWidth: true
                    spacing: 8
                    HVIcon { name: "exclamationmark.triangle"; size: 12; color: "red" }
                    Text {
                        objectName: "errorText"
                        Layout.fillWidth: true
                        text: root.model.errorMessage
                        textFormat: Text.PlainText
                        font: Theme.hvCaption
                        color: "red"
                        wrapMode: Text.Wrap
                    }
                }
                RowLayout {
                    objectName: "successLine"
                    visible: root.model.didSucceed
                    spacing: 8
                    HVIcon { name: "checkmark.circle.fill"; size: 12; color: "green" }
                    Text { text: "Project created successfully."; font: Theme.hvCaption; color: "green" }
                }
            }
        }
        HVDivider { Layout.fillWidth: true; strength: 0.15 }

        // ---- Footer ----
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            spacing: 8
            HVSpinner { visible: root.model.isWorking; width: 12; height: 12 }
            Caption { visible: root.model.isWorking; objectName: "workingText"; text: root.model.workingMessage }
            Item { Layout.fillWidth: true }
            HVButton {
                objectName: "cancelButton"
                title: "Cancel"
                variant: "ghost"
                onActivated: root.closeRequested()
            }
            HVButton {
                objectName: "createButton"
                title: "Create Project"
                iconName: "folder.badge.plus"
                variant: "primary"
                isLoading: root.model.isWorking
                enabled: root.model.canCreate && !root.model.isWorking
                onActivated: root.model.startCreate()
            }
        }
    }
}
