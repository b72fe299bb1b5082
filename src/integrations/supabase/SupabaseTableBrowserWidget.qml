import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Supabase

// Every table with its rows, size and column count; a click shows its columns.
Item {
    id: widget
    property var connectionId
    property string selectedTable: ""
    readonly property string mode: !Supabase.connected ? "offline" : Supabase.isLoadingTables ? "loading" : "content"
    implicitWidth: 460
    implicitHeight: mode === "content" ? column.implicitHeight : 200

    SupabaseLoad { kind: "all"; when: widget.mode === "content" }

    HVEmptyState {
        objectName: "notConnected"
        anchors.fill: parent
        visible: widget.mode === "offline"
        iconName: "cylinder.split.1x2"
        title: "Supabase not connected"
        subtitle: "Connect Supabase to browse tables"
    }
    HVLoadingState { anchors.fill: parent; visible: widget.mode === "loading"; rows: 4 }
    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        visible: widget.mode === "content"
        spacing: 12
        RowLayout {
            Layout.fillWidth: true
            spacing: 4
            SupabaseCardHeader { symbol: "cylinder.split.1x2"; title: "Table Browser"; large: true }
            Item { Layout.fillWidth: true }
            Text { text: Supabase.tableCountText; font: Theme.hvCaption; color: Theme.secondaryLabel }
        }
        Text {
            objectName: "noTables"
            visible: Supabase.tables.length === 0
            Layout.topMargin: 12
            Layout.bottomMargin: 12
            text: "No tables found in this project"
            font: Theme.hvBody
            color: Theme.secondaryLabel
        }
        RowLayout {
            visible: Supabase.tables.length > 0
            Layout.fillWidth: true
            Layout.leftMargin: 4
            Layout.rightMargin: 4
            Text { text: "Table"; font: Theme.font(10, Font.DemiBold); color: Theme.secondaryLabel; Layout.fillWidth: true }
            Text { text: "Rows"; font: Theme.font(10, Font.DemiBold); color: Theme.secondaryLabel; Layout.preferredWidth: 60; horizontalAlignment: Text.AlignRight }
            Text { text: "Size"; font: Theme.font(10, Font.DemiBold); color: Theme.secondaryLabel; Layout.preferredWidth: 60; horizontalAlignment: Text.AlignRight }
            Text { text: "Columns"; font: Theme.font(10, Font.DemiBold); color: Theme.secondaryLabel; Layout.preferredWidth: 50; horizontalAlignment: Text.AlignRight }
        }
        HVDivider { visible: Supabase.tables.length > 0; Layout.fillWidth: true }
        Repeater {
            model: Supabase.tables
            ColumnLayout {
                id: group
                readonly property bool selected: widget.selectedTable === modelData.name
                Layout.fillWidth: true
                spacing: 0
                Rectangle {
                    objectName: "tableRow"
                    Layout.fillWidth: true
                    implicitHeight: tableRow.implicitHeight + 8
                    radius: 4
                    color: group.selected ? Theme.alpha(Theme.hvPrimary, 0.08) : "transparent"
                    MouseArea {
                        anchors.fill: parent
                        onClicked: widget.selectedTable = group.selected ? "" : modelData.name
                    }
                    RowLayout {
                        id: tableRow
                        anchors.fill: parent
                        anchors.margins: 4
                        RowLayout {
                            spacing: 4
                            Layout.fillWidth: true
                            HVIcon { name: "tablecells"; size: 10; color: Theme.hvPrimary }
                            Text { text: modelData.name; textFormat: Text.PlainText; font: Theme.hvBody; color: Theme.label; elide: Text.ElideRight; Layout.fillWidth: true }
                        }
                        Text { text: modelData.rowCount; font: Theme.monoFont(Theme.hvCaption.pixelSize); color: Theme.label; Layout.preferredWidth: 60; horizontalAlignment: Text.AlignRight }
                        Text { text: modelData.sizeText; font: Theme.hvCaption; color: Theme.secondaryLabel; Layout.preferredWidth: 60; horizontalAlignment: Text.AlignRight }
                        Text { text: modelData.columnCount; font: Theme.hvCaption; color: Theme.secondaryLabel; Layout.preferredWidth: 50; horizontalAlignment: Text.AlignRight }
                    }
                }
                Flow {
                    objectName: "columns"
                    visible: group.selected
                    Layout.fillWidth: true
                    Layout.leftMargin: 24
                    Layout.topMargin: 4
                    Layout.bottomMargin: 4
                    spacing: 4
                    Repeater {
                        model: group.selected ? modelData.columns : []
                        SupabaseCapsule { text: modelData; textFont: Theme.monoFont(10) }
                    }
                }
                HVDivider { visible: !modelData.isLast; Layout.fillWidth: true }
            }
        }
    }
}
