import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Supabase

// The deployed edge functions: a count and the first four with status and version.
Item {
    id: card
    property var connectionId
    readonly property string mode: !Supabase.connected ? "offline" : Supabase.isLoadingEdgeFunctions ? "loading"
                                 : !Supabase.hasManagementToken ? "token" : "list"
    implicitWidth: 280
    implicitHeight: mode === "offline" ? 80 : frame.implicitHeight

    SupabaseLoad { kind: "functions"; when: card.mode === "list" }
    SupabaseNotConnected { anchors.fill: parent; visible: card.mode === "offline"; size: "medium" }

    Item {
        id: frame
        anchors.fill: parent
        visible: card.mode !== "offline"
        implicitHeight: column.implicitHeight + 24
        HVGlassCard { anchors.fill: parent }
        ColumnLayout {
            id: column
            anchors.fill: parent
            anchors.margins: 12
            spacing: 8
            RowLayout {
                spacing: 4
                SupabaseCardHeader { symbol: "bolt.fill"; symbolColor: Theme.hvWarning; title: "Edge Functions" }
                Item { Layout.fillWidth: true }
                Text {
                    objectName: "count"
                    visible: card.mode === "list"
                    text: Supabase.functions.length
                    font: Theme.hvCaption
                    color: Theme.secondaryLabel
                }
            }
            HVLoadingState { visible: card.mode === "loading"; Layout.fillWidth: true; rows: 4 }
            Text {
                objectName: "tokenPrompt"
                visible: card.mode === "token"
                Layout.fillWidth: true
                text: "Add a Management API Token in Integrations → Supabase to see edge functions."
                font: Theme.hvCaption
                color: Theme.secondaryLabel
                wrapMode: Text.WordWrap
            }
            HVEmptyState {
                objectName: "emptyState"
                visible: card.mode === "list" && Supabase.functions.length === 0
                Layout.fillWidth: true
                iconName: "bolt.slash"
                title: "No Functions Deployed"
                subtitle: "Deploy edge functions via Supabase CLI"
            }
            Repeater {
                model: card.mode === "list" ? Supabase.functions.slice(0, 4) : []
                RowLayout {
                    objectName: "functionRow"
                    Layout.fillWidth: true
                    spacing: 4
                    Rectangle { implicitWidth: 6; implicitHeight: 6; radius: 3; color: modelData.active ? Theme.hvSuccess : Theme.secondaryLabel }
                    Text { text: modelData.displayName; textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.label; elide: Text.ElideRight; Layout.fillWidth: true }
                    Text { text: modelData.versionText; font: Theme.font(9, Font.Medium); color: Theme.secondaryLabel }
                }
            }
            Text {
                objectName: "more"
                visible: card.mode === "list" && Supabase.functions.length > 4
                text: "+" + (Supabase.functions.length - 4) + " more"
                font: Theme.hvCaption
                color: Theme.secondaryLabel
            }
            Item { Layout.fillHeight: true }
        }
    }
}
