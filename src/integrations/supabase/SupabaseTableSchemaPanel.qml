import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Supabase

// One table of the project: its name, rows and size above its columns, with
// type and nullability when the schema is known, else the bare column names.
// Shows only the two values it is given.
Flickable {
    id: panel
    // A table row of Supabase.tables: name, rowCount, sizeBytes, sizeText, columns.
    property var table: ({})
    // Supabase.schemaFor(name), or null.
    property var schema: null
    readonly property color tableGreen: Qt.rgba(0.2, 0.7, 0.45, 1)
    readonly property bool hasSchema: !!panel.schema
    readonly property var plainColumns: panel.table.columns || []

    contentWidth: width
    contentHeight: column.implicitHeight + 32
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    ColumnLayout {
        id: column
        x: 16
        y: 16
        width: panel.width - 32
        spacing: 16

        RowLayout {
            objectName: "schemaHeader"
            Layout.fillWidth: true
            spacing: 8
            HVIcon { name: "tablecells"; size: 24; color: panel.tableGreen }
            Text {
                objectName: "panelTableName"
                Layout.fillWidth: true
                text: panel.table.name || ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.font(20, Font.Bold)
                color: Theme.label
            }
            RowLayout {
                spacing: 12
                ColumnLayout {
                    spacing: 1
                    Text {
                        objectName: "rowsValue"
                        Layout.alignment: Qt.AlignRight
                        text: String(panel.table.rowCount || 0)
                        font: Theme.font(18, Font.Bold)
                        color: Theme.label
                    }
                    Text { Layout.alignment: Qt.AlignRight; text: "rows"; font: Theme.hvCaption; color: Theme.secondaryLabel }
                }
                ColumnLayout {
                    objectName: "panelSizeStat"
                    visible: (panel.table.sizeBytes || 0) >= 1
                    spacing: 1
                    Text {
                        objectName: "sizeValue"
                        Layout.alignment: Qt.AlignRight
                        text: panel.table.sizeText || ""
                        font: Theme.font(18, Font.Bold)
                        color: Theme.label
                    }
                    Text { Layout.alignment: Qt.AlignRight; text: "size"; font: Theme.hvCaption; color: Theme.secondaryLabel }
                }
            }
        }

        Text {
            objectName: "schemaDescription"
            Layout.fillWidth: true
            visible: panel.hasSchema && panel.schema.description !== ""
            text: panel.hasSchema ? panel.schema.description : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.hvBody
            color: Theme.secondaryLabel
        }

        // The columns card of a known schema.
        Item {
            objectName: "columnsCard"
            Layout.fillWidth: true
            visible: panel.hasSchema
            implicitHeight: card.implicitHeight + 16
            HVGlassCard { anchors.fill: parent; cornerRadius: 8; shadowRadius: 8 }
            ColumnLayout {
                id: card
                x: 0
                y: 8
                width: parent.width
                spacing: 8
                Text {
                    objectName: "columnsTitle"
                    Layout.leftMargin: 8
                    text: "COLUMNS (" + (panel.hasSchema ? panel.schema.columnCount : 0) + ")"
                    font: Theme.font(10, Font.DemiBold)
                    color: Theme.secondaryLabel
                }
                RowLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: 8
                    Layout.rightMargin: 8
                    Text { Layout.fillWidth: true; text: "Name"; font: Theme.font(10, Font.DemiBold); color: Theme.secondaryLabel }
                    Text { Layout.preferredWidth: 90; text: "Type"; font: Theme.font(10, Font.DemiBold); color: Theme.secondaryLabel }
                    Text {
                        Layout.preferredWidth: 55
                        horizontalAlignment: Text.AlignHCenter
                        text: "Nullable"
                        font: Theme.font(10, Font.DemiBold)
                        color: Theme.secondaryLabel
                    }
                }
                HVDivider { Layout.fillWidth: true }
                Repeater {
                    model: panel.hasSchema ? panel.schema.columns : []
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 8
                        RowLayout {
                            objectName: "columnRow"
                            Layout.fillWidth: true
                            Layout.leftMargin: 8
                            Layout.rightMargin: 8
                            Layout.topMargin: 3
                            Layout.bottomMargin: 3
                            spacing: 4
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 1
                                RowLayout {
                                    Layout.fillWidth: true
                                    spacing: 4
                                    Text {
                                        objectName: "columnName"
                                        text: modelData.name
                                        textFormat: Text.PlainText
                                        font: Theme.monoFont(Theme.hvCaption.pixelSize)
                                        color: Theme.label
                                    }
                                    Text {
                                        objectName: "requiredMark"
                                        visible: modelData.isRequired
                                        text: "PK/REQ"
                                        font: Theme.font(8, Font.Bold)
                                        color: Theme.hvPrimary
                                    }
                                    // Lets the name cell take the row's free width.
                                    Item { Layout.fillWidth: true }
                                }
                                Text {
                                    objectName: "columnDescription"
                                    Layout.fillWidth: true
                                    visible: modelData.description !== ""
                                    text: modelData.description
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    font: Theme.hvCaption
                                    color: Theme.tertiaryLabel
                                }
                            }
                            Text {
                                objectName: "typeCell"
                                Layout.preferredWidth: 90
                                text: modelData.typeText
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font: Theme.monoFont(10, Font.Medium)
                                color: modelData.typeColor.startsWith("#") ? modelData.typeColor : Theme[modelData.typeColor]
                            }
                            Item {
                                Layout.preferredWidth: 55
                                implicitHeight: nullable.implicitHeight
                                HVIcon {
                                    id: nullable
                                    objectName: "nullableIcon"
                                    anchors.centerIn: parent
                                    name: modelData.isRequired ? "xmark" : "checkmark"
                                    size: 9
                                    color: modelData.isRequired ? Theme.secondaryLabel : Theme.hvSuccess
                                }
                            }
                        }
                        HVDivider {
                            objectName: "columnDivider"
                            Layout.fillWidth: true
                            visible: !modelData.isLast
                            strength: 0.06
                        }
                    }
                }
            }
        }

        // Only the column names, when no schema is known.
        ColumnLayout {
            objectName: "plainColumns"
            Layout.fillWidth: true
            visible: !panel.hasSchema && panel.plainColumns.length > 0
            spacing: 8
            Text { text: "COLUMNS"; font: Theme.font(10, Font.DemiBold); color: Theme.secondaryLabel }
            Repeater {
                model: panel.hasSchema ? [] : panel.plainColumns
                RowLayout {
                    objectName: "plainColumn"
                    spacing: 8
                    HVIcon { name: "square.grid.2x2"; size: Theme.hvCaption2.pixelSize; color: Theme.tertiaryLabel }
                    Text {
                        text: modelData
                        textFormat: Text.PlainText
                        font: Theme.monoFont(Theme.hvCaption.pixelSize)
                        color: Theme.label
                    }
                }
            }
        }
    }
}
