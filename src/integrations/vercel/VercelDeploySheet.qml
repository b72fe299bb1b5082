import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Vercel

// Starts a deployment of the project from a branch of its git repository.
Rectangle {
    id: root
    required property VercelDeployViewModel viewModel
    signal closeRequested()

    implicitWidth: 440
    implicitHeight: column.implicitHeight + 48
    color: Theme.sheetBackground

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 24
        spacing: 16
        RowLayout {
            Layout.fillWidth: true
            Text { text: "Trigger Deploy"; font: Theme.font(Theme.hvTitle.pixelSize, Font.Bold); color: Theme.label }
            Item { Layout.fillWidth: true }
            HVButton { title: "Close"; iconName: "xmark"; variant: "ghost"; onActivated: root.closeRequested() }
        }
        Text {
            textFormat: Text.StyledText
            text: "Project: <b>" + root.viewModel.projectName.replace(/&/g, "&amp;").replace(/</g, "&lt;") + "</b>"
            font: Theme.hvBody
            color: Theme.label
        }
        ColumnLayout {
            objectName: "gitRequired"
            visible: !root.viewModel.hasGitLink
            Layout.fillWidth: true
            spacing: 12
            RowLayout {
                spacing: 6
                HVIcon { name: "exclamationmark.triangle.fill"; size: 14; color: Theme.hvWarning }
                Text { text: "Git Integration Required"; font: Theme.font(Theme.hvBody.pixelSize, Font.DemiBold); color: Theme.hvWarning }
            }
            Text {
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                text: "This project does not have a git repository connected. Remote deployment triggers via the API require a GitHub, GitLab, or Bitbucket integration."
                font: Theme.hvBody
                color: Theme.secondaryLabel
            }
            HVButton { title: "Open Project Settings"; iconName: "arrow.up.right.square"; variant: "secondary"; onActivated: root.viewModel.openGitSettings() }
            HVButton { title: "Close"; iconName: "xmark"; variant: "ghost"; onActivated: root.closeRequested() }
        }
        ColumnLayout {
            objectName: "deployForm"
            visible: root.viewModel.hasGitLink
            Layout.fillWidth: true
            spacing: 16
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4
                Text { text: "Branch"; font: Theme.hvCaption; color: Theme.secondaryLabel }
                HVTextField {
                    objectName: "branchField"
                    Layout.fillWidth: true
                    placeholderText: "main"
                    text: root.viewModel.branch
                    onTextEdited: root.viewModel.branch = text
                }
                Text {
                    visible: root.viewModel.repoText !== ""
                    text: root.viewModel.repoText
                    textFormat: Text.PlainText
                    font: Theme.hvCaption
                    color: Theme.tertiaryLabel
                }
            }
            ColumnLayout {
                visible: root.viewModel.triggeredId !== ""
                spacing: 4
                RowLayout {
                    spacing: 6
                    HVIcon { name: "checkmark.circle.fill"; size: 14; color: Theme.hvSuccess }
                    Text { text: "Deploy triggered!"; font: Theme.hvBody; color: Theme.hvSuccess }
                }
                Text {
                    text: "Deployment ID: " + root.viewModel.triggeredId
                    textFormat: Text.PlainText
                    font.family: Theme.monoFamily
                    font.pixelSize: Theme.hvCaption.pixelSize
                    color: Theme.secondaryLabel
                }
            }
            Text {
                objectName: "deployResult"
                visible: root.viewModel.result !== ""
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                text: root.viewModel.result
                textFormat: Text.PlainText
                font: Theme.hvCaption
                color: Theme.hvDanger
            }
            RowLayout {
                spacing: 8
                HVButton { title: "Cancel"; iconName: "xmark"; variant: "ghost"; onActivated: root.closeRequested() }
                HVButton {
                    objectName: "deployButton"
                    title: root.viewModel.isDeploying ? "Deploying…" : "Deploy Branch"
                    iconName: "arrow.up.circle.fill"
                    variant: "primary"
                    enabled: root.viewModel.canDeploy
                    onActivated: root.viewModel.triggerDeploy()
                }
            }
        }
    }
}
