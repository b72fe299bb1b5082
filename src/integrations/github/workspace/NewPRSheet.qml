import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.GitHub.Workspace

// "New Pull Request": title, head and base branches, a description and the
// draft choice; the outcome shows in place and the sheet stays open.
Rectangle {
    id: sheet
    required property NewPRSheetModel model
    signal closeRequested()

    implicitWidth: 520
    implicitHeight: column.implicitHeight + 32
    color: Theme.sheetBackground

    component Caption: Text {
        font: Theme.hvCaption
        color: Theme.secondaryLabel
    }

    Component.onCompleted: model.appear()

    ColumnLayout {
        id: column
        x: 16
        y: 16
        width: sheet.width - 32
        spacing: 12

        HVSectionHeader {
            Layout.fillWidth: true
            title: "New Pull Request"
            subtitle: sheet.model.owner + "/" + sheet.model.repo
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 8
            Caption { text: "Title" }
            HVTextField {
                objectName: "titleField"
                Layout.fillWidth: true
                placeholderText: "PR title"
                text: sheet.model.title
                onTextEdited: sheet.model.title = text
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            ColumnLayout {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                spacing: 8
                Caption { text: "Head (source)" }
                HVPopupChoice {
                    objectName: "headPicker"
                    Layout.fillWidth: true
                    model: ["Select branch"].concat(sheet.model.branchNames)
                    currentIndex: sheet.model.headIndex + 1
                    onActivated: index => sheet.model.headIndex = index - 1
                }
            }
            HVIcon { Layout.alignment: Qt.AlignBottom; Layout.bottomMargin: 4; name: "arrow.right"; size: 14; color: Theme.secondaryLabel }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                spacing: 8
                Caption { text: "Base (target)" }
                HVPopupChoice {
                    objectName: "basePicker"
                    Layout.fillWidth: true
                    model: ["Select branch"].concat(sheet.model.branchNames)
                    currentIndex: sheet.model.baseIndex + 1
                    onActivated: index => sheet.model.baseIndex = index - 1
                }
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 8
            Caption { text: "Description" }
            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: 120
                radius: 6
                color: "transparent"
                border.width: 1
                border.color: Theme.alpha(Theme.secondaryLabel, 0.2)
                ScrollView {
                    anchors.fill: parent
                    anchors.margins: 4
                    TextArea {
                        objectName: "bodyEditor"
                        text: sheet.model.prBody
                        onTextChanged: if (text !== sheet.model.prBody) sheet.model.prBody = text
                        font: Theme.hvBody
                        color: Theme.label
                        wrapMode: TextEdit.Wrap
                        selectByMouse: true
                        background: null
                    }
                }
            }
        }
        HVSwitch {
            objectName: "draftToggle"
            Layout.fillWidth: true
            label: "Create as draft"
            checked: sheet.model.isDraft
            onToggled: sheet.model.isDraft = checked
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
            visible: sheet.model.hasCreatedPR
            spacing: 4
            HVIcon { name: "checkmark.circle.fill"; size: 14; color: Theme.hvSuccess }
            Text {
                objectName: "successText"
                text: "Created PR #" + sheet.model.createdNumber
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
                title: "Create PR"
                iconName: "arrow.triangle.merge"
                variant: "primary"
                enabled: sheet.model.canCreate
                onActivated: sheet.model.startCreate()
            }
        }
    }
}
