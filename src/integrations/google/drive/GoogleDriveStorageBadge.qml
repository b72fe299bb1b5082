import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Google.Drive

// Dashboard badge: a small usage bar with used and limit, or a dot and "Drive".
Item {
    id: badge
    property var connectionId
    property GoogleDriveCardModel model: GoogleDriveCardModel {}
    readonly property bool connected: model.workspaceConnected
    readonly property bool showUsage: model.isAuthenticated && model.hasUsage
    DriveTone { id: tone }
    implicitWidth: row.implicitWidth + 16
    implicitHeight: 28

    RowLayout {
        id: row
        anchors.centerIn: parent
        spacing: 5
        Rectangle {
            objectName: "badgeTrack"
            visible: badge.showUsage
            implicitWidth: 36
            implicitHeight: 5
            radius: 2.5
            color: Theme.alpha(Theme.secondaryLabel, 0.2)
            Rectangle {
                objectName: "badgeFill"
                height: 5
                radius: 2.5
                width: badge.model.badgeFillWidth
                color: tone.color(badge.model.usageColor)
            }
        }
        Text { visible: badge.showUsage; text: badge.model.usedText; font: Theme.font(11, Font.Medium); color: Theme.label }
        Text { visible: badge.showUsage; text: badge.model.limitText; font: Theme.font(10); color: Theme.secondaryLabel }
        Rectangle {
            visible: !badge.showUsage
            implicitWidth: 6
            implicitHeight: 6
            radius: 3
            color: badge.connected ? Theme.hvSuccess : Theme.alpha(Theme.secondaryLabel, 0.4)
        }
        Text {
            visible: !badge.showUsage
            text: "Drive"
            font: Theme.font(11, Font.Medium)
            color: badge.connected ? Theme.label : Theme.secondaryLabel
        }
    }
    NotConnectedOverlay {
        anchors.fill: parent
        visible: !badge.connected
        integrationName: "Google Workspace"
        icon: "externaldrive.fill"
        size: "small"
        placeholder: Component { Item { implicitHeight: badge.height } }
    }
}
