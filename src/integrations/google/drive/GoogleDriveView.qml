import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Google.Drive

// The Drive section of the main window: the sidebar of Drive sections, and
// beside it either the sign-in panel or the toolbar over the selected
// section's content. It starts no load when shown.
Rectangle {
    id: root
    property GoogleDriveViewModel vm: GoogleDriveViewModel {}
    readonly property color driveBlue: Qt.rgba(0.26, 0.52, 0.96, 1)
    DriveTone { id: tone }
    color: Theme.hvBackground

    Rectangle { anchors.fill: parent; color: Theme.ultraThinMaterial }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        // ---- sidebar ----
        Rectangle {
            objectName: "driveSidebar"
            Layout.preferredWidth: 200
            Layout.fillHeight: true
            color: Theme.ultraThinMaterial
            ColumnLayout {
                anchors.fill: parent
                spacing: 0
                RowLayout {
                    Layout.fillWidth: true
                    Layout.margins: 12
                    spacing: 8
                    Rectangle {
                        implicitWidth: 24
                        implicitHeight: 24
                        radius: 6
                        color: Theme.alpha(root.driveBlue, 0.12)
                        HVIcon { anchors.centerIn: parent; name: "externaldrive.fill"; size: 13; color: root.driveBlue }
                    }
                    Text { text: "Google Drive"; font: Theme.font(Theme.hvSubheadline.pixelSize, Font.DemiBold); color: Theme.label }
                    Item { Layout.fillWidth: true }
                    HVSpinner { objectName: "syncSpinner"; visible: root.vm.isSyncing; implicitWidth: 12; implicitHeight: 12 }
                    HVIconButton {
                        objectName: "syncButton"
                        visible: !root.vm.isSyncing && root.vm.isAuthenticated
                        symbol: "arrow.clockwise"
                        symbolColor: Theme.secondaryLabel
                        toolTip: "Sync Drive"
                        onActivated: root.vm.sync()
                    }
                }
                HVDivider { Layout.fillWidth: true; strength: 0.08 }
                ListView {
                    objectName: "sectionList"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.topMargin: 6
                    clip: true
                    spacing: 1
                    model: root.vm.sections
                    delegate: ColumnLayout {
                        id: sectionRow
                        required property var modelData
                        readonly property bool selected: root.vm.selectedSection === modelData.title
                        width: ListView.view.width
                        spacing: 1
                        HVDivider {
                            Layout.fillWidth: true
                            Layout.margins: 6
                            visible: sectionRow.modelData.dividerBefore
                            strength: 0.08
                        }
                        Rectangle {
                            objectName: "section_" + sectionRow.modelData.title
                            Layout.fillWidth: true
                            Layout.leftMargin: 6
                            Layout.rightMargin: 6
                            implicitHeight: 28
                            radius: 6
                            color: sectionRow.selected ? Theme.alpha(tone.color(sectionRow.modelData.accent), 0.10) : "transparent"
                            Behavior on color { ColorAnimation { duration: 120; easing.type: Easing.InOutQuad } }
                            RowLayout {
                                anchors.fill: parent
                                anchors.leftMargin: 8
                                spacing: 8
                                HVIcon {
                                    Layout.preferredWidth: 16
                                    name: sectionRow.modelData.icon
                                    size: 13
                                    color: sectionRow.selected ? tone.color(sectionRow.modelData.accent) : Theme.secondaryLabel
                                }
                                Text {
                                    Layout.fillWidth: true
                                    text: sectionRow.modelData.title
                                    font: Theme.font(12, sectionRow.selected ? Font.DemiBold : Font.Normal)
                                    color: sectionRow.selected ? Theme.label : Theme.secondaryLabel
                                }
                            }
                            TapHandler { onTapped: root.vm.selectedSection = sectionRow.modelData.title }
                        }
                    }
                }
                HVDivider { Layout.fillWidth: true; visible: root.vm.isAuthenticated; strength: 0.08 }
                RowLayout {
                    objectName: "driveFooter"
                    Layout.fillWidth: true
                    Layout.margins: 10
                    visible: root.vm.isAuthenticated
                    spacing: 8
                    Rectangle {
                        implicitWidth: 26
                        implicitHeight: 26
                        radius: 13
                        color: Theme.alpha(Theme.hvPrimary, 0.15)
                        Text {
                            objectName: "avatarLetter"
                            anchors.centerIn: parent
                            text: root.vm.avatarLetter
                            textFormat: Text.PlainText
                            font: Theme.font(11, Font.DemiBold)
                            color: Theme.hvPrimary
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0
                        Text {
                            objectName: "userName"
                            Layout.fillWidth: true
                            visible: root.vm.userDisplayName !== ""
                            text: root.vm.userDisplayName
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: Theme.font(11, Font.Medium)
                            color: Theme.label
                        }
                        Text {
                            objectName: "userEmail"
                            Layout.fillWidth: true
                            visible: root.vm.userEmail !== ""
                            text: root.vm.userEmail
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: Theme.font(10)
                            color: Theme.secondaryLabel
                        }
                    }
                    HVIconButton {
                        objectName: "signOutButton"
                        symbol: "rectangle.portrait.and.arrow.right"
                        symbolColor: Theme.secondaryLabel
                        toolTip: "Sign out"
                        onActivated: root.vm.signOut()
                    }
                }
            }
        }

        HVDivider { vertical: true; Layout.fillHeight: true; strength: 0.10 }

        // ---- main area ----
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            GoogleDriveOAuthView {
                anchors.fill: parent
                visible: !root.vm.isAuthenticated
                isAuthenticating: root.vm.isAuthenticating
                authError: root.vm.authError
                onConnectRequested: root.vm.authenticate()
                onCancelRequested: root.vm.cancelSignIn()
            }

            ColumnLayout {
                objectName: "driveMain"
                anchors.fill: parent
                visible: root.vm.isAuthenticated
                spacing: 0

                DriveToolbar {
                    Layout.fillWidth: true
                    vm: root.vm
                    onEmptyBinRequested: emptyBinConfirm.open()
                    onUploadRequested: uploadDialog.open()
                }
                HVDivider { Layout.fillWidth: true; strength: 0.08 }
                DriveSampleBanner { Layout.fillWidth: true; visible: root.vm.showSampleBanner }

                Item {
                    id: content
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    readonly property string section: root.vm.selectedSection
                    readonly property bool browsing: ["My Drive", "Shared with Me", "Recent", "Starred", "Bin"].indexOf(section) >= 0

                    DriveLoadingView { anchors.fill: parent; visible: root.vm.showLoading }

                    GoogleDriveFileBrowserView {
                        id: browser
                        objectName: "fileBrowser"
                        anchors.fill: parent
                        visible: !root.vm.showLoading && content.browsing
                        files: root.vm.files
                        section: content.section
                        viewMode: root.vm.viewMode
                        onOpenFile: id => root.vm.openFile(id)
                        onShareFile: id => root.vm.shareFile(id)
                        onStarFile: id => root.vm.starFile(id)
                        onTrashFile: id => root.vm.trashFile(id)
                        onCopyLink: id => root.vm.copyLink(id)
                        onRenameFile: (id, name) => root.vm.renameFile(id, name)
                        onCopyText: text => root.vm.copyText(text)
                    }
                    GoogleDriveSharedDrivesView {
                        objectName: "sharedDrivesView"
                        anchors.fill: parent
                        visible: !root.vm.showLoading && content.section === "Shared Drives"
                        drives: root.vm.sharedDrives
                        onLearnMore: root.vm.openSharedDrivesHelp()
                    }
                    Loader {
                        objectName: "storageSection"
                        anchors.fill: parent
                        active: !root.vm.showLoading && content.section === "Storage"
                        sourceComponent: GoogleDriveStorageView {}
                    }
                    Loader {
                        objectName: "activitySection"
                        anchors.fill: parent
                        active: !root.vm.showLoading && content.section === "Activity"
                        sourceComponent: GoogleDriveActivityView {}
                    }
                    DriveComputersView {
                        anchors.fill: parent
                        visible: !root.vm.showLoading && content.section === "Computers"
                        onGetDriveForDesktop: root.vm.openDriveForDesktop()
                    }
                }
            }
        }
    }

    HVConfirmDialog {
        id: emptyBinConfirm
        objectName: "emptyBinConfirm"
        title: "Empty Bin"
        message: "Permanently delete all items in the Bin? This cannot be undone."
        confirmTitle: "Empty Bin"
        destructive: true
        busy: root.vm.isEmptyingTrash
        onConfirmed: root.vm.emptyBin()
    }

    Popup {
        id: shareSheet
        objectName: "shareSheetPopup"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.max(480, Math.min(560, root.width - 40))
        height: Math.max(360, Math.min(560, root.height - 40))
        modal: true
        padding: 0
        visible: root.vm.showShareSheet
        onClosed: root.vm.closeShareSheet()
        background: Rectangle { color: Theme.sheetBackground; radius: 12; border.color: Theme.hairline }
        contentItem: Loader {
            active: root.vm.showShareSheet
            sourceComponent: GoogleDriveShareSheet {
                file: root.vm.shareSheetFile
                onDone: root.vm.closeShareSheet()
            }
        }
    }

    // The Drive client has no upload: the chosen files are not used.
    FileDialog {
        id: uploadDialog
        title: "Upload files"
        fileMode: FileDialog.OpenFiles
    }
}
