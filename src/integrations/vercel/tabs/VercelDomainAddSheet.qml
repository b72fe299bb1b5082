import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Vercel

// The add-domain sheet of the Domains tab. The name is sent as typed.
Rectangle {
    id: root
    required property VercelDomainsTabModel viewModel
    signal closeRequested()

    color: Theme.sheetBackground
    implicitWidth: Math.max(400, form.implicitWidth + 48)
    implicitHeight: form.implicitHeight + 48

    ColumnLayout {
        id: form
        anchors.fill: parent
        anchors.margins: 24
        spacing: 16
        Text { text: "Add Domain"; font: Theme.font(22, Font.Bold); color: Theme.label }
        Row {
            visible: root.viewModel.selectedProjectId !== ""
            Text { text: "Adding domain to "; font: Theme.hvBody; color: Theme.secondaryLabel }
            Text {
                objectName: "projectName"
                text: root.viewModel.selectedProjectName
                textFormat: Text.PlainText
                font: Theme.font(Theme.hvBody.pixelSize, Font.Bold)
                color: Theme.secondaryLabel
            }
        }
        HVTextField {
            objectName: "domainName"
            Layout.fillWidth: true
            placeholderText: "example.com"
            text: root.viewModel.newDomainName
            onTextEdited: root.viewModel.newDomainName = text
        }
        Text {
            objectName: "actionResult"
            visible: root.viewModel.actionResult !== ""
            Layout.fillWidth: true
            text: root.viewModel.actionResult
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.hvCaption
            color: root.viewModel.actionTone === "danger" ? Theme.hvDanger : Theme.hvSuccess
        }
        RowLayout {
            Item { Layout.fillWidth: true }
            HVButton {
                title: "Cancel"; iconName: "xmark"; variant: "ghost"
                onActivated: root.closeRequested()
            }
            HVButton {
                objectName: "addButton"
                title: root.viewModel.addInProgress ? "Adding…" : "Add Domain"
                iconName: "plus.circle"
                variant: "primary"
                enabled: root.viewModel.canAdd
                onActivated: root.viewModel.addDomain()
            }
        }
    }
}
