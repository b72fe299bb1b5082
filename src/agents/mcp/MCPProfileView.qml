import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design

// Profiles: named sets of servers; activating one switches exactly its servers on.
Item {
    id: root
    required property var manager
    required property var screenModel
    property string selectedProfileId: ""

    readonly property var selectedProfile: { root.manager.profiles; return root.manager.profileItem(root.selectedProfileId) }

    function openCreateSheet() { profileSheet.present(root.screenModel.newProfileSheet()) }
    function openEditSheet() { profileSheet.present(root.screenModel.editProfileSheet(root.selectedProfileId)) }

    Connections {
        target: root.screenModel
        function onProfileCreated(id) { root.selectedProfileId = id }
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0
        Rectangle {
            Layout.preferredWidth: 240
            Layout.minimumWidth: 200
            Layout.maximumWidth: 260
            Layout.fillHeight: true
            color: Theme.ultraThinMaterial
            ColumnLayout {
                anchors.fill: parent
                spacing: 0
                RowLayout {
                    Layout.fillWidth: true
                    Layout.margins: 10
                    Text { text: "PROFILES"; font: Theme.font(11, Font.DemiBold); color: Theme.secondaryLabel }
                    Item { Layout.fillWidth: true }
                    HVIconButton { objectName: "createProfileButton"; symbol: "plus"; toolTip: "Create profile"; onActivated: root.openCreateSheet() }
                }
                HVDivider { Layout.fillWidth: true; strength: 0.08 }
                Item {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    ColumnLayout {
                        anchors.centerIn: parent
                        width: parent.width - 32
                        visible: root.manager.profiles.length === 0
                        spacing: 8
                        HVIcon { Layout.alignment: Qt.AlignHCenter; name: "person.crop.rectangle.stack"; size: 28; color: Theme.tertiaryLabel }
                        Text { Layout.alignment: Qt.AlignHCenter; text: "No profiles yet"; font: Theme.hvBody; color: Theme.secondaryLabel }
                        Text {
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            text: "Group your MCP servers by project or workflow"
                            font: Theme.hvCaption
                            color: Theme.tertiaryLabel
                        }
                        HVButton { Layout.alignment: Qt.AlignHCenter; title: "Create Profile"; variant: "secondary"; onActivated: root.openCreateSheet() }
                    }
                    ListView {
                        objectName: "profileList"
                        anchors.fill: parent
                        visible: root.manager.profiles.length > 0
                        clip: true
                        model: root.manager.profiles
                        delegate: Column {
                            id: row
                            required property var modelData
                            width: ListView.view.width
                            Rectangle {
                                width: parent.width
                                height: 46
                                color: root.selectedProfileId === row.modelData.id ? Theme.alpha(Theme.hvPrimary, 0.12) : "transparent"
                                MouseArea { anchors.fill: parent; onClicked: root.selectedProfileId = row.modelData.id }
                                RowLayout {
                                    anchors.fill: parent
                                    anchors.leftMargin: 12
                                    anchors.rightMargin: 12
                                    ColumnLayout {
                                        spacing: 2
                                        Row {
                                            spacing: 4
                                            Text { text: row.modelData.name; textFormat: Text.PlainText; font: Theme.hvBody; color: Theme.label }
                                            HVIcon { visible: row.modelData.isActive; name: "bolt.fill"; size: 11; color: Theme.hvSuccess; anchors.verticalCenter: parent.verticalCenter }
                                        }
                                        Text { text: row.modelData.countText; font: Theme.hvCaption; color: Theme.tertiaryLabel }
                                    }
                                    Item { Layout.fillWidth: true }
                                    Text {
                                        visible: row.modelData.isActive
                                        text: "Active"
                                        font: Theme.font(11, Font.Medium)
                                        color: Theme.hvSuccess
                                    }
                                    PlainTextButton {
                                        objectName: "activateButton"
                                        visible: !row.modelData.isActive
                                        text: "Activate"
                                        textFont: Theme.hvCaption
                                        tint: Theme.hvPrimary
                                        onClicked: root.manager.activateProfile(row.modelData.id)
                                    }
                                }
                            }
                            HVDivider { width: parent.width; strength: 0.06 }
                        }
                    }
                }
            }
        }
        HVDivider { vertical: true; Layout.fillHeight: true }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            ColumnLayout {
                anchors.centerIn: parent
                visible: root.selectedProfile.id === undefined
                spacing: 10
                HVIcon { Layout.alignment: Qt.AlignHCenter; name: "person.crop.rectangle.stack"; size: 40; color: Theme.tertiaryLabel }
                Text { text: "Select a profile to manage"; font: Theme.hvBody; color: Theme.secondaryLabel }
            }
            Flickable {
                objectName: "profileDetail"
                anchors.fill: parent
                visible: root.selectedProfile.id !== undefined
                contentHeight: detail.implicitHeight + 40
                clip: true
                ColumnLayout {
                    id: detail
                    x: 20
                    y: 20
                    width: parent.width - 40
                    spacing: 14
                    RowLayout {
                        Layout.fillWidth: true
                        ColumnLayout {
                            spacing: 4
                            Row {
                                spacing: 8
                                Text { text: root.selectedProfile.name ?? ""; textFormat: Text.PlainText; font: Theme.font(20, Font.Bold); color: Theme.label }
                                Rectangle {
                                    visible: root.selectedProfile.isActive === true
                                    anchors.verticalCenter: parent.verticalCenter
                                    radius: height / 2
                                    color: Theme.alpha(Theme.hvSuccess, 0.15)
                                    width: activeRow.implicitWidth + 14
                                    height: activeRow.implicitHeight + 6
                                    Row {
                                        id: activeRow
                                        anchors.centerIn: parent
                                        spacing: 3
                                        HVIcon { name: "bolt.fill"; size: 10; color: Theme.hvSuccess }
                                        Text { text: "Active"; font: Theme.hvCaption; color: Theme.hvSuccess }
                                    }
                                }
                            }
                            Row {
                                visible: root.selectedProfile.hasProjectPath === true
                                spacing: 4
                                HVIcon { name: "folder"; size: 11; color: Theme.tertiaryLabel }
                                Text { text: root.selectedProfile.projectPath ?? ""; textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.tertiaryLabel }
                            }
                        }
                        Item { Layout.fillWidth: true }
                        HVButton {
                            visible: root.selectedProfile.isActive !== true
                            title: "Activate"
                            variant: "primary"
                            onActivated: root.manager.activateProfile(root.selectedProfileId)
                        }
                        HVButton {
                            title: "Edit"
                            variant: "secondary"
                            onActivated: profileSheet.present(root.screenModel.editProfileSheet(root.selectedProfileId))
                        }
                        HVButton { title: "Delete"; variant: "destructive"; onActivated: deleteConfirm.open() }
                    }
                    HVDivider { Layout.fillWidth: true; strength: 0.08 }
                    Text { text: "SERVERS IN PROFILE"; font: Theme.font(11, Font.DemiBold); color: Theme.secondaryLabel }
                    Text {
                        visible: root.manager.servers.length === 0
                        text: "No servers available. Add servers first."
                        font: Theme.hvCaption
                        color: Theme.tertiaryLabel
                    }
                    Repeater {
                        model: root.manager.servers
                        Rectangle {
                            id: serverRow
                            required property var modelData
                            Layout.fillWidth: true
                            implicitHeight: 44
                            radius: 8
                            color: Theme.overlay(0.04)
                            RowLayout {
                                anchors.fill: parent
                                anchors.leftMargin: 10
                                anchors.rightMargin: 10
                                spacing: 10
                                HVSwitch {
                                    checked: (root.selectedProfile.serverIds ?? []).indexOf(serverRow.modelData.id) >= 0
                                    onToggled: {
                                        root.manager.toggleProfileServer(root.selectedProfileId, serverRow.modelData.id)
                                        checked = Qt.binding(() => (root.selectedProfile.serverIds ?? []).indexOf(serverRow.modelData.id) >= 0)
                                    }
                                }
                                ColumnLayout {
                                    spacing: 1
                                    Text { text: serverRow.modelData.name; textFormat: Text.PlainText; font: Theme.hvBody; color: Theme.label }
                                    Text { text: serverRow.modelData.command; textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.tertiaryLabel }
                                }
                                Item { Layout.fillWidth: true }
                                HVBadge { text: serverRow.modelData.configTarget; badgeStyle: "subtle" }
                            }
                        }
                    }
                    Rectangle {
                        visible: root.selectedProfile.isActive === true
                        Layout.fillWidth: true
                        implicitHeight: note.implicitHeight + 20
                        radius: 8
                        color: Theme.alpha(Theme.hvWarning, 0.08)
                        RowLayout {
                            id: note
                            anchors.fill: parent
                            anchors.margins: 10
                            HVIcon { name: "lightbulb"; size: 13; color: Theme.hvWarning }
                            Text {
                                Layout.fillWidth: true
                                wrapMode: Text.Wrap
                                text: "This profile is active. Servers marked here are enabled in their respective config files."
                                font: Theme.hvCaption
                                color: Theme.secondaryLabel
                            }
                        }
                    }
                }
            }
        }
    }

    HVConfirmDialog {
        id: deleteConfirm
        title: "Delete \"" + (root.selectedProfile.name ?? "") + "\"?"
        message: "This removes the profile from Tollan. Your servers won't be deleted."
        onConfirmed: {
            root.manager.deleteProfile(root.selectedProfileId)
            root.selectedProfileId = ""
        }
    }

    SheetPopup {
        id: profileSheet
        screenModel: root.screenModel
        sheet: ProfileEditSheet { sheet: profileSheet.sheetModel; onDismissed: profileSheet.close() }
    }
}
