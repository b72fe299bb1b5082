import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.GitHub.Workspace

// The Dashboard tab: all repositories or the selected one; the dashboards
// themselves come later. With a repository selected it offers the three
// creation sheets over that repository's branches.
Item {
    id: root
    required property GitHubViewModel viewModel
    readonly property bool single: viewModel.selectedRepoIndex >= 0

    onSingleChanged: if (single) viewModel.loadBranches()
    Component.onCompleted: if (single) viewModel.loadBranches()

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 520)
        spacing: 16
        HVEmptyState {
            objectName: "dashboardPlaceholder"
            Layout.fillWidth: true
            iconName: "square.grid.2x2"
            title: root.single ? root.viewModel.owner + "/" + root.viewModel.repoName : "All Repositories"
            subtitle: "not available yet"
        }
        RowLayout {
            objectName: "creationButtons"
            visible: root.single
            Layout.alignment: Qt.AlignHCenter
            spacing: 8
            HVButton {
                objectName: "newBranchButton"
                title: "New Branch"
                iconName: "arrow.triangle.branch"
                variant: "secondary"
                onActivated: sheet.show(branchSheet, root.viewModel.createBranchSheetModel())
            }
            HVButton {
                objectName: "newIssueButton"
                title: "New Issue"
                iconName: "exclamationmark.circle"
                variant: "secondary"
                onActivated: sheet.show(issueSheet, root.viewModel.createIssueSheetModel())
            }
            HVButton {
                objectName: "newPRButton"
                title: "New Pull Request"
                iconName: "arrow.triangle.pull"
                variant: "secondary"
                onActivated: sheet.show(prSheet, root.viewModel.createPRSheetModel())
            }
        }
    }

    Popup {
        id: sheet
        objectName: "creationSheet"
        property QtObject sheetModel: null
        property Component sheetComponent: null
        function show(component, model) {
            sheetModel = model
            sheetComponent = component
            open()
        }
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        padding: 0
        closePolicy: Popup.CloseOnEscape
        onClosed: { sheetComponent = null; sheetModel = null }
        background: Rectangle { radius: 12; color: Theme.sheetBackground; border.width: 0.5; border.color: Theme.hairline }
        contentItem: Loader { sourceComponent: sheet.sheetComponent }
    }
    Component {
        id: branchSheet
        NewBranchSheet { width: 420; model: sheet.sheetModel; onCloseRequested: sheet.close() }
    }
    Component {
        id: issueSheet
        NewIssueSheet { width: 480; model: sheet.sheetModel; onCloseRequested: sheet.close() }
    }
    Component {
        id: prSheet
        NewPRSheet { width: 520; model: sheet.sheetModel; onCloseRequested: sheet.close() }
    }
}
