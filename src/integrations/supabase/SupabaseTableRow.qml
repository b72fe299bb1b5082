import QtQuick
import QtQuick.Layouts
import Pellory.Design

// One table in the tables tab's list: its name and, from one row up, its row count.
Rectangle {
    id: row
    // A table row of Supabase.tables.
    property var table: ({})
    property bool isSelected: false
    signal tapped()

    objectName: "tableRow"
    implicitHeight: content.implicitHeight + 16
    color: isSelected ? Theme.alpha(Theme.hvPrimary, 0.12) : "transparent"

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        anchors.topMargin: 8
        anchors.bottomMargin: 8
        spacing: 8
        HVIcon { name: "tablecells"; size: Theme.hvCaption.pixelSize; color: Qt.rgba(0.2, 0.7, 0.45, 1) }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 1
            Text {
                objectName: "tableName"
                Layout.fillWidth: true
                text: row.table.name || ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.hvBody
                color: Theme.label
            }
            Text {
                objectName: "rowsText"
                visible: text !== ""
                text: row.table.rowsText || ""
                font: Theme.hvCaption
                color: Theme.tertiaryLabel
            }
        }
    }
    MouseArea { anchors.fill: parent; onClicked: row.tapped() }
}
