import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.GitHub.Workspace

// "New Issue": a title and a description; the outcome shows in place and the
// sheet stays open until cancelled.
Rectangle {
    id: sheet
    required property NewIssueSheetModel model
    signal closeRequested()

    implicitWidth: 480
    implicitHeight: column.implicitHeight + 32
    color: Theme.sheetBackground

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
            title: "New Issue"
            subtitle: sheet.model.owner + "/" + sheet.model.repo
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 8
            Caption { text: "Title" }
            HVTextField {
                objectName: "titleField"
                Layout.fillWidth: true
                placeholderText: "Issue title"
                text: sheet.model.title
                onTextEdited: sheet.model.title = text
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 8
            Caption { text: "Description" }
            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: 150
                radius: 6
                color: "transparent"
                border.width: 1
                border.color: Theme.alpha(Theme.secondaryLabel, 0.2)
                ScrollView {
                    anchors.fill: parent
                    anchors.margins: 4
                    TextArea {
                        objectName: "bodyEditor"
                        text: sheet.model.issueBody
                        onTextChanged: if (text !== sheet.model.issueBody) sheet.model.issueBody = text
                        font: Theme.hvBody
                        color: Theme.label
                        wrapMode: TextEdit.Wrap
                        selectByMouse: true
                        background: null
                    }
                }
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
        RowLayout {
            objectName: "successLine"
            visible: sheet.model.hasCreatedIssue
            spacing: 4
            HVIcon { name: "checkmark.circle.fill"; size: 14; color: Theme.hvSuccess }
            Text {
                objectName: "successText"
                text: "Created issue #" + sheet.model.createdNumber
                font: Theme.hvBody
                color: Theme.hvSuccess
            }
            Text {
                objectName: "openLink"
                visible: sheet.model.createdURL.toString() !== ""
                text: "Open on GitHub"
                font: Theme.hvCaption
                color: Theme.hvPrimary
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: UrlOpener.open(sheet.model.createdURL)
                }
            }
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
                title: "Create Issue"
                iconName: "exclamationmark.circle"
                variant: "primary"
                enabled: sheet.model.title !== ""
                onActivated: sheet.model.startCreate()
            }
        }
    }
}
