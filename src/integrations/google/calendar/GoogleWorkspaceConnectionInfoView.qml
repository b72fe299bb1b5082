import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Google.Calendar

// The Google Workspace connection: account, services, last sync, and a button per Workspace screen.
Rectangle {
    id: panel
    property GoogleWorkspacePanelModel model: GoogleWorkspacePanelModel {}
    readonly property color googleBlue: Qt.rgba(0.26, 0.52, 0.96, 1)

    implicitWidth: 520
    implicitHeight: Math.max(400, column.implicitHeight + 32)
    color: Theme.sheetBackground

    component DetailRow: RowLayout {
        property string symbol
        property string title
        property string value
        Layout.fillWidth: true
        spacing: 8
        Item {
            Layout.preferredWidth: 16
            Layout.preferredHeight: 16
            HVIcon { anchors.centerIn: parent; name: parent.parent.symbol; size: 11 }
        }
        Text {
            Layout.preferredWidth: 110
            text: parent.title
            font: Theme.font(11, Font.DemiBold)
            color: Theme.secondaryLabel
        }
        Text {
            Layout.fillWidth: true
            text: parent.value
            textFormat: Text.PlainText
            elide: Text.ElideMiddle
            maximumLineCount: 1
            font: Theme.hvCaption
            color: Theme.label
        }
    }

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 16
        spacing: 16
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            Rectangle {
                width: 48
                height: 48
                radius: 24
                color: Qt.rgba(0.26, 0.52, 0.96, 0.15)
                HVIcon { anchors.centerIn: parent; name: "envelope.badge.fill"; size: 20; color: panel.googleBlue }
            }
            ColumnLayout {
                spacing: 4
                Text {
                    objectName: "label"
                    text: panel.model.label
                    textFormat: Text.PlainText
                    font: Theme.font(Theme.hvTitle.pixelSize, Font.Bold)
                    color: Theme.label
                }
                Row {
                    spacing: 4
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 7
                        height: 7
                        radius: 3.5
                        color: panel.model.isConnected ? Theme.hvSuccess : Theme.secondaryLabel
                    }
                    Text {
                        objectName: "status"
                        text: panel.model.isConnected ? "Connected" : "Not connected"
                        font: Theme.hvCaption
                        color: Theme.secondaryLabel
                    }
                }
            }
            Item { Layout.fillWidth: true }
        }
        HVDivider { Layout.fillWidth: true }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 8
            DetailRow { objectName: "accountRow"; symbol: "person.crop.circle"; title: "Account"; value: panel.model.account }
            DetailRow { objectName: "servicesRow"; symbol: "square.grid.2x2"; title: "Services"; value: panel.model.services }
            DetailRow {
                objectName: "lastSyncedRow"
                visible: panel.model.lastSynced !== ""
                symbol: "clock"
                title: "Last Synced"
                value: panel.model.lastSynced
            }
        }
        Item { Layout.fillHeight: true }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 8
            Text { text: "Open Dashboard"; font: Theme.font(11, Font.DemiBold); color: Theme.secondaryLabel }
            RowLayout {
                objectName: "dashboardButtons"
                Layout.fillWidth: true
                spacing: 8
                Repeater {
                    model: [
                        { title: "Gmail", symbol: "envelope.fill", tint: Qt.rgba(0.84, 0.18, 0.12, 1), section: "gmailDashboard" },
                        { title: "Calendar", symbol: "calendar", tint: Qt.rgba(0.26, 0.52, 0.96, 1), section: "calendarDashboard" },
                        { title: "Drive", symbol: "externaldrive.fill", tint: Qt.rgba(0.26, 0.63, 0.28, 1), section: "googleDrive" },
                        { title: "Sheets", symbol: "tablecells.fill", tint: Qt.rgba(0.14, 0.65, 0.46, 1), section: "sheetsDashboard" },
                        { title: "Docs", symbol: "doc.text.fill", tint: Qt.rgba(0.26, 0.52, 0.96, 1), section: "docsDashboard" }
                    ]
                    Rectangle {
                        required property var modelData
                        objectName: "open" + modelData.title
                        Layout.fillWidth: true
                        Layout.preferredWidth: 10
                        implicitHeight: buttonColumn.implicitHeight + 16
                        radius: 8
                        color: Theme.alpha(Theme.secondaryLabel, 0.08)
                        border.width: 1
                        border.color: Theme.alpha(Theme.secondaryLabel, 0.15)
                        Column {
                            id: buttonColumn
                            anchors.centerIn: parent
                            spacing: 5
                            HVIcon { anchors.horizontalCenter: parent.horizontalCenter; name: modelData.symbol; size: 16; color: modelData.tint }
                            Text { anchors.horizontalCenter: parent.horizontalCenter; text: modelData.title; font: Theme.font(10, Font.Medium); color: Theme.label }
                        }
                        TapHandler { onTapped: panel.model.openSection(modelData.section) }
                    }
                }
            }
        }
    }
}
