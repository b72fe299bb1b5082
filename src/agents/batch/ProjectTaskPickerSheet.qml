import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Agents.Batch

// Imports board tasks into the batch queue, grouped by project.
Rectangle {
    id: root
    property ProjectTaskPickerModel model: ProjectTaskPickerModel {}
    signal dismissed()

    implicitWidth: 520
    implicitHeight: 560
    radius: 12
    color: Theme.sheetBackground
    border.width: 0.5
    border.color: Theme.overlay(0.12)

    Component.onCompleted: model.load()
    Connections {
        target: root.model
        function onAdded() { root.dismissed() }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            spacing: 12
            ColumnLayout {
                spacing: 2
                Text { text: "Import from Projects"; font: Theme.font(15, Font.DemiBold); color: Theme.label }
                Text { objectName: "selectionText"; text: root.model.selectionText; font: Theme.hvCaption; color: Theme.secondaryLabel }
            }
            Item { Layout.fillWidth: true }
            AbstractButton {
                objectName: "cancelButton"
                contentItem: Text { text: "Cancel"; font: Theme.hvBody; color: Theme.secondaryLabel }
                background: Item {}
                onClicked: root.dismissed()
            }
            HVButton {
                objectName: "addButton"
                title: root.model.addTitle
                variant: "primary"
                enabled: root.model.selectedCount > 0
                onActivated: root.model.addSelected()
            }
        }
        HVDivider { Layout.fillWidth: true; strength: 0.15 }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: toolRow.implicitHeight + 16
            color: Theme.overlay(0.03)
            RowLayout {
                id: toolRow
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                spacing: 16
                Row {
                    spacing: 4
                    Text { text: "Complexity:"; font: Theme.hvCaption; color: Theme.secondaryLabel; anchors.verticalCenter: parent.verticalCenter }
                    HVPopupChoice {
                        objectName: "complexityChoice"
                        width: 110
                        model: root.model.complexityNames
                        currentIndex: root.model.complexityIndex
                        onActivated: index => root.model.complexityIndex = index
                    }
                }
                Row {
                    spacing: 4
                    Text { text: "Output:"; font: Theme.hvCaption; color: Theme.secondaryLabel; anchors.verticalCenter: parent.verticalCenter }
                    HVPopupChoice {
                        objectName: "formatChoice"
                        width: 110
                        model: root.model.outputFormatNames
                        currentIndex: root.model.outputFormatIndex
                        onActivated: index => root.model.outputFormatIndex = index
                    }
                }
                Item { Layout.fillWidth: true }
                AbstractButton {
                    objectName: "selectAllButton"
                    contentItem: Text { text: "Select All"; font: Theme.hvCaption; color: Theme.hvPrimary }
                    background: Item {}
                    onClicked: root.model.selectAll()
                }
                AbstractButton {
                    objectName: "selectNoneButton"
                    contentItem: Text { text: "None"; font: Theme.hvCaption; color: Theme.secondaryLabel }
                    background: Item {}
                    onClicked: root.model.selectNone()
                }
            }
        }
        HVDivider { Layout.fillWidth: true; strength: 0.15 }
        HVLoadingState {
            visible: root.model.isLoading
            Layout.fillWidth: true
            Layout.fillHeight: true
            rows: 4
        }
        HVEmptyState {
            objectName: "emptyState"
            visible: !root.model.isLoading && root.model.groups.length === 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            iconName: "tray"
            title: "No tasks found"
            subtitle: "Create tasks in the Projects section first"
        }
        ListView {
            objectName: "taskList"
            visible: !root.model.isLoading && root.model.groups.length > 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: root.model.groups
            ScrollBar.vertical: ScrollBar {}
            delegate: ColumnLayout {
                required property var modelData
                width: ListView.view.width
                spacing: 0
                Text {
                    Layout.leftMargin: 16
                    Layout.topMargin: 10
                    Layout.bottomMargin: 4
                    text: modelData.name
                    textFormat: Text.PlainText
                    font: Theme.hvCaption
                    color: Theme.secondaryLabel
                }
                Repeater {
                    model: modelData.tasks
                    delegate: AbstractButton {
                        required property var modelData
                        objectName: "taskRow"
                        Layout.fillWidth: true
                        Layout.leftMargin: 12
                        Layout.rightMargin: 12
                        implicitHeight: rowContent.implicitHeight + 12
                        background: Rectangle { radius: 6; color: Theme.overlay(0.03) }
                        onClicked: root.model.toggle(modelData.id)
                        contentItem: RowLayout {
                            id: rowContent
                            spacing: 8
                            HVIcon {
                                Layout.leftMargin: 8
                                name: modelData.selected ? "checkmark.circle.fill" : "circle"
                                size: 16
                                color: modelData.selected ? Theme.hvPrimary : Theme.secondaryLabel
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                Text {
                                    Layout.fillWidth: true
                                    text: modelData.title
                                    textFormat: Text.PlainText
                                    font: Theme.hvBody
                                    color: Theme.label
                                    elide: Text.ElideRight
                                }
                                Text {
                                    Layout.fillWidth: true
                                    visible: modelData.body.length > 0
                                    text: modelData.body
                                    textFormat: Text.PlainText
                                    font: Theme.hvCaption
                                    color: Theme.tertiaryLabel
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
