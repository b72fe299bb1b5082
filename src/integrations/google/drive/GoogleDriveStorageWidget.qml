import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Google.Drive

// Dashboard card: Drive storage in small form and the ten files viewed last;
// synced when shown and the data is over an hour old.
Item {
    id: card
    property var connectionId
    property GoogleDriveCardModel model: GoogleDriveCardModel {}
    readonly property bool connected: model.workspaceConnected && model.isAuthenticated
    DriveTone { id: tone }
    implicitWidth: 360
    implicitHeight: 420

    onVisibleChanged: if (visible) model.widgetShown()
    Component.onCompleted: model.widgetShown()

    HVGlassCard { anchors.fill: parent; cornerRadius: 12; shadowRadius: 8 }
    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 12
            spacing: 4
            HVIcon { name: "externaldrive.fill"; size: 13; color: Theme.hvPrimary }
            Text { text: "Google Drive"; font: Theme.font(Theme.hvHeadline.pixelSize, Font.DemiBold); color: Theme.label }
            Item { Layout.fillWidth: true }
            HVSpinner { visible: card.model.isLoading; implicitWidth: 14; implicitHeight: 14 }
            HVIconButton {
                objectName: "widgetRefresh"
                symbol: "arrow.clockwise"
                symbolSize: 12
                symbolColor: Theme.secondaryLabel
                onActivated: card.model.refresh()
            }
        }
        HVDivider { Layout.fillWidth: true }
        DriveSampleBanner { Layout.fillWidth: true; visible: card.connected && card.model.showSampleBanner }
        Flickable {
            objectName: "widgetBody"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: card.connected
            contentHeight: body.implicitHeight + 24
            clip: true
            ScrollBar.vertical: ScrollBar {}
            ColumnLayout {
                id: body
                x: 12
                y: 12
                width: parent.width - 24
                spacing: 12
                ColumnLayout {
                    Layout.fillWidth: true
                    visible: card.model.hasUsage
                    spacing: 8
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 4
                        HVIcon { name: "chart.pie.fill"; size: 11; color: tone.color(card.model.usageColor) }
                        Text { text: "Storage"; font: Theme.font(Theme.hvSubheadline.pixelSize, Font.DemiBold); color: Theme.label }
                        Item { Layout.fillWidth: true }
                        Text { objectName: "usageLine"; text: card.model.usageLine; font: Theme.hvCaption; color: Theme.secondaryLabel }
                    }
                    Rectangle {
                        id: track
                        Layout.fillWidth: true
                        implicitHeight: 8
                        radius: 4
                        color: Theme.alpha(Theme.secondaryLabel, 0.15)
                        Rectangle {
                            height: parent.height
                            radius: 4
                            width: track.width * card.model.barFraction
                            color: tone.color(card.model.usageColor)
                            Behavior on width { NumberAnimation { duration: 400; easing.type: Easing.OutCubic } }
                        }
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        HVIcon { name: "externaldrive.fill"; size: 10; color: Theme.secondaryLabel }
                        Text { text: card.model.driveText; font: Theme.font(10); color: Theme.secondaryLabel }
                        Item { Layout.fillWidth: true }
                        HVIcon { visible: card.model.trashText !== ""; name: "trash.fill"; size: 10; color: Theme.tertiaryLabel }
                        Text { visible: card.model.trashText !== ""; text: card.model.trashText; font: Theme.font(10); color: Theme.tertiaryLabel }
                    }
                }
                RowLayout {
                    spacing: 4
                    HVIcon { name: "clock.fill"; size: 11; color: Theme.secondaryLabel }
                    Text { text: "Recent Files"; font: Theme.font(Theme.hvSubheadline.pixelSize, Font.DemiBold); color: Theme.label }
                }
                HVLoadingState {
                    Layout.fillWidth: true
                    visible: card.model.isLoading && card.model.recentRows.length === 0
                    rows: 4
                }
                HVEmptyState {
                    Layout.fillWidth: true
                    visible: !card.model.isLoading && card.model.recentRows.length === 0
                    iconName: "doc"
                    title: "No Recent Files"
                    subtitle: "Files you've accessed will appear here"
                }
                ColumnLayout {
                    objectName: "recentRows"
                    Layout.fillWidth: true
                    visible: card.model.recentRows.length > 0
                    spacing: 0
                    Repeater {
                        model: card.model.recentRows
                        delegate: ColumnLayout {
                            required property var modelData
                            required property int index
                            Layout.fillWidth: true
                            spacing: 0
                            RowLayout {
                                objectName: "recentRow"
                                Layout.fillWidth: true
                                Layout.topMargin: 5
                                Layout.bottomMargin: 5
                                spacing: 8
                                HVIcon { Layout.preferredWidth: 18; name: modelData.iconName; size: 13; color: tone.color(modelData.iconColor) }
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 1
                                    Text { Layout.fillWidth: true; text: modelData.name; textFormat: Text.PlainText; elide: Text.ElideRight; font: Theme.font(11, Font.Medium); color: Theme.label }
                                    Text { text: modelData.modifiedLine; font: Theme.font(10); color: Theme.tertiaryLabel }
                                }
                                Text { visible: modelData.sizeText !== ""; text: modelData.sizeText; font: Theme.font(10); color: Theme.tertiaryLabel }
                                TapHandler { onTapped: card.model.openLink(modelData.id) }
                            }
                            HVDivider {
                                objectName: "recentDivider"
                                Layout.fillWidth: true
                                visible: index < card.model.recentRows.length - 1
                                strength: 0.4 * 0.15
                            }
                        }
                    }
                }
                HVButton {
                    objectName: "openDrive"
                    title: "Open Google Drive"
                    iconName: "arrow.right.circle"
                    variant: "secondary"
                    onActivated: card.model.openDriveSection()
                }
            }
        }
        Item { Layout.fillHeight: true; visible: !card.connected }
    }
    NotConnectedOverlay {
        anchors.fill: parent
        visible: !card.connected
        integrationName: "Google Workspace"
        icon: "externaldrive.fill"
        size: "large"
    }
}
