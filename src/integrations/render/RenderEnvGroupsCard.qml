import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Render

// The account's environment groups with their linked services.
ColumnLayout {
    id: card
    property var connectionId
    readonly property string mode: !Render.connected ? "notConnected"
        : Render.envGroupCount > 0 || Render.isLoadingServices ? "list" : "empty"
    spacing: 8

    RenderLoad { kind: "envGroups" }

    RowLayout {
        Layout.fillWidth: true
        spacing: 4
        HVIcon { name: "list.bullet.rectangle"; size: 13; color: Render.teal }
        Text { text: "Env Groups"; font: Theme.hvSubheadline; color: Theme.label }
        Item { Layout.fillWidth: true }
        HVIconButton {
            objectName: "refresh"
            visible: Render.connected && Render.envGroupCount > 0
            symbol: "arrow.clockwise"; symbolSize: 11; symbolColor: Theme.secondaryLabel
            onClicked: Render.refreshEnvGroups()
        }
        Text {
            objectName: "groupCount"
            visible: Render.connected && Render.envGroupCount > 0
            text: String(Render.envGroupCount)
            font: Theme.hvCaption
            color: Theme.secondaryLabel
        }
    }
    HVEmptyState {
        visible: card.mode === "notConnected"
        Layout.fillWidth: true
        iconName: "list.bullet.rectangle"; title: "Not Connected"; subtitle: "Connect Render to view env groups"
    }
    HVEmptyState {
        visible: card.mode === "empty"
        Layout.fillWidth: true
        iconName: "list.bullet.rectangle"; title: "No Env Groups"; subtitle: "Create environment groups in your Render dashboard"
    }
    HVButton {
        objectName: "openDashboard"
        visible: card.mode === "empty"
        Layout.alignment: Qt.AlignHCenter
        title: "Open Dashboard"; iconName: "arrow.up.right.square"; variant: "ghost"
        onActivated: Render.openDashboard()
    }
    Column {
        visible: card.mode === "list"
        Layout.fillWidth: true
        Repeater {
            model: card.mode === "list" ? Render.envGroupRows : []
            Column {
                required property var modelData
                required property int index
                width: parent.width
                RenderEnvGroupRow { width: parent.width; group: modelData }
                HVDivider { visible: index < Render.envGroupCount - 1; width: parent.width }
            }
        }
    }
    Item { Layout.fillHeight: true }
}
