import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Agents

// One agent's key-value memory: the entries with a delete button each, and a
// sheet to add one. Failures stay silent (see the view model).
Item {
    id: root
    property string agentId
    property AgentMemoryViewModel viewModel: AgentMemoryViewModel {}

    Component.onCompleted: root.viewModel.startLoad(root.agentId)

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 12
            Text {
                text: "Memory"
                font: Theme.font(Theme.hvHeadline.pixelSize, Font.DemiBold)
                color: Theme.label
            }
            Item { Layout.fillWidth: true }
            HVIconButton {
                objectName: "addMemoryButton"
                symbol: "plus"
                toolTip: "Add Memory Entry"
                onActivated: root.viewModel.showAddSheet = true
            }
        }
        HVDivider { Layout.fillWidth: true }
        HVLoadingState {
            objectName: "memoryLoading"
            visible: root.viewModel.isLoading
            rows: 4
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
        ListView {
            objectName: "memoryList"
            visible: !root.viewModel.isLoading && root.viewModel.entries.length > 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: root.viewModel.entries
            delegate: Item {
                id: entryRow
                required property var modelData
                objectName: "memoryRow_" + modelData.key
                width: ListView.view.width
                implicitHeight: rowLayout.implicitHeight + 16
                RowLayout {
                    id: rowLayout
                    anchors.fill: parent
                    anchors.leftMargin: 12
                    anchors.rightMargin: 12
                    Column {
                        Layout.fillWidth: true
                        spacing: 2
                        Text {
                            width: parent.width
                            text: entryRow.modelData.key
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: Theme.font(Theme.hvSubheadline.pixelSize, Font.Medium)
                            color: Theme.label
                        }
                        Text {
                            objectName: "memoryValue"
                            width: parent.width
                            text: entryRow.modelData.valueText
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            font: Theme.hvCaption
                            color: Theme.secondaryLabel
                        }
                    }
                    HVIconButton {
                        objectName: "deleteMemory"
                        symbol: "trash"
                        symbolColor: Theme.hvDanger
                        onActivated: root.viewModel.startDeleteEntry(entryRow.modelData.key)
                    }
                }
            }
        }
        HVEmptyState {
            objectName: "noMemory"
            visible: !root.viewModel.isLoading && root.viewModel.entries.length === 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            iconName: "brain"
            title: "No Memory"
            subtitle: "This agent has no stored key-value memory."
        }
    }

    Popup {
        id: addSheet
        objectName: "addMemorySheet"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        visible: root.viewModel.showAddSheet
        onClosed: root.viewModel.showAddSheet = false
        padding: 24
        background: Rectangle {
            radius: 12
            color: Theme.sheetBackground
            border.width: 0.5
            border.color: Theme.hairline
        }
        contentItem: ColumnLayout {
            spacing: 16
            Text {
                text: "Add Memory Entry"
                font: Theme.font(Theme.hvTitle.pixelSize, Font.Bold)
                color: Theme.label
            }
            HVTextField {
                objectName: "memoryKeyField"
                Layout.minimumWidth: 320
                Layout.fillWidth: true
                placeholderText: "Key"
                text: root.viewModel.newKey
                onTextEdited: root.viewModel.newKey = text
            }
            HVTextField {
                objectName: "memoryValueField"
                Layout.fillWidth: true
                placeholderText: "Value"
                text: root.viewModel.newValue
                onTextEdited: root.viewModel.newValue = text
            }
            RowLayout {
                Layout.alignment: Qt.AlignRight
                spacing: 8
                HVButton {
                    objectName: "memoryCancel"
                    title: "Cancel"
                    variant: "ghost"
                    onActivated: root.viewModel.showAddSheet = false
                }
                HVButton {
                    objectName: "memoryAdd"
                    title: "Add"
                    variant: "primary"
                    onActivated: root.viewModel.startAddEntry()
                }
            }
        }
    }
}
