import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Google.Calendar

// Focus Time: the free hours left today, the day bar, the next and the longest block.
Item {
    id: card
    property var connectionId
    property CalendarFocusTimeCardModel model: CalendarFocusTimeCardModel {}
    implicitWidth: 320
    implicitHeight: 160

    // Each appearance in either form loads when the figures are missing or stale.
    onVisibleChanged: if (visible) model.appeared()
    Component.onCompleted: model.appeared()

    HVGlassCard {
        anchors.fill: parent
        cornerRadius: 12
        shadowRadius: 8
    }
    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8
        RowLayout {
            Layout.fillWidth: true
            spacing: 4
            HVIcon { name: "timer"; size: 12; color: Theme.hvSuccess }
            Text { text: "Focus Time"; font: Theme.font(Theme.hvSubheadline.pixelSize, Font.DemiBold); color: Theme.label }
            Item { Layout.fillWidth: true }
            HVSpinner { visible: card.model.isLoading; implicitWidth: 14; implicitHeight: 14 }
            Text {
                objectName: "freeHours"
                visible: card.model.showFreeHours
                text: card.model.freeHoursText
                textFormat: Text.PlainText
                font: Theme.font(13, Font.Bold)
                color: Theme.hvSuccess
            }
            Text { visible: card.model.showFreeHours; text: "free"; font: Theme.hvCaption; color: Theme.secondaryLabel }
        }
        Text {
            objectName: "dash"
            visible: !card.model.connected
            text: "—"
            font: Theme.font(22, Font.Bold)
            color: Theme.tertiaryLabel
        }
        HVLoadingState {
            visible: card.model.connected && card.model.isLoading
            Layout.fillWidth: true
            rows: 4
        }
        ColumnLayout {
            objectName: "blocks"
            visible: card.model.connected && !card.model.isLoading && card.model.hasBlocks
            Layout.fillWidth: true
            spacing: 4
            Item {
                Layout.fillWidth: true
                Layout.preferredHeight: 6
                Rectangle { anchors.fill: parent; radius: 3; color: Theme.alpha(Theme.hvDanger, 0.2) }
                Rectangle {
                    objectName: "dayBarFill"
                    height: 6
                    width: parent.width * card.model.fillFraction
                    radius: 3
                    color: Theme.hvSuccess
                }
            }
            Row {
                spacing: 4
                HVIcon { name: "arrow.right.circle.fill"; size: 10; color: Theme.hvSuccess; anchors.verticalCenter: parent.verticalCenter }
                Text { objectName: "nextText"; text: card.model.nextText; textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.secondaryLabel }
            }
            Row {
                visible: card.model.longestText !== ""
                spacing: 4
                HVIcon { name: "star.fill"; size: 10; color: Theme.hvWarning; anchors.verticalCenter: parent.verticalCenter }
                Text { objectName: "longestText"; text: card.model.longestText; textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.secondaryLabel }
            }
        }
        HVEmptyState {
            objectName: "wrappedUp"
            visible: card.model.connected && !card.model.isLoading && !card.model.hasBlocks
            Layout.fillWidth: true
            iconName: "moon.stars"
            title: "Day Wrapped Up"
            subtitle: "No open focus blocks remaining today"
        }
        Item { Layout.fillHeight: true }
    }
    NotConnectedOverlay {
        anchors.fill: parent
        visible: !card.model.connected
        integrationName: "Google Workspace"
        icon: "timer"
        size: "medium"
    }
}
