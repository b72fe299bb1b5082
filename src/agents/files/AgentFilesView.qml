import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Agents

// One agent's knowledge-base files: the list on the left, the open file's
// editor on the right. Failures stay silent (see the view model).
Item {
    id: root
    property string agentId
    property AgentFilesViewModel viewModel: AgentFilesViewModel {}

    Component.onCompleted: root.viewModel.startLoad(root.agentId)

    RowLayout {
        anchors.fill: parent
        spacing: 0

        ColumnLayout {
            objectName: "filesPane"
            Layout.fillHeight: true
            Layout.preferredWidth: 200
            Layout.minimumWidth: 180
            Layout.maximumWidth: 220
            spacing: 0
            RowLayout {
                Layout.fillWidth: true
                Layout.margins: 12
                Text {
                    text: "Files"
                    font: Theme.font(Theme.hvHeadline.pixelSize, Font.DemiBold)
                    color: Theme.label
                }
                Item { Layout.fillWidth: true }
            }
            HVDivider { Layout.fillWidth: true }
            Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            ListView {
                id: fileList
                objectName: "fileList"
                visible: root.viewModel.files.length > 0 || root.viewModel.isLoading
                anchors.fill: parent
                clip: true
                model: root.viewModel.files
                delegate: Rectangle {
                    id: row
                    required property var modelData
                    objectName: "fileRow_" + modelData.filename
                    width: ListView.view.width
                    implicitHeight: rowColumn.implicitHeight + 16
                    color: root.viewModel.selectedFilename === row.modelData.filename
                           ? Theme.alpha(Theme.hvPrimary, 0.1) : "transparent"
                    Column {
                        id: rowColumn
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.leftMargin: 12
                        anchors.rightMargin: 8
                        spacing: 2
                        Text {
                            width: parent.width
                            text: row.modelData.filename
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: Theme.font(Theme.hvSubheadline.pixelSize, Font.Medium)
                            color: Theme.label
                        }
                        Text {
                            visible: row.modelData.sizeText !== undefined
                            text: row.modelData.sizeText !== undefined ? row.modelData.sizeText : ""
                            textFormat: Text.PlainText
                            font: Theme.hvCaption
                            color: Theme.secondaryLabel
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.viewModel.startSelectFile(row.modelData.filename)
                    }
                }
            }
            HVEmptyState {
                objectName: "noFiles"
                visible: !(root.viewModel.files.length > 0 || root.viewModel.isLoading)
                anchors.fill: parent
                iconName: "doc.text"
                title: "No Files"
                subtitle: "Agent knowledge base files appear here."
            }
            }
        }

        HVDivider { vertical: true; Layout.fillHeight: true }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            ColumnLayout {
                anchors.fill: parent
                visible: root.viewModel.hasSelection
                spacing: 0
                RowLayout {
                    Layout.fillWidth: true
                    Layout.margins: 12
                    Text {
                        objectName: "openFileName"
                        text: root.viewModel.selectedFilename
                        textFormat: Text.PlainText
                        elide: Text.ElideMiddle
                        Layout.fillWidth: true
                        font: Theme.font(Theme.hvSubheadline.pixelSize, Font.Medium)
                        color: Theme.secondaryLabel
                    }
                    HVSpinner {
                        objectName: "savingIndicator"
                        visible: root.viewModel.isSaving
                        scale: 0.7
                    }
                    HVButton {
                        objectName: "saveButton"
                        visible: !root.viewModel.isSaving
                        title: "Save"
                        variant: "primary"
                        onActivated: root.viewModel.startSave()
                    }
                }
                HVDivider { Layout.fillWidth: true }
                ScrollView {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    TextArea {
                        objectName: "fileEditor"
                        text: root.viewModel.editContent
                        onTextChanged: if (text !== root.viewModel.editContent) root.viewModel.editContent = text
                        textFormat: TextEdit.PlainText
                        font: Theme.monoFont(Theme.hvCaption.pixelSize)
                        color: Theme.label
                        wrapMode: TextEdit.Wrap
                        background: null
                    }
                }
            }
            HVEmptyState {
                objectName: "selectFile"
                anchors.fill: parent
                visible: !root.viewModel.hasSelection
                iconName: "doc.text"
                title: "Select a File"
                subtitle: "Choose a file from the list to view or edit its contents."
            }
        }
    }
}
