import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Supabase

// Placeholder host of the storage, functions and health tabs until the
// Supabase detail screen with all five tabs takes their place.
Rectangle {
    id: screen
    property string selectedTab: "storage"
    color: Theme.sheetBackground

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        RowLayout {
            Layout.margins: 12
            spacing: 8
            HVSegmentedPicker {
                objectName: "tabPicker"
                options: [{ label: "Storage", value: "storage" }, { label: "Functions", value: "functions" },
                          { label: "Health", value: "health" }]
                value: screen.selectedTab
                onPicked: (value) => screen.selectedTab = value
            }
            Item { Layout.fillWidth: true }
            Text {
                text: "Placeholder"
                font: Theme.hvCaption
                color: Theme.tertiaryLabel
            }
        }
        HVDivider { Layout.fillWidth: true }
        Loader {
            Layout.fillWidth: true
            Layout.fillHeight: true
            source: screen.selectedTab === "functions" ? "SupabaseFunctionsTab.qml"
                  : screen.selectedTab === "health" ? "SupabaseHealthTab.qml" : "SupabaseStorageTab.qml"
        }
    }
}
