import QtQuick
import QtQuick.Controls
import Pellory.Design
import Pellory.Dashboard

// "Saved Layouts": each saved layout with its card count and age; load a
// copy into the editor, or activate, duplicate and delete it in the store.
BuilderSheet {
    id: root
    property var viewModel: null
    readonly property var rows: viewModel ? viewModel.savedLayoutRows : []

    title: "Saved Layouts"
    minimumWidth: 500
    minimumHeight: 300
    contentHeightHint: rows.length === 0 ? 200 : rows.length * 60

    HVEmptyState {
        objectName: "savedLayoutsEmpty"
        visible: root.rows.length === 0
        anchors.fill: parent
        iconName: "folder"
        title: "No saved layouts"
        subtitle: "Save your current layout to see it here."
    }

    ListView {
        objectName: "savedLayoutsList"
        visible: root.rows.length > 0
        anchors.fill: parent
        clip: true
        spacing: 8
        model: root.rows
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn; visible: parent.contentHeight > parent.height }
        delegate: Item {
            id: row
            required property var modelData
            objectName: "savedLayoutRow_" + modelData.id
            width: ListView.view.width
            height: rowContent.implicitHeight + 24

            HVGlassCard {
                anchors.fill: parent
                cornerRadius: 12
                shadowRadius: 8
            }
            Item {
                id: rowContent
                x: 12
                y: 12
                width: parent.width - 24
                implicitHeight: Math.max(texts.implicitHeight, buttons.implicitHeight)

                Column {
                    id: texts
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - buttons.width - 12
                    spacing: 2
                    Row {
                        width: parent.width
                        spacing: 4
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.min(implicitWidth, parent.width - (activeChip.visible ? activeChip.width + 4 : 0))
                            text: row.modelData.name
                            textFormat: Text.PlainText
                            font: Theme.font(Theme.hvBody.pixelSize, Font.Medium)
                            color: Theme.label
                            elide: Text.ElideRight
                        }
                        BuilderChip {
                            id: activeChip
                            objectName: "activeChip"
                            visible: row.modelData.isActive
                            anchors.verticalCenter: parent.verticalCenter
                            text: "Active"
                            tint: Theme.hvSuccess
                            pixelSize: 9
                            weight: Font.Bold
                            horizontalPadding: 4
                            verticalPadding: 1
                        }
                    }
                    Text {
                        width: parent.width
                        text: row.modelData.summary
                        textFormat: Text.PlainText
                        font: Theme.hvCaption
                        color: Theme.secondaryLabel
                        elide: Text.ElideRight
                    }
                }

                Row {
                    id: buttons
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 4
                    component TextAction: AbstractButton {
                        id: action
                        property string label
                        property color tint
                        implicitWidth: actionText.implicitWidth + 8
                        implicitHeight: actionText.implicitHeight + 4
                        hoverEnabled: true
                        Accessible.name: label
                        background: Item {}
                        contentItem: Text {
                            id: actionText
                            text: action.label
                            horizontalAlignment: Text.AlignHCenter
                            font: Theme.hvCaption
                            color: action.tint
                        }
                    }
                    component SymbolAction: AbstractButton {
                        id: symbolAction
                        property string symbol
                        property color tint
                        implicitWidth: 20
                        implicitHeight: 20
                        hoverEnabled: true
                        background: Item {}
                        contentItem: HVIcon {
                            name: symbolAction.symbol
                            size: 11
                            color: symbolAction.tint
                        }
                    }
                    TextAction {
                        objectName: "loadButton"
                        anchors.verticalCenter: parent.verticalCenter
                        label: "Load"
                        tint: Theme.hvPrimary
                        onClicked: {
                            if (root.viewModel)
                                root.viewModel.loadSavedLayout(row.modelData.id)
                            root.close()
                        }
                    }
                    TextAction {
                        objectName: "activateButton"
                        visible: !row.modelData.isActive
                        anchors.verticalCenter: parent.verticalCenter
                        label: "Activate"
                        tint: Theme.hvSuccess
                        onClicked: if (root.viewModel) root.viewModel.activateSavedLayout(row.modelData.id)
                    }
                    SymbolAction {
                        objectName: "duplicateButton"
                        anchors.verticalCenter: parent.verticalCenter
                        Accessible.name: "Duplicate"
                        symbol: "doc.on.doc"
                        tint: Theme.secondaryLabel
                        onClicked: if (root.viewModel) root.viewModel.duplicateSavedLayout(row.modelData.id)
                    }
                    SymbolAction {
                        objectName: "deleteButton"
                        visible: !row.modelData.isDefault
                        anchors.verticalCenter: parent.verticalCenter
                        Accessible.name: "Delete"
                        symbol: "trash"
                        tint: Theme.hvDanger
                        onClicked: if (root.viewModel) root.viewModel.deleteSavedLayout(row.modelData.id)
                    }
                }
            }
        }
    }
}
