import QtQuick
import QtQuick.Layouts
import Pellory.Design

// Stands in for a screen another area builds: its title and what will be here.
Item {
    id: root
    property string title
    property string subtitle
    property string iconName: "square.dashed"
    // The screen that will take this place; for the app's own bookkeeping, never shown.
    property string screenName

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        HVSectionHeader {
            Layout.fillWidth: true
            title: root.title
            subtitle: root.subtitle
        }
        HVDivider { Layout.fillWidth: true }
        HVEmptyState {
            Layout.fillWidth: true
            Layout.fillHeight: true
            iconName: root.iconName
            title: root.title
            subtitle: "This section is not available yet."
        }
    }
}
