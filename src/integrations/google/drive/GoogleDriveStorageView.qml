import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Google.Drive

// The Storage section: the quota used against its limit, the three figures,
// the top of My Drive by kind, the Bin and ways to free space.
Item {
    id: root
    property GoogleDriveStorageModel model: GoogleDriveStorageModel {}
    readonly property color driveBlue: Qt.rgba(0.26, 0.52, 0.96, 1)
    DriveTone { id: tone }
    objectName: "driveStorage"

    Flickable {
        anchors.fill: parent
        contentHeight: page.implicitHeight + 32
        clip: true
        ScrollBar.vertical: ScrollBar {}
        ColumnLayout {
            id: page
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 16

            HVSectionHeader { Layout.fillWidth: true; title: "Storage Quota" }
            HVGlassCard {
                Layout.fillWidth: true
                implicitHeight: usage.implicitHeight + 32
                ColumnLayout {
                    id: usage
                    anchors.fill: parent
                    anchors.margins: 16
                    spacing: 8
                    RowLayout {
                        spacing: 6
                        Text { objectName: "usageFigure"; text: root.model.usageText; font: Theme.font(36, Font.Bold); color: Theme.label }
                        Text { objectName: "limitLine"; Layout.alignment: Qt.AlignBottom; Layout.bottomMargin: 8; text: root.model.limitLine; font: Theme.hvBody; color: Theme.secondaryLabel }
                    }
                    Rectangle {
                        id: track
                        Layout.fillWidth: true
                        implicitHeight: 12
                        radius: 6
                        color: Theme.alpha(Theme.secondaryLabel, 0.15)
                        Rectangle {
                            objectName: "usageFill"
                            height: parent.height
                            radius: 6
                            width: track.width * root.model.fraction
                            color: tone.color(root.model.usageColor)
                            Behavior on width { NumberAnimation { duration: 600; easing.type: Easing.OutCubic } }
                        }
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        Text { objectName: "percentUsed"; text: root.model.percentText; font: Theme.hvCaption; color: tone.color(root.model.usageColor) }
                        Item { Layout.fillWidth: true }
                        Text { objectName: "freeFigure"; text: root.model.freeText; font: Theme.hvCaption; color: Theme.secondaryLabel }
                    }
                }
            }
            GridLayout {
                Layout.fillWidth: true
                columns: 3
                columnSpacing: 12
                rowSpacing: 12
                Repeater {
                    model: [
                        { label: "Drive Files", value: root.model.driveText, icon: "externaldrive.fill", color: root.driveBlue },
                        { label: "Trash", value: root.model.trashText, icon: "trash.fill", color: Theme.hvDanger },
                        { label: "Total Used", value: root.model.usageText, icon: "chart.pie.fill", color: tone.color(root.model.usageColor) }
                    ]
                    delegate: HVGlassCard {
                        required property var modelData
                        Layout.fillWidth: true
                        Layout.preferredWidth: 10
                        implicitHeight: stat.implicitHeight + 24
                        RowLayout {
                            id: stat
                            anchors.fill: parent
                            anchors.margins: 12
                            spacing: 8
                            HVIcon { Layout.preferredWidth: 24; Layout.maximumWidth: 24; name: modelData.icon; size: 16; color: modelData.color }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                Text { text: modelData.value; font: Theme.font(16, Font.Bold); color: Theme.label }
                                Text { text: modelData.label; font: Theme.hvCaption; color: Theme.secondaryLabel }
                            }
                        }
                    }
                }
            }

            HVSectionHeader { Layout.fillWidth: true; visible: root.model.breakdown.length > 0; title: "By File Type" }
            HVGlassCard {
                objectName: "breakdownCard"
                Layout.fillWidth: true
                visible: root.model.breakdown.length > 0
                implicitHeight: kinds.implicitHeight + 32
                ColumnLayout {
                    id: kinds
                    anchors.fill: parent
                    anchors.margins: 16
                    spacing: 8
                    Item {
                        id: bar
                        Layout.fillWidth: true
                        implicitHeight: 12
                        clip: true
                        Row {
                            spacing: 2
                            Repeater {
                                model: root.model.breakdown
                                delegate: Rectangle {
                                    required property var modelData
                                    height: 12
                                    radius: 3
                                    width: Math.max(4, modelData.share * bar.width)
                                    color: tone.color(modelData.color)
                                }
                            }
                        }
                    }
                    Repeater {
                        model: root.model.breakdown
                        delegate: RowLayout {
                            required property var modelData
                            Layout.fillWidth: true
                            spacing: 8
                            Rectangle { implicitWidth: 12; implicitHeight: 12; radius: 3; color: tone.color(modelData.color) }
                            Text { text: modelData.label; font: Theme.hvCaption; color: Theme.label }
                            Item { Layout.fillWidth: true }
                            Text { text: modelData.bytesText; font: Theme.hvCaption; color: Theme.secondaryLabel }
                            Text { Layout.preferredWidth: 40; horizontalAlignment: Text.AlignRight; text: modelData.percentText; font: Theme.hvCaption; color: Theme.secondaryLabel }
                        }
                    }
                }
            }

            HVSectionHeader { Layout.fillWidth: true; title: "Trash"; subtitle: root.model.trashText + " used" }
            HVGlassCard {
                Layout.fillWidth: true
                implicitHeight: trashRow.implicitHeight + 24
                RowLayout {
                    id: trashRow
                    anchors.fill: parent
                    anchors.margins: 12
                    spacing: 12
                    Rectangle {
                        implicitWidth: 44
                        implicitHeight: 44
                        radius: 22
                        color: Theme.alpha(Theme.hvDanger, 0.12)
                        HVIcon { anchors.centerIn: parent; name: "trash.fill"; size: 20; color: Theme.hvDanger }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Text { text: "Items in Bin"; font: Theme.font(Theme.hvSubheadline.pixelSize, Font.DemiBold); color: Theme.label }
                        Text {
                            Layout.fillWidth: true
                            text: "Files in the Bin still count toward your storage quota. Empty the Bin to free up space."
                            wrapMode: Text.WordWrap
                            font: Theme.hvCaption
                            color: Theme.secondaryLabel
                        }
                    }
                    HVButton {
                        objectName: "storageEmptyBin"
                        title: "Empty Bin"
                        iconName: "trash"
                        variant: "ghost"
                        onActivated: emptyBinConfirm.open()
                    }
                }
            }

            HVSectionHeader { Layout.fillWidth: true; title: "Free Up Space" }
            HVGlassCard {
                Layout.fillWidth: true
                implicitHeight: tips.implicitHeight + 16
                ColumnLayout {
                    id: tips
                    anchors.fill: parent
                    anchors.margins: 8
                    spacing: 8
                    Repeater {
                        model: [
                            { icon: "photo.stack", color: Theme.hvPrimary, title: "Review large files", subtitle: "Sort by size to find files taking the most space.", action: false },
                            { icon: "person.2", color: Theme.hvSuccess, title: "Check Shared with Me", subtitle: "Files others share with you may be duplicating content in your Drive.", action: false },
                            { icon: "trash", color: Theme.hvDanger, title: "Empty the Bin", subtitle: "Permanently delete trashed files to reclaim " + root.model.trashText + ".", action: false },
                            { icon: "arrow.up.right.square", color: Theme.secondaryLabel, title: "Upgrade storage", subtitle: "Get more space with Google One.", action: true }
                        ]
                        delegate: RowLayout {
                            required property var modelData
                            Layout.fillWidth: true
                            Layout.leftMargin: 8
                            Layout.rightMargin: 8
                            Layout.topMargin: 4
                            Layout.bottomMargin: 4
                            spacing: 12
                            HVIcon { Layout.preferredWidth: 20; name: modelData.icon; size: 14; color: modelData.color }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                Text { text: modelData.title; font: Theme.font(12, Font.Medium); color: Theme.label }
                                Text { Layout.fillWidth: true; text: modelData.subtitle; wrapMode: Text.WordWrap; font: Theme.hvCaption; color: Theme.secondaryLabel }
                            }
                            HVIconButton {
                                objectName: "upgradeStorage"
                                visible: modelData.action
                                symbol: "arrow.up.right"
                                symbolSize: 10
                                symbolColor: Theme.secondaryLabel
                                onActivated: root.model.openUpgradePage()
                            }
                        }
                    }
                }
            }
        }
    }

    HVConfirmDialog {
        id: emptyBinConfirm
        objectName: "storageEmptyBinConfirm"
        title: "Empty Bin"
        message: "Permanently delete all items in the Bin? This cannot be undone."
        confirmTitle: "Empty Bin"
        destructive: true
        busy: root.model.isEmptyingTrash
        onConfirmed: root.model.emptyBin()
    }
}
