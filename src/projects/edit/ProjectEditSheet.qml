import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.State
import Pellory.Projects.Edit

// "Edit Project": name, description, colour, status, deployment links and
// the manifest file of one project. The presenter stores what `model` hands
// to its save handler and closes the sheet on `closeRequested`.
Rectangle {
    id: sheet
    required property ProjectEditSheetModel model
    signal closeRequested()

    implicitWidth: 520
    implicitHeight: 640
    color: Theme.sheetBackground

    Component.onCompleted: sheet.model.loadFromProject()
    Component.onDestruction: sheet.model.markClosed()

    Connections {
        target: sheet.model
        function onDismissRequested() { sheet.closeRequested() }
    }

    component Caption: Text {
        font: Theme.hvCaption
        color: Theme.secondaryLabel
        textFormat: Text.PlainText
    }
    component Divider: Rectangle {
        property real strength: 0.15
        Layout.fillWidth: true
        implicitHeight: 1
        color: Theme.overlay(strength)
    }
    component LinkRow: RowLayout {
        id: linkRow
        property string symbol
        property string label
        default property alias editor: editorHolder.data
        Layout.fillWidth: true
        spacing: 12
        HVIcon { name: linkRow.symbol; Layout.preferredWidth: 20; color: Theme.secondaryLabel }
        Caption { text: linkRow.label; Layout.preferredWidth: 140 }
        Item { id: editorHolder; Layout.fillWidth: true; implicitHeight: childrenRect.height }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            ColumnLayout {
                spacing: 2
                Layout.fillWidth: true
                Text { objectName: "sheetTitle"; text: "Edit Project"; font: Theme.hvTitle; color: Theme.label }
                Text {
                    objectName: "folderLine"
                    Layout.fillWidth: true
                    text: sheet.model.folderPath
                    textFormat: Text.PlainText
                    font.family: Theme.monoFamily
                    font.pixelSize: Theme.hvCaption.pixelSize
                    color: Theme.secondaryLabel
                    elide: Text.ElideMiddle
                }
            }
            HVIconButton {
                objectName: "closeButton"
                symbol: "xmark.circle.fill"
                symbolSize: 20
                symbolColor: Theme.secondaryLabel
                implicitWidth: 28
                implicitHeight: 28
                onClicked: sheet.closeRequested()
            }
        }
        Divider {}

        ScrollView {
            id: scroller
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: availableWidth
            ScrollBar.vertical.policy: ScrollBar.AsNeeded

            ColumnLayout {
                id: form
                x: 16
                y: 16
                width: scroller.availableWidth - 32
                spacing: 16

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 12
                    Caption { text: "Name" }
                    HVTextField {
                        objectName: "nameField"
                        Layout.fillWidth: true
                        placeholderText: "Project name"
                        text: sheet.model.name
                        onTextEdited: sheet.model.name = text
                    }
                    Caption { text: "Description" }
                    HVTextField {
                        objectName: "descriptionField"
                        Layout.fillWidth: true
                        placeholderText: "Optional description"
                        text: sheet.model.projectDescription
                        onTextEdited: sheet.model.projectDescription = text
                    }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    Caption { text: "Color" }
                    Flow {
                        Layout.fillWidth: true
                        spacing: 8
                        Repeater {
                            model: sheet.model.presetColors
                            Rectangle {
                                required property string modelData
                                objectName: "swatch_" + modelData
                                width: 28
                                height: 28
                                radius: 14
                                color: AppStyle.initHex(modelData)
                                HVIcon {
                                    objectName: "check"
                                    anchors.centerIn: parent
                                    visible: parent.modelData === sheet.model.colorHex
                                    name: "checkmark"
                                    size: 12
                                    color: "white"
                                }
                                TapHandler { onTapped: sheet.model.colorHex = parent.modelData }
                            }
                        }
                    }
                    RowLayout {
                        spacing: 8
                        Caption { text: "Custom:" }
                        HVTextField {
                            objectName: "customHexField"
                            Layout.preferredWidth: 100
                            placeholderText: "#hex"
                            font.family: Theme.monoFamily
                            font.pixelSize: Theme.hvCaption.pixelSize
                            text: sheet.model.customHex
                            onTextEdited: sheet.model.customHex = text
                            onSubmitted: sheet.model.applyCustomHex()
                        }
                        Rectangle {
                            objectName: "colorPreview"
                            width: 20
                            height: 20
                            radius: 10
                            color: AppStyle.initHex(sheet.model.colorHex)
                        }
                    }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    Caption { text: "Status" }
                    HVSegmentedPicker {
                        objectName: "statusPicker"
                        Layout.fillWidth: true
                        options: [{label: "Active", value: 0}, {label: "Paused", value: 1}, {label: "Completed", value: 2}]
                        value: sheet.model.status
                        onPicked: (value) => sheet.model.status = value
                    }
                }

                Divider { strength: 0.1 }

                ColumnLayout {
                    objectName: "repositoryBlock"
                    visible: sheet.model.showRepository
                    Layout.fillWidth: true
                    spacing: 4
                    Caption { text: "Repository" }
                    RowLayout {
                        spacing: 8
                        Layout.fillWidth: true
                        HVIcon { name: "chevron.left.slash.chevron.right"; color: Theme.secondaryLabel }
                        Text {
                            Layout.fillWidth: true
                            text: sheet.model.remoteURL
                            textFormat: Text.PlainText
                            font.family: Theme.monoFamily
                            font.pixelSize: Theme.hvCaption.pixelSize
                            color: Theme.secondaryLabel
                            elide: Text.ElideMiddle
                        }
                    }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 12
                    AbstractButton {
                        objectName: "deploymentToggle"
                        Layout.fillWidth: true
                        implicitHeight: deploymentLabel.implicitHeight + 4
                        onClicked: sheet.model.showDeploymentSection = !sheet.model.showDeploymentSection
                        contentItem: RowLayout {
                            id: deploymentLabel
                            spacing: 8
                            HVIcon { name: sheet.model.showDeploymentSection ? "chevron.down" : "chevron.right"; size: 10 }
                            HVIcon { name: "link.badge.plus"; color: Theme.hvPrimary }
                            Text { text: "Deployment Platform Links"; font: Theme.hvSubheadline; color: Theme.label }
                            Item { Layout.fillWidth: true }
                        }
                    }
                    ColumnLayout {
                        objectName: "deploymentSection"
                        visible: sheet.model.showDeploymentSection
                        Layout.fillWidth: true
                        spacing: 12
                        Caption { Layout.topMargin: 4; text: "Link this project to deployment platforms." }
                        LinkRow {
                            objectName: "vercelRow"
                            visible: sheet.model.showVercel
                            symbol: "n.circle.fill"
                            label: "Vercel Project"
                            HVPopupChoice {
                                objectName: "vercelPicker"
                                width: parent.width
                                model: sheet.model.vercelChoices
                                textRole: "name"
                                valueRole: "id"
                                currentIndex: count > 0 ? indexOfValue(sheet.model.linkedVercelId) : -1
                                onActivated: (index) => sheet.model.linkedVercelId = valueAt(index)
                            }
                        }
                        LinkRow {
                            objectName: "railwayRow"
                            visible: sheet.model.showRailway
                            symbol: "train.side.front.car"
                            label: "Railway Project ID"
                            HVTextField {
                                width: parent.width
                                placeholderText: "e.g. a1b2c3d4-..."
                                font.family: Theme.monoFamily
                                font.pixelSize: Theme.hvCaption.pixelSize
                                text: sheet.model.linkedRailwayId
                                onTextEdited: sheet.model.linkedRailwayId = text
                            }
                        }
                        LinkRow {
                            objectName: "netlifyRow"
                            visible: sheet.model.showNetlify
                            symbol: "n.circle.fill"
                            label: "Netlify Site ID"
                            HVTextField {
                                width: parent.width
                                placeholderText: "e.g. abc123.netlify.app"
                                font.family: Theme.monoFamily
                                font.pixelSize: Theme.hvCaption.pixelSize
                                text: sheet.model.linkedNetlifyId
                                onTextEdited: sheet.model.linkedNetlifyId = text
                            }
                        }
                        LinkRow {
                            objectName: "firebaseRow"
                            visible: sheet.model.showFirebase
                            symbol: "flame.fill"
                            label: "Firebase Project ID"
                            HVTextField {
                                width: parent.width
                                placeholderText: "e.g. my-app-prod"
                                font.family: Theme.monoFamily
                                font.pixelSize: Theme.hvCaption.pixelSize
                                text: sheet.model.linkedFirebaseId
                                onTextEdited: sheet.model.linkedFirebaseId = text
                            }
                        }
                        Caption {
                            objectName: "integrationsHint"
                            visible: sheet.model.showIntegrationsHint
                            Layout.fillWidth: true
                            wrapMode: Text.Wrap
                            text: "Connect integrations in Integrations Hub to link deployment platforms here."
                        }
                    }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    Caption { text: "Manifest File" }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 8
                        HVIcon {
                            objectName: "manifestSymbol"
                            name: sheet.model.manifestExists ? "checkmark.circle.fill" : "circle.dashed"
                            color: sheet.model.manifestExists ? Theme.hvSuccess : Theme.secondaryLabel
                        }
                        Text {
                            Layout.fillWidth: true
                            text: sheet.model.manifestPath
                            textFormat: Text.PlainText
                            font.family: Theme.monoFamily
                            font.pixelSize: Theme.hvCaption.pixelSize
                            color: Theme.secondaryLabel
                            elide: Text.ElideMiddle
                        }
                        HVButton {
                            objectName: "createManifestButton"
                            visible: sheet.model.canCreateManifest
                            title: "Create"
                            variant: "secondary"
                            onActivated: sheet.model.createManifest()
                        }
                    }
                }

                RowLayout {
                    objectName: "saveMessageRow"
                    visible: sheet.model.saveMessage !== ""
                    spacing: 8
                    HVIcon { name: "checkmark.circle.fill"; color: Theme.hvSuccess }
                    Text { text: sheet.model.saveMessage; font: Theme.hvCaption; color: Theme.hvSuccess }
                }
                Item { implicitHeight: 16 }
            }
        }

        Divider {}
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            Item { Layout.fillWidth: true }
            HVButton {
                objectName: "cancelButton"
                title: "Cancel"
                variant: "ghost"
                onActivated: sheet.closeRequested()
            }
            HVButton {
                objectName: "saveButton"
                title: "Save Changes"
                iconName: "checkmark"
                variant: "primary"
                enabled: sheet.model.canSave
                onActivated: sheet.model.save()
            }
        }
    }
}
