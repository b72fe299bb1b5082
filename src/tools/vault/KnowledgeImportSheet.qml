import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Vault

// The review of one dropped Markdown file before it becomes a vault note.
Rectangle {
    id: root
    property KnowledgeImportSheetModel viewModel
    readonly property bool ready: viewModel !== null
    readonly property color purple: Qt.rgba(0.5, 0.3, 0.8, 1)

    width: 560
    height: 620
    implicitWidth: 560
    implicitHeight: 620
    radius: 12
    color: Theme.sheetBackground
    border.width: 0.5
    border.color: Theme.overlay(0.12)

    component FieldLabel: Text {
        textFormat: Text.PlainText
        font: Theme.font(Theme.hvCaption.pixelSize, Font.DemiBold)
        color: Theme.label
    }
    component FieldHint: Text {
        textFormat: Text.PlainText
        font: Theme.font(10)
        color: Theme.tertiaryLabel
        wrapMode: Text.Wrap
        Layout.fillWidth: true
    }
    component FieldBox: Rectangle {
        radius: 6
        color: Theme.alpha(Theme.label, 0.05)
    }
    component SheetField: TextField {
        Layout.fillWidth: true
        placeholderTextColor: Theme.tertiaryLabel
        font: Theme.hvBody
        color: Theme.label
        padding: 8
        background: FieldBox {}
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 12
            Layout.bottomMargin: 12
            ColumnLayout {
                spacing: 2
                Text { text: "Add to Knowledge Base"; textFormat: Text.PlainText; font: Theme.font(Theme.hvHeadline.pixelSize, Font.DemiBold); color: Theme.label }
                Text { text: "Review before adding to 02_knowledge/"; textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.secondaryLabel }
            }
            Item { Layout.fillWidth: true }
            AbstractButton {
                objectName: "cancelButton"
                implicitWidth: cancelText.implicitWidth + 8
                implicitHeight: cancelText.implicitHeight + 8
                onClicked: if (root.ready) root.viewModel.cancel()
                background: Item {}
                contentItem: Text { id: cancelText; text: "Cancel"; textFormat: Text.PlainText; font: Theme.hvBody; color: Theme.secondaryLabel }
            }
        }
        HVDivider { Layout.fillWidth: true; strength: 0.15 }

        ScrollView {
            id: form
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            ScrollBar.vertical.policy: ScrollBar.AlwaysOn
            ColumnLayout {
                width: form.availableWidth - 32
                x: 16
                spacing: 16
                Item { implicitHeight: 0 }

                ColumnLayout {
                    spacing: 4
                    Layout.fillWidth: true
                    FieldLabel { text: "Title" }
                    SheetField {
                        objectName: "titleField"
                        placeholderText: "Note title"
                        text: root.ready ? root.viewModel.title : ""
                        onTextEdited: root.viewModel.title = text
                    }
                    FieldHint { text: "Claim-style preferred: \"X reduces Y by Z\"" }
                }

                ColumnLayout {
                    spacing: 4
                    Layout.fillWidth: true
                    FieldLabel { text: "Location" }
                    ButtonGroup { id: locationGroup }
                    Repeater {
                        model: root.ready ? root.viewModel.subfolderOptions : []
                        RadioButton {
                            id: option
                            required property var modelData
                            objectName: "location:" + modelData.value
                            ButtonGroup.group: locationGroup
                            checked: root.ready && root.viewModel.subfolder === modelData.value
                            onToggled: if (checked) root.viewModel.subfolder = modelData.value
                            padding: 2
                            spacing: 8
                            indicator: Rectangle {
                                x: option.leftPadding
                                y: option.topPadding + (option.availableHeight - height) / 2
                                width: 14
                                height: 14
                                radius: 7
                                color: option.checked ? root.purple : "transparent"
                                border.width: option.checked ? 0 : 1
                                border.color: Theme.overlay(0.35)
                                Rectangle {
                                    anchors.centerIn: parent
                                    width: 6
                                    height: 6
                                    radius: 3
                                    color: "white"
                                    visible: option.checked
                                }
                            }
                            contentItem: Text {
                                leftPadding: option.indicator.width + option.spacing
                                text: option.modelData.label
                                textFormat: Text.PlainText
                                font: Theme.hvBody
                                color: Theme.label
                                verticalAlignment: Text.AlignVCenter
                            }
                        }
                    }
                    FieldHint { text: "Where in 02_knowledge/ to place this note" }
                }

                ColumnLayout {
                    spacing: 4
                    Layout.fillWidth: true
                    FieldLabel { text: "Tags" }
                    SheetField {
                        objectName: "tagsField"
                        placeholderText: "machine-learning, databases, performance"
                        text: root.ready ? root.viewModel.tagsText : ""
                        onTextEdited: root.viewModel.tagsText = text
                    }
                    FieldHint { text: "Comma-separated" }
                }

                ColumnLayout {
                    spacing: 4
                    Layout.fillWidth: true
                    FieldLabel { text: "Index Description" }
                    SheetField {
                        objectName: "indexDescriptionField"
                        placeholderText: "e.g. Explains how X works and why it matters for Y"
                        text: root.ready ? root.viewModel.indexDescription : ""
                        onTextEdited: root.viewModel.indexDescription = text
                    }
                    FieldHint { text: "One sentence for the vault index (helps agents find this note). Optional." }
                }

                ColumnLayout {
                    spacing: 4
                    Layout.fillWidth: true
                    FieldLabel { text: "Confidence" }
                    Slider {
                        id: slider
                        objectName: "confidenceSlider"
                        Layout.fillWidth: true
                        from: 0.5
                        to: 1.0
                        stepSize: 0.05
                        snapMode: Slider.SnapAlways
                        value: root.ready ? root.viewModel.confidence : 1.0
                        onMoved: root.viewModel.confidence = value
                        background: Rectangle {
                            x: slider.leftPadding
                            y: slider.topPadding + slider.availableHeight / 2 - height / 2
                            width: slider.availableWidth
                            height: 4
                            radius: 2
                            color: Theme.overlay(0.1)
                            Rectangle {
                                width: slider.visualPosition * parent.width
                                height: parent.height
                                radius: 2
                                color: root.purple
                            }
                        }
                    }
                    FieldHint { objectName: "confidenceHint"; text: root.ready ? root.viewModel.confidenceHint : "" }
                }

                ColumnLayout {
                    spacing: 4
                    Layout.fillWidth: true
                    Text {
                        text: "Content Preview"
                        textFormat: Text.PlainText
                        font: Theme.font(Theme.hvCaption.pixelSize, Font.DemiBold)
                        color: Theme.secondaryLabel
                    }
                    Rectangle {
                        Layout.fillWidth: true
                        implicitHeight: preview.implicitHeight + 16
                        radius: 6
                        color: Theme.alpha(Theme.label, 0.04)
                        Text {
                            id: preview
                            objectName: "contentPreview"
                            x: 8
                            y: 8
                            width: parent.width - 16
                            text: root.ready ? root.viewModel.previewText : ""
                            textFormat: Text.PlainText
                            font: Theme.monoFont(Theme.hvCaption.pixelSize)
                            color: root.ready && root.viewModel.previewIsEmpty ? Theme.tertiaryLabel : Theme.label
                            wrapMode: Text.WrapAnywhere
                        }
                    }
                }
                Item { implicitHeight: 0 }
            }
        }
        HVDivider { Layout.fillWidth: true; strength: 0.15 }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: Math.max(footer.implicitHeight, 32) + 16
            color: Theme.alpha(Theme.hvPrimary, 0.04)
            RowLayout {
                id: footer
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                anchors.topMargin: 8
                anchors.bottomMargin: 8
                readonly property string error: root.ready ? root.viewModel.errorMessage : ""
                RowLayout {
                    visible: footer.error !== ""
                    spacing: 4
                    Layout.fillWidth: true
                    HVIcon { name: "exclamationmark.triangle"; size: 11; color: Theme.hvDanger }
                    Text {
                        objectName: "errorMessage"
                        text: footer.error
                        textFormat: Text.PlainText
                        font: Theme.hvCaption
                        color: Theme.hvDanger
                        elide: Text.ElideRight
                        Layout.fillWidth: true
                    }
                }
                Item { visible: footer.error === ""; Layout.fillWidth: true }
                HVSpinner { visible: root.ready && root.viewModel.isSubmitting }
                HVButton {
                    objectName: "addButton"
                    visible: !root.ready || !root.viewModel.isSubmitting
                    title: "Add to Knowledge Base"
                    iconName: "plus.circle.fill"
                    variant: "primary"
                    enabled: root.ready && root.viewModel.canSubmit
                    onActivated: root.viewModel.startSubmit()
                }
            }
        }
    }
}
