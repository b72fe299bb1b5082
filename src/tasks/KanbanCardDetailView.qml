import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Tasks
import Pellory.State

// The side panel that edits the selected item: a local task in full, a
// remote item read-only except its column.
Rectangle {
    id: root
    required property var model
    property var viewModel: null
    signal dismissed()

    readonly property var issue: model.issue
    readonly property var priorityLabels: ["Low", "Medium", "High", "Critical"]
    readonly property var priorityIcons: ["arrow.down", "minus", "arrow.up", "exclamationmark.2"]
    readonly property var priorityColors: [Theme.secondaryLabel, Theme.hvWarning, "#FF9500", Theme.hvDanger]

    color: Theme.ultraThinMaterial
    implicitWidth: 360

    component Caption: Text { font: Theme.hvCaption; color: Theme.secondaryLabel }
    component Pill: AbstractButton {
        id: pill
        property string iconName
        property color tint: Theme.secondaryLabel
        property string label
        implicitHeight: 24
        implicitWidth: pillRow.implicitWidth + 16
        background: Rectangle { radius: height / 2; color: Theme.alpha(pill.tint, 0.12) }
        contentItem: Item {
            Row {
                id: pillRow
                anchors.centerIn: parent
                spacing: 4
                HVIcon { name: pill.iconName; size: 12; color: pill.tint; anchors.verticalCenter: parent.verticalCenter }
                Text { text: pill.label; font: Theme.hvCaption; color: pill.tint; anchors.verticalCenter: parent.verticalCenter }
                HVIcon { visible: pill.enabled; name: "chevron.up.chevron.down"; size: 9; color: Theme.secondaryLabel; anchors.verticalCenter: parent.verticalCenter }
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4
                Row {
                    spacing: 8
                    HVSourceBadge { source: root.issue.source }
                    Text { visible: root.issue.number !== undefined && root.issue.number !== null; text: "#" + root.issue.number
                           font: Theme.monoFont(11); color: Theme.secondaryLabel; anchors.verticalCenter: parent.verticalCenter }
                }
                TextArea {
                    id: titleField
                    Layout.fillWidth: true
                    visible: root.model.isLocal
                    placeholderText: "Task title"
                    text: root.model.currentTitle
                    wrapMode: TextEdit.Wrap
                    font: Theme.font(20, Font.Bold)
                    color: Theme.label
                    background: null
                    padding: 0
                    onTextChanged: root.model.currentTitle = text
                    Keys.onReturnPressed: root.model.saveTitleNow()
                }
                Text {
                    Layout.fillWidth: true
                    visible: !root.model.isLocal
                    text: root.issue.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.font(20, Font.Bold)
                    color: Theme.label
                }
            }
            HVIconButton { Layout.alignment: Qt.AlignTop; symbol: "xmark.circle.fill"; symbolSize: 18; symbolColor: Theme.secondaryLabel; onClicked: root.dismissed() }
        }
        Rectangle { Layout.fillWidth: true; height: 1; color: Theme.separator }

        Flickable {
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: sections.implicitHeight + 32
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ColumnLayout {
                id: sections
                x: 16; y: 16
                width: parent.width - 32
                spacing: 16

                RowLayout {
                    spacing: 12
                    Pill {
                        enabled: root.model.isLocal
                        iconName: root.priorityIcons[root.model.currentPriority]
                        tint: root.priorityColors[root.model.currentPriority]
                        label: root.priorityLabels[root.model.currentPriority]
                        onClicked: priorityMenu.popup()
                        HVMenu {
                            id: priorityMenu
                            Repeater {
                                model: 4
                                HVMenuItem { required property int index; text: root.priorityLabels[index]; checkable: true
                                    checked: root.model.currentPriority === index; onTriggered: root.model.selectPriority(index) }
                            }
                        }
                    }
                    Pill {
                        readonly property var config: root.model.columnOptions.find(c => c.id === root.model.currentColumn)
                        iconName: "circle.fill"
                        tint: config ? AppStyle.initHex(config.colorHex) : Theme.hvPrimary
                        label: config ? config.title : root.model.currentColumn
                        onClicked: columnMenu.popup()
                        HVMenu {
                            id: columnMenu
                            Repeater {
                                model: root.model.columnOptions
                                HVMenuItem { required property var modelData; text: modelData.title; checkable: true
                                    checked: root.model.currentColumn === modelData.id; onTriggered: root.model.selectColumn(modelData.id) }
                            }
                        }
                    }
                    Item { Layout.fillWidth: true }
                }

                RowLayout {
                    visible: root.model.isLocal
                    spacing: 12
                    Pill {
                        iconName: root.model.assigneeDisplayName !== "None" ? "person.circle.fill" : "person.circle"
                        tint: Theme.secondaryLabel
                        label: root.model.assigneeDisplayName
                        onClicked: assigneeMenu.popup()
                        HVMenu {
                            id: assigneeMenu
                            HVMenuItem { text: "None"; checkable: true; checked: root.model.assigneeDisplayName === "None"; onTriggered: root.model.selectAssignee("") }
                            HVMenuItem { text: "Myself"; checkable: true; checked: root.model.assigneeDisplayName === "Myself"; onTriggered: root.model.selectAssignee("self") }
                        }
                    }
                    Pill {
                        iconName: "gauge.medium"
                        tint: Theme.secondaryLabel
                        label: root.model.currentEffort !== "" ? root.model.currentEffort.toUpperCase() : "Effort"
                        onClicked: effortMenu.popup()
                        HVMenu {
                            id: effortMenu
                            HVMenuItem { text: "None"; onTriggered: root.model.selectEffort("") }
                            Repeater {
                                model: ["xs", "s", "m", "l", "xl"]
                                HVMenuItem { required property string modelData; text: modelData.toUpperCase(); checkable: true
                                    checked: root.model.currentEffort === modelData; onTriggered: root.model.selectEffort(modelData) }
                            }
                        }
                    }
                    Item { Layout.fillWidth: true }
                }

                ColumnLayout {
                    visible: root.model.isLocal
                    spacing: 4
                    Caption { text: "Tags" }
                    Flow {
                        Layout.fillWidth: true
                        spacing: 4
                        Repeater {
                            model: root.model.currentTags
                            Rectangle {
                                required property string modelData
                                width: tagRow.implicitWidth + 14; height: tagRow.implicitHeight + 6; radius: height / 2
                                color: Theme.alpha(Theme.hvPrimary, 0.12)
                                Row {
                                    id: tagRow
                                    anchors.centerIn: parent
                                    spacing: 3
                                    Text { text: parent.parent.modelData; textFormat: Text.PlainText; font: Theme.font(11); color: Theme.label }
                                    HVIconButton { symbol: "xmark"; symbolSize: 7; onClicked: root.model.removeTag(parent.parent.modelData) }
                                }
                            }
                        }
                    }
                    HVTextField {
                        id: tagField
                        Layout.maximumWidth: 150
                        placeholderText: "Add tag…"
                        onAccepted: if (root.model.addTag(text)) text = ""
                    }
                }

                RowLayout {
                    visible: root.issue.repoName !== "" && root.issue.repoName !== "Local"
                    spacing: 6
                    Rectangle { width: 10; height: 10; radius: 2; color: root.issue.repoColor }
                    Text { text: root.issue.repoName; textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.secondaryLabel }
                }

                ColumnLayout {
                    visible: root.issue.labels.length > 0
                    spacing: 4
                    Caption { text: "Labels" }
                    Flow {
                        Layout.fillWidth: true
                        spacing: 4
                        Repeater {
                            model: root.issue.labels
                            HVBadge { required property var modelData; text: modelData.name; badgeColor: AppStyle.initHex(modelData.color); badgeStyle: "subtle" }
                        }
                    }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    visible: root.model.isLocal || root.issue.body !== ""
                    spacing: 4
                    Caption { text: "Description" }
                    Text {
                        Layout.fillWidth: true
                        visible: !root.model.isLocal
                        text: root.issue.body
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Theme.hvBody
                        color: Theme.label
                    }
                    TextArea {
                        Layout.fillWidth: true
                        Layout.minimumHeight: 60
                        visible: root.model.isLocal
                        placeholderText: "No description"
                        text: root.model.currentBody
                        wrapMode: TextEdit.Wrap
                        font: Theme.hvBody
                        color: Theme.label
                        background: Rectangle { radius: 4; color: Theme.alpha(Theme.secondaryLabel, 0.1) }
                        onTextChanged: root.model.currentBody = text
                        onActiveFocusChanged: if (!activeFocus) root.model.saveBody()
                    }
                }

                ColumnLayout {
                    spacing: 4
                    RowLayout { Caption { text: "Created"; Layout.preferredWidth: 60 } HVTimestamp { date: root.issue.createdAt; style: "absolute" } }
                    RowLayout { Caption { text: "Updated"; Layout.preferredWidth: 60 } HVTimestamp { date: root.issue.updatedAt; style: "absolute" } }
                }

                RowLayout {
                    Layout.alignment: Qt.AlignHCenter
                    spacing: 8
                    HVButton { visible: root.issue.url !== ""; title: "Open in Browser"; iconName: "arrow.up.right.square"; variant: "secondary"
                        onClicked: root.viewModel.openInBrowser(root.issue.id) }
                    HVButton { visible: root.viewModel.promotionTarget(root.issue.id) !== ""; title: "Promote to GitHub"; iconName: "arrow.up.right.square"; variant: "secondary"
                        onClicked: root.viewModel.promote(root.issue.id) }
                    HVButton { visible: root.model.isLocal; title: "Delete"; iconName: "trash"; variant: "destructive"
                        onClicked: root.viewModel.deleteTask(root.issue.id) }
                }
            }
        }
    }
}
