import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Supabase

// Every deployed edge function in a small table, with a reload button.
Item {
    id: widget
    property var connectionId
    readonly property string mode: !Supabase.connected ? "offline" : Supabase.isLoadingEdgeFunctions ? "loading"
                                 : !Supabase.hasManagementToken ? "token" : "table"
    implicitWidth: 420
    implicitHeight: mode === "table" || mode === "token" ? column.implicitHeight : 200

    SupabaseLoad { kind: "functions"; when: widget.mode === "table" }

    HVEmptyState {
        objectName: "notConnected"
        anchors.fill: parent
        visible: widget.mode === "offline"
        iconName: "bolt"
        title: "Supabase not connected"
        subtitle: "Connect Supabase to view edge functions"
    }
    HVLoadingState { anchors.fill: parent; visible: widget.mode === "loading"; rows: 4 }
    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        visible: widget.mode === "table" || widget.mode === "token"
        spacing: 12
        RowLayout {
            Layout.fillWidth: true
            spacing: 4
            SupabaseCardHeader { symbol: "bolt.fill"; symbolColor: Theme.hvWarning; title: "Edge Functions"; large: true }
            Item { Layout.fillWidth: true }
            Text {
                objectName: "count"
                visible: widget.mode === "table"
                text: Supabase.functions.length
                font: Theme.hvCaption
                color: Theme.secondaryLabel
            }
            SupabaseRefreshButton { visible: widget.mode === "table"; onActivated: Supabase.refresh("functions") }
        }
        HVEmptyState {
            objectName: "tokenNotice"
            visible: widget.mode === "token"
            Layout.fillWidth: true
            iconName: "key.horizontal"
            title: "Management API Token Required"
            subtitle: "Add a Management API Token to list deployed edge functions"
        }
        HVEmptyState {
            objectName: "emptyState"
            visible: widget.mode === "table" && Supabase.functions.length === 0
            Layout.fillWidth: true
            iconName: "bolt.slash"
            title: "No Functions Deployed"
            subtitle: "Deploy edge functions via Supabase CLI or dashboard"
        }
        RowLayout {
            objectName: "headings"
            visible: widget.mode === "table" && Supabase.functions.length > 0
            Layout.fillWidth: true
            Layout.leftMargin: 4
            Layout.rightMargin: 4
            Text { text: "Function"; font: Theme.font(10, Font.DemiBold); color: Theme.secondaryLabel; Layout.fillWidth: true }
            Text { text: "Version"; font: Theme.font(10, Font.DemiBold); color: Theme.secondaryLabel; Layout.preferredWidth: 50; horizontalAlignment: Text.AlignHCenter }
            Text { text: "Updated"; font: Theme.font(10, Font.DemiBold); color: Theme.secondaryLabel; Layout.preferredWidth: 70; horizontalAlignment: Text.AlignRight }
        }
        HVDivider { visible: widget.mode === "table" && Supabase.functions.length > 0; Layout.fillWidth: true }
        Repeater {
            model: widget.mode === "table" ? Supabase.functions : []
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 12
                RowLayout {
                    objectName: "functionRow"
                    Layout.fillWidth: true
                    Layout.margins: 4
                    spacing: 4
                    Rectangle { implicitWidth: 7; implicitHeight: 7; radius: 3.5; color: modelData.active ? Theme.hvSuccess : Theme.secondaryLabel }
                    ColumnLayout {
                        spacing: 1
                        Layout.fillWidth: true
                        Text { text: modelData.displayName; textFormat: Text.PlainText; font: Theme.hvBody; color: Theme.label; elide: Text.ElideRight; Layout.fillWidth: true }
                        Text { text: modelData.slug; textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.tertiaryLabel; elide: Text.ElideRight; Layout.fillWidth: true }
                    }
                    Text { text: modelData.versionText; font: Theme.monoFont(10, Font.DemiBold); color: Theme.secondaryLabel; Layout.preferredWidth: 50; horizontalAlignment: Text.AlignHCenter }
                    Text { objectName: "updated"; text: modelData.updatedShort; textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.secondaryLabel; Layout.preferredWidth: 70; horizontalAlignment: Text.AlignRight }
                }
                HVDivider { objectName: "rowDivider"; visible: !modelData.isLast; Layout.fillWidth: true }
            }
        }
    }
}
