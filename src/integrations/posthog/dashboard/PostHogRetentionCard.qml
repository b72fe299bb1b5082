import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.PostHog

// Weekly retention: one row per cohort, one tile per week since its start,
// stronger the more of the cohort came back. Wider than the card, it scrolls.
Item {
    id: card
    property var connectionId
    implicitWidth: Math.max(260, column.implicitWidth + 24)
    implicitHeight: column.implicitHeight + 24

    PostHogCardModel {
        id: cardModel
        component: "posthog-retention-card"
        active: card.visible
    }

    readonly property bool hasRows: cardModel.retentionRows.length > 0

    HVGlassCard { anchors.fill: parent }
    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 12
        spacing: 8
        RowLayout {
            spacing: 4
            HVIcon { name: "calendar"; size: 13; color: Theme.hvPrimary }
            Text { text: "Retention (Week over Week)"; font: Theme.font(13, Font.DemiBold); color: Theme.label }
        }
        // The overlay centres its prompt on this column: the empty state sits
        // above the middle and the button below it, so the prompt covers neither.
        Item {
            objectName: "notConnectedFrame"
            Layout.fillWidth: true
            readonly property real promptGap: 72
            implicitWidth: notConnectedState.implicitWidth
            implicitHeight: notConnectedState.implicitHeight * 2 + promptGap
            visible: !cardModel.connected
            HVEmptyState {
                id: notConnectedState
                objectName: "notConnected"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                iconName: "person.line.dotted.person"
                title: "PostHog Not Connected"
                subtitle: "Connect PostHog to view retention"
            }
            HVButton {
                objectName: "connectPostHog"
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.top: notConnectedState.bottom
                anchors.topMargin: parent.promptGap
                title: "Connect PostHog"
                iconName: "link"
                variant: "secondary"
                onActivated: cardModel.connectPostHog()
            }
            NotConnectedOverlay {
                objectName: "frameOverlay"
                anchors.fill: parent
                integrationName: "PostHog"
                icon: "person.line.dotted.person"
                size: "large"
            }
        }
        HVLoadingState {
            objectName: "loading"
            Layout.fillWidth: true
            visible: cardModel.connected && !card.hasRows && cardModel.isLoadingRetention
            rows: 4
        }
        HVEmptyState {
            objectName: "noData"
            Layout.fillWidth: true
            visible: cardModel.connected && !card.hasRows && !cardModel.isLoadingRetention
            iconName: "person.line.dotted.person"
            title: "No Retention Data"
            subtitle: "Retention cohorts will appear once events are tracked"
        }
        Flickable {
            objectName: "grid"
            Layout.fillWidth: true
            Layout.maximumWidth: grid.implicitWidth
            implicitWidth: grid.implicitWidth
            implicitHeight: grid.implicitHeight
            visible: cardModel.connected && card.hasRows
            contentWidth: grid.implicitWidth
            contentHeight: grid.implicitHeight
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            Column {
                id: grid
                spacing: 2
                Row {
                    spacing: 2
                    Item { width: 90; height: 14 }
                    Repeater {
                        objectName: "weeks"
                        model: cardModel.retentionColumnCount
                        delegate: Text {
                            required property int index
                            width: 48
                            horizontalAlignment: Text.AlignHCenter
                            text: "Week " + index
                            font: Theme.font(10)
                            color: Theme.secondaryLabel
                        }
                    }
                }
                Repeater {
                    objectName: "cohorts"
                    model: cardModel.connected ? cardModel.retentionRows : []
                    delegate: Row {
                        required property var modelData
                        spacing: 2
                        Text {
                            width: 90
                            height: 28
                            verticalAlignment: Text.AlignVCenter
                            text: modelData.title
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font: Theme.font(10)
                            color: Theme.secondaryLabel
                        }
                        Repeater {
                            model: modelData.cells
                            delegate: Rectangle {
                                required property var modelData
                                width: 48
                                height: 28
                                radius: 4
                                color: modelData.present ? Theme.alpha(Theme.hvSuccess, modelData.strength) : "transparent"
                                Text {
                                    anchors.centerIn: parent
                                    text: modelData.text
                                    font: Theme.hvCaption
                                    color: Theme.label
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
