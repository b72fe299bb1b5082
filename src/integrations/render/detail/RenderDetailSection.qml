import QtQuick
import QtQuick.Layouts
import Pellory.Design

// One list of the Databases tab: a header with its count over the rows, or
// an empty state when the list is empty.
ColumnLayout {
    id: section
    property string title
    property string subtitle
    property var rows: []
    property Component delegate
    property string emptyIcon
    property string emptyTitle
    property string emptySubtitle
    Layout.fillWidth: true
    spacing: 8
    HVSectionHeader { visible: section.rows.length > 0; Layout.fillWidth: true; title: section.title; subtitle: section.subtitle }
    Column {
        visible: section.rows.length > 0
        Layout.fillWidth: true
        spacing: 4
        Repeater { model: section.rows; delegate: section.delegate }
    }
    HVEmptyState {
        objectName: "sectionEmpty"
        visible: section.rows.length === 0
        Layout.fillWidth: true
        iconName: section.emptyIcon; title: section.emptyTitle; subtitle: section.emptySubtitle
    }
}
