import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Shell

// The sheet that lists, creates, renames and deletes sidebar groups.
SheetFrame {
    id: root
    property GroupManagerModel viewModel
    signal closed()

    implicitWidth: 480
    implicitHeight: 680
    title: "Manage Groups"
    onCloseClicked: root.closed()

    Shortcut {
        sequence: StandardKey.Cancel
        onActivated: root.closed()
    }

    component GroupForm: Rectangle {
        id: form
        property bool editing: false
        property string groupId
        implicitHeight: formColumn.implicitHeight + 24
        radius: 8
        color: Theme.alpha(Theme.hvPrimary, 0.03)
        border.width: 1
        border.color: Theme.alpha(Theme.hvPrimary, 0.15)
        ColumnLayout {
            id: formColumn
            anchors.fill: parent
            anchors.margins: 12
            spacing: 12
            RowLayout {
                Layout.fillWidth: true
                Text {
                    text: form.editing ? "Edit Group" : "New Group"
                    font: Theme.hvSubheadline
                    color: Theme.label
                }
                Item { Layout.fillWidth: true }
                AbstractButton {
                    hoverEnabled: true
                    onClicked: form.editing ? root.viewModel.cancelEditing() : root.viewModel.closeNewGroupForm()
                    contentItem: Text {
                        text: "Cancel"
                        font: Theme.hvCaption
                        color: Theme.secondaryLabel
                        opacity: parent.hovered ? 0.75 : 1
                    }
                }
            }
            HVTextField {
                objectName: form.editing ? "editNameField" : "newNameField"
                Layout.fillWidth: true
                placeholderText: "Group name"
                text: root.viewModel.newGroupName
                onTextEdited: root.viewModel.newGroupName = text
            }
            Text {
                text: "Icon"
                font: Theme.hvCaption
                color: Theme.secondaryLabel
            }
            SFSymbolPicker {
                Layout.fillWidth: true
                selectedSymbol: root.viewModel.newGroupIcon
                onPicked: (name) => root.viewModel.newGroupIcon = name
            }
            RowLayout {
                Layout.fillWidth: true
                Item { Layout.fillWidth: true }
                HVButton {
                    objectName: form.editing ? "saveGroupButton" : "createGroupButton"
                    title: form.editing ? "Save" : "Create Group"
                    iconName: form.editing ? "checkmark" : "folder.badge.plus"
                    variant: "primary"
                    enabled: root.viewModel.canConfirm
                    onActivated: form.editing ? root.viewModel.saveGroup(form.groupId) : root.viewModel.createGroup()
                }
            }
        }
    }

    body: [
        ColumnLayout {
            objectName: "emptyState"
            Layout.fillWidth: true
            Layout.topMargin: 40
            visible: root.viewModel && root.viewModel.showEmptyState
            spacing: 8
            HVIcon {
                Layout.alignment: Qt.AlignHCenter
                name: "folder.badge.questionmark"
                size: 32
                color: Theme.tertiaryLabel
            }
            Text {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: "No groups yet"
                font: Theme.hvSubheadline
                color: Theme.secondaryLabel
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: 300
                text: "Groups let you organize custom sidebar items under a single icon that expands on hover."
                font: Theme.hvCaption
                color: Theme.tertiaryLabel
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
            }
        },
        Repeater {
            model: root.viewModel
            delegate: Loader {
                id: row
                required property string groupId
                required property string name
                required property string iconName
                required property string memberCountText
                required property bool isEditing
                Layout.fillWidth: true
                sourceComponent: isEditing ? editForm : plainRow
                Component {
                    id: editForm
                    GroupForm { editing: true; groupId: row.groupId }
                }
                Component {
                    id: plainRow
                    Rectangle {
                        objectName: "groupRow"
                        implicitHeight: rowLayout.implicitHeight + 24
                        radius: 8
                        color: Theme.ultraThinMaterial
                        border.width: 1
                        border.color: Theme.alpha(Theme.label, 0.08)
                        RowLayout {
                            id: rowLayout
                            anchors.fill: parent
                            anchors.margins: 12
                            spacing: 8
                            HVIcon {
                                Layout.preferredWidth: 28
                                name: row.iconName
                                size: 18
                                color: Theme.hvPrimary
                            }
                            ColumnLayout {
                                spacing: 1
                                Text {
                                    text: row.name
                                    textFormat: Text.PlainText
                                    font: Theme.font(14, Font.Medium)
                                    color: Theme.label
                                }
                                Text {
                                    objectName: "memberCount"
                                    text: row.memberCountText
                                    font: Theme.hvCaption
                                    color: Theme.tertiaryLabel
                                }
                            }
                            Item { Layout.fillWidth: true }
                            HVIconButton {
                                symbol: "pencil"
                                symbolSize: 12
                                symbolColor: Theme.secondaryLabel
                                toolTip: "Edit group"
                                onActivated: root.viewModel.startEditing(row.groupId)
                            }
                            HVIconButton {
                                symbol: "trash"
                                symbolSize: 12
                                symbolColor: Theme.alpha(Theme.hvDanger, 0.7)
                                toolTip: "Delete group (items will be ungrouped)"
                                onActivated: root.viewModel.deleteGroup(row.groupId)
                            }
                        }
                    }
                }
            }
        },
        Loader {
            Layout.fillWidth: true
            active: root.viewModel && root.viewModel.showNewGroupForm
            visible: active
            sourceComponent: GroupForm { editing: false }
        }
    ]

    footer: [
        HVButton {
            objectName: "newGroupButton"
            visible: root.viewModel && !root.viewModel.showNewGroupForm
            title: "New Group"
            iconName: "folder.badge.plus"
            variant: "primary"
            onActivated: root.viewModel.openNewGroupForm()
        },
        Item { Layout.fillWidth: true },
        HVButton {
            objectName: "doneButton"
            title: "Done"
            variant: "secondary"
            onActivated: root.closed()
        }
    ]
    Shortcut {
        // The default action; a text field that takes Return keeps it.
        sequences: ["Return", "Enter"]
        onActivated: root.closed()
    }
}
