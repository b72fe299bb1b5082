import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Dashboard

// "Drive Activity": the Google Drive files the user viewed most recently,
// under Today, This Week and Earlier by their modification date.
Item {
    id: root
    // The Drive records name colours by design token or sRGB text.
    function tone(name) {
        if (!name || name === "secondary")
            return Theme.secondaryLabel
        return name.startsWith("#") ? name : Theme[name]
    }
    // Kept, never read: the card shows the one signed-in Google account.
    property var connectionId: null
    property DriveActivityModel driveModel: DriveActivityModel {}

    implicitWidth: 380
    implicitHeight: 340
    Component.onCompleted: driveModel.cardShown()

    // Not connected: the card with its header only, under the overlay.
    IntegrationCardFrame {
        objectName: "driveFrame"
        anchors.fill: parent
        connected: root.driveModel.isDriveConnected
        // The model decides when to load (see cardShown); the frame never asks.
        loaded: true
        integrationName: "Google Workspace"
        icon: "externaldrive"
        size: "large"
        card: driveCard
        placeholder: driveCard
    }

    Component {
        id: driveCard
        HVGlassCard {
            // Fills the overlay's frame while not connected.
            Layout.fillHeight: true
            cornerRadius: 12
            shadowRadius: 8

            ColumnLayout {
                anchors.fill: parent
                spacing: 0

                RowLayout {
                    Layout.fillWidth: true
                    Layout.margins: 12
                    spacing: 4
                    HVIcon {
                        name: "externaldrive.fill"
                        size: 14
                        color: Theme.hvPrimary
                    }
                    Text {
                        text: "Drive Activity"
                        font: Theme.hvHeadline
                        color: Theme.label
                    }
                    Item { Layout.fillWidth: true }
                    HVSpinner {
                        objectName: "driveSpinner"
                        visible: root.driveModel.isLoading
                        Layout.preferredWidth: 12
                        Layout.preferredHeight: 12
                    }
                    HVIconButton {
                        objectName: "driveRefresh"
                        symbol: "arrow.clockwise"
                        symbolSize: 12
                        symbolColor: Theme.secondaryLabel
                        toolTip: "Refresh"
                        onActivated: root.driveModel.refreshNow()
                    }
                }
                HVDivider { Layout.fillWidth: true }

                Loader {
                    id: content
                    objectName: "driveContent"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    active: root.driveModel.isDriveConnected
                    sourceComponent: {
                        switch (root.driveModel.contentState) {
                        case "loading": return loadingState
                        case "error": return errorState
                        case "empty": return emptyState
                        default: return listState
                        }
                    }
                }
                Item {
                    // Keeps the header at the top while no content is shown.
                    visible: !content.active
                    Layout.fillHeight: true
                }
            }
        }
    }

    Component {
        id: loadingState
        HVLoadingState {
            objectName: "driveLoading"
            rows: 4
        }
    }
    Component {
        id: errorState
        HVErrorState {
            objectName: "driveError"
            message: root.driveModel.errorMessage
            retryAction: function() { root.driveModel.refreshNow() }
        }
    }
    Component {
        id: emptyState
        Item {
            objectName: "driveEmpty"
            Column {
                anchors.centerIn: parent
                width: parent.width - 24
                HVEmptyState {
                    width: parent.width
                    iconName: "clock.arrow.circlepath"
                    title: "No Recent Activity"
                    subtitle: "Drive changes will appear here as they occur"
                }
                HVButton {
                    anchors.horizontalCenter: parent.horizontalCenter
                    title: "Open Google Drive"
                    iconName: "arrow.right.circle"
                    variant: "secondary"
                    onActivated: root.driveModel.openDriveSection()
                }
            }
        }
    }
    Component {
        id: listState
        ListView {
            objectName: "driveList"
            clip: true
            model: root.driveModel.sections
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
            delegate: Column {
                id: section
                required property var modelData
                width: ListView.view.width

                Rectangle {
                    width: parent.width
                    height: sectionTitle.implicitHeight + 16
                    color: Theme.alpha(Theme.hvBackground, 0.3)
                    Text {
                        id: sectionTitle
                        x: 12
                        anchors.verticalCenter: parent.verticalCenter
                        text: section.modelData.title
                        textFormat: Text.PlainText
                        font: Theme.font(10, Font.DemiBold)
                        color: Theme.secondaryLabel
                    }
                }
                Repeater {
                    model: section.modelData.rows
                    delegate: Column {
                        id: row
                        required property var modelData
                        width: section.width
                        AbstractButton {
                            width: parent.width
                            implicitHeight: rowContent.implicitHeight + 14
                            hoverEnabled: true
                            Accessible.name: row.modelData.name
                            onClicked: root.driveModel.openFile(row.modelData.id)
                            background: Rectangle { color: parent.hovered ? Theme.overlay(0.05) : "transparent" }
                            contentItem: RowLayout {
                                id: rowContent
                                spacing: 8
                                HVIcon {
                                    Layout.leftMargin: 12
                                    Layout.preferredWidth: 20
                                    name: row.modelData.icon
                                    size: 14
                                    color: root.tone(row.modelData.iconColor)
                                }
                                Column {
                                    Layout.fillWidth: true
                                    spacing: 2
                                    Text {
                                        width: parent.width
                                        text: row.modelData.name
                                        textFormat: Text.PlainText
                                        font: Theme.font(12, Font.Medium)
                                        color: Theme.label
                                        elide: Text.ElideRight
                                        maximumLineCount: 1
                                    }
                                    Text {
                                        width: parent.width
                                        text: row.modelData.modifiedText
                                        textFormat: Text.PlainText
                                        font: Theme.font(10)
                                        color: Theme.secondaryLabel
                                        elide: Text.ElideRight
                                    }
                                }
                                Rectangle {
                                    Layout.rightMargin: 12
                                    implicitWidth: badge.implicitWidth + 12
                                    implicitHeight: badge.implicitHeight + 4
                                    radius: height / 2
                                    color: Theme.alpha(root.tone(row.modelData.iconColor), 0.1)
                                    Text {
                                        id: badge
                                        anchors.centerIn: parent
                                        text: row.modelData.typeLabel
                                        textFormat: Text.PlainText
                                        font: Theme.font(9, Font.DemiBold)
                                        color: root.tone(row.modelData.iconColor)
                                    }
                                }
                            }
                        }
                        HVDivider {
                            width: parent.width
                            strength: 0.15 * 0.4
                        }
                    }
                }
                AbstractButton {
                    objectName: "driveViewAll"
                    visible: section.modelData.showViewAll
                    height: visible ? implicitHeight : 0
                    implicitWidth: viewAll.implicitWidth + 24
                    implicitHeight: viewAll.implicitHeight + 16
                    onClicked: root.driveModel.openDriveSection()
                    contentItem: Text {
                        id: viewAll
                        leftPadding: 12
                        text: "View all in Google Drive \u2192"
                        font: Theme.font(11, Font.Medium)
                        color: Theme.hvPrimary
                    }
                    background: Item {}
                }
            }
        }
    }
}
