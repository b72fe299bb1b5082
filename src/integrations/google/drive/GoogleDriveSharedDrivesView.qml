import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design

// The Shared Drives section: a three-column grid of drives, or what shared drives are.
Item {
    id: root
    property var drives: []
    signal learnMore()

    ColumnLayout {
        objectName: "sharedDrivesEmpty"
        anchors.fill: parent
        anchors.margins: 24
        visible: root.drives.length === 0
        spacing: 16
        Item { Layout.fillHeight: true }
        HVEmptyState {
            Layout.alignment: Qt.AlignHCenter
            Layout.fillWidth: true
            iconName: "building.2.fill"
            title: "No Shared Drives"
            subtitle: "Shared Drives are team spaces where files are owned by the team rather than individuals."
        }
        HVButton {
            objectName: "learnSharedDrives"
            Layout.alignment: Qt.AlignHCenter
            title: "Learn About Shared Drives"
            iconName: "arrow.up.right.square"
            variant: "secondary"
            onActivated: root.learnMore()
        }
        Item { Layout.fillHeight: true }
    }

    ScrollView {
        anchors.fill: parent
        visible: root.drives.length > 0
        contentWidth: availableWidth
        GridLayout {
            objectName: "sharedDrivesGrid"
            width: parent.width - 32
            x: 16
            y: 16
            columns: 3
            columnSpacing: 12
            rowSpacing: 12
            Repeater {
                model: root.drives
                delegate: SharedDriveCard {
                    required property var modelData
                    Layout.fillWidth: true
                    Layout.preferredWidth: 10
                    Layout.alignment: Qt.AlignTop
                    drive: modelData
                }
            }
            // Keeps one or two drives in their column instead of stretching across.
            Repeater {
                model: root.drives.length > 0 && root.drives.length < 3 ? 3 - root.drives.length : 0
                delegate: Item { Layout.fillWidth: true; Layout.preferredWidth: 10 }
            }
        }
    }
}
