import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Supabase

// How much room the tables take: the total, the count and the three largest.
// As it comes on screen it refreshes every Supabase load.
Item {
    id: card
    property var connectionId
    readonly property string mode: !Supabase.connected ? "offline" : Supabase.isLoadingTables ? "loading" : "content"
    implicitWidth: 280
    implicitHeight: mode === "offline" ? 80 : column.implicitHeight + 24

    SupabaseLoad { kind: "all"; when: card.mode === "content" }
    SupabaseNotConnected { anchors.fill: parent; visible: card.mode === "offline"; size: "medium" }

    HVGlassCard { anchors.fill: parent; visible: card.mode !== "offline" }
    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 12
        visible: card.mode !== "offline"
        spacing: 8
        SupabaseCardHeader { symbol: "externaldrive"; title: "Storage" }
        HVLoadingState { visible: card.mode === "loading"; Layout.fillWidth: true; rows: 4 }
        RowLayout {
            visible: card.mode === "content"
            Layout.fillWidth: true
            spacing: 12
            ColumnLayout {
                spacing: 2
                Text { objectName: "totalSize"; text: Supabase.storage.totalSizeText; font: Theme.font(Theme.hvHeadline.pixelSize, Font.Bold); color: Theme.hvPrimary }
                Text { text: "Total size"; font: Theme.hvCaption; color: Theme.secondaryLabel }
            }
            Item { Layout.fillWidth: true }
            ColumnLayout {
                spacing: 2
                Text { objectName: "tableCount"; Layout.alignment: Qt.AlignRight; text: Supabase.storage.tableCount; font: Theme.font(Theme.hvHeadline.pixelSize, Font.Bold); color: Theme.hvPrimary }
                Text { Layout.alignment: Qt.AlignRight; text: "Tables"; font: Theme.hvCaption; color: Theme.secondaryLabel }
            }
        }
        Repeater {
            model: card.mode === "content" ? Supabase.storage.largest : []
            RowLayout {
                objectName: "largestRow"
                Layout.fillWidth: true
                spacing: 4
                Text { text: modelData.name; textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.label; wrapMode: Text.Wrap; Layout.fillWidth: true }
                Text { text: modelData.sizeText; font: Theme.hvCaption; color: Theme.secondaryLabel }
            }
        }
        Item { Layout.fillHeight: true }
    }
}
