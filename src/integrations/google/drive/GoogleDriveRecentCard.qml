import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Google.Drive

// Dashboard card: the first four recent Drive files; a row opens its file,
// or the Drive section when it has no link.
Item {
    id: card
    property var connectionId
    property GoogleDriveCardModel model: GoogleDriveCardModel {}
    readonly property bool connected: model.workspaceConnected
    DriveTone { id: tone }
    implicitWidth: 320
    implicitHeight: 220

    onVisibleChanged: if (visible) model.recentCardShown()
    Component.onCompleted: model.recentCardShown()

    HVGlassCard { anchors.fill: parent; cornerRadius: 12; shadowRadius: 8 }
    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8
        RowLayout {
            Layout.fillWidth: true
            spacing: 6
            HVIcon { name: "externaldrive.fill"; size: 13; color: card.connected ? Qt.rgba(0.26, 0.52, 0.96, 1) : Theme.secondaryLabel }
            Text {
                text: "Recent Drive Files"
                font: Theme.font(Theme.hvSubheadline.pixelSize, Font.DemiBold)
                color: card.connected ? Theme.label : Theme.secondaryLabel
            }
            Item { Layout.fillWidth: true }
            HVSpinner { visible: card.model.isSyncing; implicitWidth: 12; implicitHeight: 12 }
        }
        DriveSampleBanner { Layout.fillWidth: true; visible: card.connected && card.model.isAuthenticated && card.model.showSampleBanner }
        readonly property string body: !card.connected ? "none"
            : card.model.isAuthenticated && card.model.recentFour.length > 0 ? "rows"
            : !card.model.isAuthenticated ? "signIn"
            : card.model.isLoading ? "loading" : "empty"
        ColumnLayout {
            objectName: "recentFour"
            Layout.fillWidth: true
            visible: parent.body === "rows"
            spacing: 4
            Repeater {
                model: card.model.recentFour
                delegate: RowLayout {
                    required property var modelData
                    objectName: "recentCardRow_" + modelData.id
                    Layout.fillWidth: true
                    spacing: 8
                    HVIcon { Layout.preferredWidth: 16; name: modelData.iconName; size: 12; color: tone.color(modelData.iconColor) }
                    Text { Layout.fillWidth: true; text: modelData.name; textFormat: Text.PlainText; elide: Text.ElideRight; font: Theme.hvCaption; color: Theme.label }
                    Text { text: modelData.when; font: Theme.font(9); color: Theme.tertiaryLabel }
                    TapHandler { onTapped: card.model.openRecent(modelData.id) }
                }
            }
        }
        Text {
            objectName: "recentSignIn"
            visible: parent.body === "signIn"
            text: "Sign in to Google Drive to see recent files."
            font: Theme.hvCaption
            color: Theme.secondaryLabel
        }
        RowLayout {
            visible: parent.body === "loading"
            spacing: 6
            HVSpinner { implicitWidth: 12; implicitHeight: 12 }
            Text { text: "Loading…"; font: Theme.hvCaption; color: Theme.secondaryLabel }
        }
        HVEmptyState {
            Layout.fillWidth: true
            visible: parent.body === "empty"
            iconName: "externaldrive"
            title: "No Recent Files"
            subtitle: "Recently modified files will appear here"
        }
        Item { Layout.fillHeight: true }
        HVDivider { Layout.fillWidth: true; visible: card.connected; strength: 0.1 }
        Text {
            objectName: "openDriveSection"
            visible: card.connected
            topPadding: 2
            text: "Open Drive →"
            font: Theme.font(Theme.hvCaption.pixelSize, Font.Medium)
            color: Theme.hvPrimary
            TapHandler { onTapped: card.model.openDriveSection() }
        }
    }
    NotConnectedOverlay {
        anchors.fill: parent
        visible: !card.connected
        integrationName: "Google Workspace"
        icon: "externaldrive.fill"
        size: "medium"
    }
}
