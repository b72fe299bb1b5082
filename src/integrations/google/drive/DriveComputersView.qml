import QtQuick
import QtQuick.Layouts
import Pellory.Design

// The Computers section: no computer syncs here, so it points to the desktop app.
Item {
    id: root
    objectName: "driveComputers"
    signal getDriveForDesktop()
    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 16
        Item { Layout.fillHeight: true }
        HVEmptyState {
            Layout.alignment: Qt.AlignHCenter
            Layout.fillWidth: true
            iconName: "desktopcomputer"
            title: "No Computers Synced"
            subtitle: "Install Google Drive for Desktop on your computer to sync files from this computer."
        }
        HVButton {
            objectName: "getDriveForDesktop"
            Layout.alignment: Qt.AlignHCenter
            title: "Get Drive for Desktop"
            iconName: "arrow.up.right.square"
            variant: "secondary"
            onActivated: root.getDriveForDesktop()
        }
        Item { Layout.fillHeight: true }
    }
}
