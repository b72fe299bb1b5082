import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Supabase

// The tables tab while no table is chosen: tables, rows and size of the
// whole database above a hint.
Flickable {
    id: overview
    contentWidth: width
    contentHeight: column.implicitHeight
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    ColumnLayout {
        id: column
        width: overview.width
        spacing: 16
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            spacing: 12
            DBStat {
                objectName: "tablesStat"
                Layout.fillWidth: true
                Layout.preferredWidth: 10
                value: String(Supabase.tableCount)
                label: "Tables"
                icon: "tablecells"
                color: Theme.hvSecondary
            }
            DBStat {
                objectName: "rowsStat"
                Layout.fillWidth: true
                Layout.preferredWidth: 10
                value: Supabase.overviewRowsText
                label: "Total Rows"
                icon: "list.number"
                color: Qt.rgba(0.2, 0.7, 0.45, 1)
            }
            DBStat {
                objectName: "sizeStat"
                Layout.fillWidth: true
                Layout.preferredWidth: 10
                value: Supabase.overviewSizeText
                label: "DB Size"
                icon: "internaldrive"
                color: Theme.hvPrimary
            }
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            Layout.bottomMargin: 16
            text: "Select a table to view its schema and details"
            font: Theme.hvBody
            color: Theme.secondaryLabel
        }
    }
}
