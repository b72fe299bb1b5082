import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Supabase

// The project's services as small tiles under an overall verdict.
Item {
    id: card
    property var connectionId
    readonly property string mode: !Supabase.connected ? "offline" : Supabase.isLoadingHealth ? "loading"
                                 : !Supabase.hasManagementToken ? "token" : "content"
    readonly property color overall: Supabase.allHealthy ? Theme.hvSuccess : Theme.hvDanger
    implicitWidth: 280
    implicitHeight: mode === "offline" ? 80 : column.implicitHeight + 24

    SupabaseLoad { kind: "health"; when: card.mode === "content" }
    SupabaseNotConnected { anchors.fill: parent; visible: card.mode === "offline"; size: "medium" }

    HVGlassCard { anchors.fill: parent; visible: card.mode !== "offline" }
    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 12
        visible: card.mode !== "offline"
        spacing: 8
        SupabaseCardHeader { symbol: "checkmark.shield.fill"; symbolColor: Theme.hvSuccess; title: "Service Health" }
        HVLoadingState { visible: card.mode === "loading"; Layout.fillWidth: true; rows: 4 }
        Text {
            objectName: "tokenPrompt"
            visible: card.mode === "token"
            Layout.fillWidth: true
            text: "Add a Management API Token to monitor service health."
            font: Theme.hvCaption
            color: Theme.secondaryLabel
            wrapMode: Text.WordWrap
        }
        HVEmptyState {
            objectName: "emptyState"
            visible: card.mode === "content" && Supabase.health.length === 0
            Layout.fillWidth: true
            iconName: "checkmark.shield"
            title: "All Healthy"
            subtitle: "No health data yet"
        }
        RowLayout {
            visible: card.mode === "content" && Supabase.health.length > 0
            spacing: 4
            Rectangle { implicitWidth: 7; implicitHeight: 7; radius: 3.5; color: card.overall }
            Text {
                objectName: "overallText"
                text: Supabase.allHealthy ? "All systems operational" : "Degraded"
                font: Theme.hvCaption
                color: card.overall
            }
        }
        GridLayout {
            visible: card.mode === "content" && Supabase.health.length > 0
            Layout.fillWidth: true
            columns: 2
            rowSpacing: 4
            columnSpacing: 6
            Repeater {
                model: card.mode === "content" ? Supabase.health : []
                Rectangle {
                    objectName: "healthTile"
                    readonly property color tint: Theme[modelData.color]
                    Layout.fillWidth: true
                    Layout.preferredWidth: 10
                    Layout.minimumWidth: 10
                    implicitHeight: tileRow.implicitHeight + 6
                    radius: 5
                    color: Theme.alpha(tint, 0.07)
                    RowLayout {
                        id: tileRow
                        anchors.fill: parent
                        anchors.leftMargin: 4
                        anchors.rightMargin: 4
                        spacing: 4
                        HVIcon { name: modelData.icon; size: 9; color: parent.parent.tint }
                        Text { text: modelData.label; textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.label; Layout.fillWidth: true; elide: Text.ElideRight }
                        Rectangle { implicitWidth: 6; implicitHeight: 6; radius: 3; color: parent.parent.tint }
                    }
                }
            }
        }
        Item { Layout.fillHeight: true }
    }
}
