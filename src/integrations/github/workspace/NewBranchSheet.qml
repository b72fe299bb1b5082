import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.GitHub.Workspace

// "New Branch": a name and a base branch; the branch is created on GitHub.
Rectangle {
    id: sheet
    required property NewBranchSheetModel model
    signal closeRequested()

    implicitWidth: 420
    implicitHeight: column.implicitHeight + 32
    color: Theme.sheetBackground

    Component.onCompleted: model.appear()
    Connections {
        target: sheet.model
        function onDismissRequested() { sheet.closeRequested() }
    }

    component Caption: Text {
        font: Theme.hvCaption
        color: Theme.secondaryLabel
    }

    ColumnLayout {
        id: column
        x: 16
        y: 16
        width: sheet.width - 32
        spacing: 12

        HVSectionHeader {
            Layout.fillWidth: true
            title: "New Branch"
            subtitle: sheet.model.owner + "/" + sheet.model.repo
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 8
            Caption { text: "Branch name" }
            HVTextField {
                objectName: "branchNameField"
                Layout.fillWidth: true
                placeholderText: "feature/my-branch"
                font: Theme.monoFont(13)
                text: sheet.model.branchName
                onTextEdited: sheet.model.branchName = text
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 8
            Caption { text: "Base branch" }
            HVPopupChoice {
                objectName: "basePicker"
                Layout.fillWidth: true
                model: ["Select base branch"].concat(sheet.model.branchNames)
                currentIndex: sheet.model.baseIndex + 1
                onActivated: index => sheet.model.baseIndex = index - 1
            }
        }
        Text {
            objectName: "errorText"
            visible: sheet.model.errorMessage !== ""
            Layout.fillWidth: true
            text: sheet.model.errorMessage
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.hvCaption
            color: Theme.hvDanger
        }
        Text {
            objectName: "successText"
            visible: sheet.model.successMessage !== ""
            Layout.fillWidth: true
            text: sheet.model.successMessage
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.hvCaption
            color: Theme.hvSuccess
        }
        RowLayout {
            Layout.fillWidth: true
            HVButton {
                objectName: "cancelButton"
                title: "Cancel"
                iconName: "xmark"
                variant: "ghost"
                onActivated: sheet.closeRequested()
            }
            Item { Layout.fillWidth: true }
            BusyIndicator {
                objectName: "creatingIndicator"
                visible: sheet.model.isCreating
                running: visible
                Layout.preferredWidth: 20
                Layout.preferredHeight: 20
            }
            HVButton {
                objectName: "createButton"
                visible: !sheet.model.isCreating
                title: "Create Branch"
                iconName: "arrow.triangle.branch"
                variant: "primary"
                enabled: sheet.model.canCreate
                onActivated: sheet.model.startCreate()
            }
        }
    }
}
