import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Render
import Pellory.Integrations.Render.Cards

// PostgreSQL databases and Key-Value instances with a health dot each.
ColumnLayout {
    id: card
    property var connectionId
    readonly property alias mode: vm.mode
    spacing: 8

    RenderDatabaseHealthModel { id: vm; connectionId: card.connectionId }

    RenderCardHeader {
        symbol: "cylinder.split.1x2"
        title: "Databases"
        Text {
            objectName: "databaseCount"
            visible: vm.countText !== ""
            text: vm.countText
            font: Theme.hvCaption
            color: Theme.secondaryLabel
        }
    }
    HVEmptyState {
        visible: card.mode === "notConnected"
        Layout.fillWidth: true
        iconName: "cylinder.split.1x2"; title: "Not Connected"; subtitle: "Connect Render to view databases"
    }
    HVLoadingState { visible: card.mode === "loading"; Layout.fillWidth: true; rows: 4 }
    HVEmptyState {
        visible: card.mode === "empty"
        Layout.fillWidth: true
        iconName: "cylinder.split.1x2"; title: "No Databases"; subtitle: "No PostgreSQL or KV instances found"
    }
    Column {
        visible: card.mode === "list"
        Layout.fillWidth: true
        spacing: 2
        Text {
            objectName: "postgresTitle"
            visible: vm.postgresRows.length > 0
            text: "PostgreSQL"
            font: Theme.font(12, Font.DemiBold)
            color: Theme.secondaryLabel
        }
        Repeater {
            model: card.mode === "list" ? vm.postgresRows : []
            RenderDatabaseRow { required property var modelData; width: parent.width; database: modelData }
        }
        HVDivider {
            objectName: "sectionDivider"
            visible: vm.postgresRows.length > 0 && vm.keyValueRows.length > 0
            width: parent.width
        }
        Text {
            objectName: "keyValueTitle"
            visible: vm.keyValueRows.length > 0
            text: "Key-Value"
            font: Theme.font(12, Font.DemiBold)
            color: Theme.secondaryLabel
        }
        Repeater {
            model: card.mode === "list" ? vm.keyValueRows : []
            RenderDatabaseRow { required property var modelData; width: parent.width; database: modelData }
        }
    }
    Item { Layout.fillHeight: true }
}
