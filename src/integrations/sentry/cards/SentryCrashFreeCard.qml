import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Sentry.Cards

// Crash-free sessions and users of the last 24 hours as two rings, with the session count.
Item {
    id: card
    property var connectionId
    implicitWidth: 300
    implicitHeight: column.implicitHeight + 24

    SentryCardModel {
        id: cardModel
        component: "sentry-crash-free-card"
        active: card.visible
    }

    HVGlassCard { anchors.fill: parent }
    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8
        RowLayout {
            spacing: 4
            HVIcon { name: "checkmark.shield"; size: 13; color: Theme.hvSuccess }
            Text { text: "Crash-Free"; font: Theme.font(13, Font.DemiBold); color: Theme.label }
        }
        SentryNotConnected {
            objectName: "notConnected"
            Layout.fillWidth: true
            visible: !cardModel.connected
            model: cardModel
            symbol: "checkmark.shield"
            subtitle: "Connect Sentry to monitor crash-free sessions"
        }
        HVLoadingState {
            objectName: "loading"
            Layout.fillWidth: true
            visible: cardModel.connected && cardModel.isLoadingSession && !cardModel.hasSessionRate
            rows: 4
        }
        RowLayout {
            objectName: "figures"
            Layout.fillWidth: true
            visible: cardModel.connected && !(cardModel.isLoadingSession && !cardModel.hasSessionRate)
            spacing: 16
            SentryCrashRing {
                objectName: "sessionsRing"
                label: "Sessions"
                icon: "phone.fill"
                value: cardModel.sessionRing
            }
            SentryCrashRing {
                objectName: "usersRing"
                label: "Users"
                icon: "person.fill"
                value: cardModel.userRing
            }
            Item { Layout.fillWidth: true }
            ColumnLayout {
                spacing: 4
                Layout.alignment: Qt.AlignVCenter
                visible: cardModel.sessionsText !== ""
                Text {
                    objectName: "sessions"
                    Layout.alignment: Qt.AlignRight
                    text: cardModel.sessionsText
                    font: Theme.font(18, Font.Bold)
                    color: Theme.label
                }
                Text {
                    Layout.alignment: Qt.AlignRight
                    text: "sessions (24h)"
                    font: Theme.hvCaption
                    color: Theme.secondaryLabel
                }
            }
        }
        Item { Layout.fillHeight: true }
    }
}
